// A change of mode: an online game needs a rewarded advertisement; leaving it resumes the saved game
// against the computer.
#include <gtest/gtest.h>

#include "common/JsonRecord.h"
#include "flow_fixture.h"

namespace CorvaneLab::FlowTest {
namespace {

class OnlineServices : public RecordingServices {
public:
    bool Rewarded = false;
    bool Earned = true;
    int NoAds = 0;
    int Searches = 0;
    std::vector<PopupNames> GameEnd;
    std::pair<float, float> OpponentTurn{2.0f, 5.0f};
    GameController* Controller = nullptr;
    bool RewardedAvailable() const override { return Rewarded; }
    void ShowNoAdsAvailable() override { ++NoAds; }
    void PlayRewarded(std::function<void(bool)> onDone) override { onDone(Earned); }
    void SetupMultiplayerGame() override {
        GameContext& context = Controller->GameContext();
        context.MultiplayerGameProgress = Controller->Manager().CreateNewGameSave(true);
    }
    std::vector<PopupNames> TakeGameEndPopups() override { return std::exchange(GameEnd, {}); }
    std::pair<float, float> FakeOpponentTurnTimeInterval() const override { return OpponentTurn; }
    Engine::Routine RunOpponentSearch(bool* found) override {
        ++Searches;
        *found = true;
        co_return;
    }
};

class ModeChange : public FlowFixture {
protected:
    OnlineServices online;
    void LaunchOnline() {
        Launch(true, [this](GameController& c) {
            online.Controller = &c;
            c.SetServices(online.Roles());
        });
    }
    void RequestOnline() {
        NewGameOptions options;
        options.Multiplayer = true;
        controller->Trigger(StateTrigger::NewGame, options);
        app->StepFrames(3);
    }
};

TEST_F(ModeChange, WithoutARewardedAdvertisementNothingChanges) {
    LaunchOnline();
    ASSERT_TRUE(RunToPlayerDraw());
    player->SetEnabled(false);
    // A copy as JSON, so that a change to any stored field shows in the comparison at the end.
    const Json::Value before(Save());
    RequestOnline();
    EXPECT_EQ(online.NoAds, 1);
    EXPECT_FALSE(Context().MultiplayerGame);
    EXPECT_EQ(Json::Value(Save()), before);
}

TEST_F(ModeChange, AnOnlineGameAfterTheAdvertisementAndBackToTheSavedGame) {
    LaunchOnline();
    ASSERT_TRUE(RunToPlayerDraw());
    player->SetEnabled(false);
    // Taken from the store and not from memory, because the store is what the return from the
    // online game resumes.
    const Json::Value local(*controller->Repository().GetGameSave());
    online.Rewarded = true;
    RequestOnline();
    // Waiting past LaunchGame makes sure the online round is dealt before its number is read.
    ASSERT_TRUE(RunUntil([&] { return Context().MultiplayerGame && changes.back() != StateNames::LaunchGame; }, 30));
    EXPECT_EQ(online.Searches, 1);
    EXPECT_EQ(Save().RoundNumber, 1);
    // Online games are never saved: the stored game is still the one against the computer.
    app->RunFor(20);
    EXPECT_EQ(Json::Value(*controller->Repository().GetGameSave()), local);

    NewGameOptions back;
    back.ForceStart = true;
    controller->Trigger(StateTrigger::NewGame, back);
    // Leaving the mode is not enough: resumedIn must be set too, which tells a resumed game from a
    // newly dealt one.
    ASSERT_TRUE(RunUntil([&] { return !Context().MultiplayerGame && resumedIn.has_value(); }, 30));
    EXPECT_EQ(resumedIn, StateNames::WaitForPlayer);
    EXPECT_EQ(Json::Value(Save()), local);
}

// The end of an online game: online play's popups for it (a tier unlocked) one after the other, each
// once, and then the leaderboard.
TEST_F(ModeChange, AnOnlineGameEndsWithOnlinePlaysPopupsAndThenTheLeaderboard) {
    online.OpponentTurn = {0.0f, 0.0f};
    LaunchOnline();
    ASSERT_TRUE(RunToPlayerDraw());
    online.Rewarded = true;
    RequestOnline();
    ASSERT_TRUE(RunUntil([&] { return Context().MultiplayerGame; }, 30));
    online.GameEnd = {PopupNames::TierUnlocked, PopupNames::MultiplayerHelp};
    const std::vector<std::string>& shown = online.Shown;
    const auto leaderboardAfterResult = [&] {
        const auto result = std::find(shown.begin(), shown.end(), "GameResult");
        return result != shown.end() && std::find(result, shown.end(), "Leaderboard") != shown.end();
    };
    ASSERT_TRUE(RunUntil(leaderboardAfterResult, 3000));
    const auto result = std::find(shown.begin(), shown.end(), "GameResult");
    const std::vector<std::string> after(result + 1, std::find(result, shown.end(), "Leaderboard") + 1);
    EXPECT_EQ(after, (std::vector<std::string>{"TierUnlocked", "MultiplayerHelp", "Leaderboard"}));
    EXPECT_TRUE(online.GameEnd.empty());
}

} // namespace
} // namespace CorvaneLab::FlowTest
