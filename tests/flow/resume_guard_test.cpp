// What a resume may and may not continue: a player's turn after its take keeps its discard at the stock
// minimum; records whose hands or calls do not fit their state are kept aside; a game is counted once;
// a game closed on its last round result shows its game result.
#include <gtest/gtest.h>

#include <algorithm>

#include "rules/SavedGameCheck.h"
#include "crafted_save.h"
#include "flow_fixture.h"
#include "rules/game_fixture.h"
#include "storage/PlayerPrefsGameStorage.h"
#include "common/JsonRecord.h"

namespace CorvaneLab::FlowTest {
namespace {

constexpr const char* GinAfterDraw = "6C 7C 8C 6D 7D 8D 6S 7S 8S 9S 8H"; // 8♥ drawn last: gin
constexpr const char* OpponentTen = "AD 5C 9H KH 3D 7H JS 2H 6H 10C";

class ResumeGuard : public FlowFixture {
protected:
    std::string Store(const Crafted& crafted) { return StoreCrafted(*store, crafted); }
};

TEST_F(ResumeGuard, APlayersTurnResumedAfterItsTakeAtTheStockMinimumMayStillCallGin) {
    Store({GinAfterDraw, OpponentTen, StateNames::WaitForPlayer, 0, 2});
    Launch(false);
    ASSERT_EQ(resumedIn, StateNames::WaitForPlayer);
    ASSERT_EQ(Current(), StateNames::WaitForPlayer);
    EXPECT_FALSE(Save().NoMoreCards);
    ASSERT_TRUE(controller->Computer().CanGin());
    controller->Trigger(StateTrigger::Gin);
    ASSERT_TRUE(RunUntil([&] { return Current() == StateNames::RoundResult; }, 60));
    EXPECT_TRUE(Save().WentGin);
    EXPECT_FALSE(Save().NoMoreCards);
    EXPECT_EQ(Save().RoundScores.back().BonusType, RoundBonusTypes::Gin);
}

TEST_F(ResumeGuard, RecordsWhoseHandsOrCallsDoNotFitTheirStateAreKeptAsideAndAFreshGameStarts) {
    constexpr const char* Ten = "6C 7C 8C 6D 7D 8D 6S 7S 8S 9S";
    struct Case {
        const char* Name;
        Crafted Record;
        bool Resumes;
    };
    const Case cases[] = {
        {"twelve and eight cards in the computer's turn",
         {"6C 7C 8C 6D 7D 8D 6S 7S 8S 9S 8H KC", "AD 5C 9H KH 3D 7H JS 2H", StateNames::WaitForOpponent, 1, 10},
         false},
        {"a disclosure with no call", {Ten, OpponentTen, StateNames::HandDisclosure, 1, 10}, false},
        {"the computer holds eleven in the player's turn",
         {Ten, "AD 5C 9H KH 3D 7H JS 2H 6H 10C QC", StateNames::WaitForPlayer, 1, 10},
         false},
        {"the player holds eleven while the computer is on turn",
         {GinAfterDraw, OpponentTen, StateNames::WaitForPlayer, 1, 10},
         false},
        {"a game result before the game is over", {Ten, OpponentTen, StateNames::GameResult, 0, 10}, false},
        {"a knock at the disclosure", {Ten, OpponentTen, StateNames::HandDisclosure, 0, 10, true}, true},
        {"the end of the stock at the disclosure", {Ten, OpponentTen, StateNames::HandDisclosure, 1, 2, false, true},
         true},
        {"the computer's turn after its take",
         {Ten, "AD 5C 9H KH 3D 7H JS 2H 6H 10C QC", StateNames::WaitForOpponent, 1, 10},
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        store->DeleteAll();
        const std::string text = Store(c.Record);
        log.Clear();
        Launch(false);
        const std::string brokenKey = PlayerPrefsGameStorage::BrokenCopyKey(GameRepository::GameSaveKey);
        if (c.Resumes) {
            EXPECT_EQ(resumedIn, c.Record.State);
            EXPECT_FALSE(store->HasKey(brokenKey));
            continue;
        }
        EXPECT_FALSE(resumedIn.has_value());
        EXPECT_TRUE(log.Contains(Engine::LogLevel::Warning, "cannot be resumed"));
        EXPECT_EQ(store->GetString(brokenKey, ""), text);
        // A fresh round of a new game is dealt and saved over the broken record.
        EXPECT_EQ(Save().RoundNumber, 1);
        EXPECT_TRUE(Current() == StateNames::WaitForPlayer || Current() == StateNames::WaitForOpponent);
        EXPECT_EQ(SavedGameCheck::Check(*controller->Repository().GetGameSave(), controller->GameSettings), "");
    }
}

TEST_F(ResumeGuard, AGameIsCountedOnceWhenItsFirstRoundIsDealt) {
    Launch(true);
    ASSERT_TRUE(RunToPlayerDraw());
    player->SetEnabled(false);
    ASSERT_EQ(Save().RoundNumber, 1);
    EXPECT_EQ(services.NewGamesCounted, 1);
    for (int resume = 0; resume < 2; ++resume) {
        Launch(false);
        ASSERT_TRUE(resumedIn.has_value());
        EXPECT_EQ(Save().RoundNumber, 1);
    }
    EXPECT_EQ(services.NewGamesCounted, 1);
}

TEST_F(ResumeGuard, AGameClosedOnItsLastRoundResultShowsItsGameResultAfterARestart) {
    Launch(true);
    ASSERT_TRUE(RunUntil([&] { return controller->Repository().GetLastState() == StateNames::RoundResult; }));
    // The round just scored is made the game's last: the player reaches the winning score.
    GameSave finished = *controller->Repository().GetGameSave();
    finished.RoundScores.back().PlayerBonus = finished.WinningScore;
    controller->Repository().SetGameSave(finished);
    ASSERT_TRUE(finished.IsGameFinished(controller->GameSettings));

    services.Popups.clear();
    Launch(false);
    EXPECT_EQ(resumedIn, StateNames::GameResult);
    ASSERT_EQ(Current(), StateNames::GameResult);
    EXPECT_EQ(std::count(services.Popups.begin(), services.Popups.end(), PopupNames::GameResult), 1);
    EXPECT_EQ(Json::Value(Save())["RoundScores"], Json::Value(finished)["RoundScores"]);

    // Then on as usual: the next game starts at round 1.
    const int counted = services.NewGamesCounted;
    controller->Trigger(StateTrigger::Next);
    ASSERT_TRUE(RunUntil([&] { return Current() == StateNames::WaitForPlayer || Current() == StateNames::WaitForOpponent; }, 30));
    EXPECT_EQ(Save().RoundNumber, 1);
    EXPECT_EQ(services.NewGamesCounted, counted + 1);

    // An abandoned game is not resumed, even on its round result.
    finished.GameAbandoned = true;
    controller->Repository().SetGameSave(finished);
    controller->Repository().SaveLastState(StateNames::RoundResult);
    Launch(false);
    EXPECT_FALSE(resumedIn.has_value());
}

// After both players passed the upcard, a tap on it is refused with the tip that says why.
TEST_F(ResumeGuard, TheRefusedUpcardCannotBeTakenAndATapOnItSaysWhy) {
    Store({"6C 7C 8C 6D 7D 8D 6S 7S 8S 9S", OpponentTen, StateNames::WaitForPlayer, 0, 20});
    PlayerPrefsGameStorage storage(*store);
    GameRepository repository(storage);
    GameSave both = *repository.GetGameSave();
    both.FirstCardTaken = false;
    both.PassedTimes = 2;
    both.TurnNumber = 3;
    repository.SetGameSave(both);
    Launch(false);
    ASSERT_EQ(Current(), StateNames::WaitForPlayer);
    EXPECT_FALSE(controller->Computer().CanTakeFromDiscard());
    EXPECT_TRUE(controller->Computer().CanTakeFromStock());
    services.Tips.clear();
    controller->Trigger(StateTrigger::TakeDiscard);
    app->StepFrames(3);
    EXPECT_EQ(services.Tips, std::vector<std::string>{"CantTakeRejected"});
    EXPECT_EQ(Save().Hands[0].CardInfos.size(), 10u);
}

} // namespace
} // namespace CorvaneLab::FlowTest
