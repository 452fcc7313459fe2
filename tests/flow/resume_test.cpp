// Saving points and resuming: a relaunch continues in the saved state with the saved record; a save
// that names no resumable state starts a new game; whole games run through the results to new games.
#include <gtest/gtest.h>

#include "common/JsonRecord.h"
#include "rules/SavedGameCheck.h"
#include "flow_fixture.h"

namespace CorvaneLab::FlowTest {
namespace {

TEST_F(FlowFixture, ARelaunchResumesTheSavedGameInItsSavedState) {
    for (const StateNames stopAt : {StateNames::WaitForPlayer, StateNames::WaitForOpponent, StateNames::HandDisclosure,
                                    StateNames::RoundResult}) {
        store->DeleteAll();
        Launch(true);
        ASSERT_TRUE(RunUntil([&] {
            const std::optional<StateNames> saved = controller->Repository().GetLastState();
            return saved == stopAt && Save().RoundNumber >= 2;
        }));
        const Json::Value saved(*controller->Repository().GetGameSave());
        table.Calls.clear();

        Launch(false); // the app was killed; a new start on the same store
        EXPECT_EQ(resumedIn, stopAt);
        ASSERT_GE(changes.size(), 3u);
        EXPECT_EQ(changes[2], stopAt);
        if (stopAt == StateNames::WaitForPlayer || stopAt == StateNames::WaitForOpponent) {
            // Nothing moved yet apart from the computer perhaps starting its pause.
            EXPECT_EQ(saved["RoundNumber"], Json::Value(Save())["RoundNumber"]);
        }
        EXPECT_EQ(std::count(table.Calls.begin(), table.Calls.end(), "AnimateRoundStart"), 0);
        EXPECT_EQ(std::count(table.Calls.begin(), table.Calls.end(), "LayOutResumedGame"), 1);
    }
}

TEST_F(FlowFixture, AResumedPlayersTurnHoldsExactlyTheSavedRecord) {
    Launch(true);
    ASSERT_TRUE(RunToPlayerDraw());
    player->SetEnabled(false);
    app->StepFrames(2);
    const Json::Value saved(*controller->Repository().GetGameSave());
    Launch(false);
    ASSERT_EQ(Current(), StateNames::WaitForPlayer);
    EXPECT_EQ(Json::Value(Save()), saved);
}

TEST_F(FlowFixture, ASavedStateThatCannotBeResumedIsReportedAndANewGameStarts) {
    for (const int stored : {3, 0, 1, 4, 42, 999}) {
        store->DeleteAll();
        Launch(true);
        ASSERT_TRUE(RunUntil([&] { return Save().RoundNumber >= 2 && Current() == StateNames::WaitForPlayer; }));
        store->SetInt(GameRepository::LastStateKey, stored);
        log.Clear();
        Launch(false);
        EXPECT_FALSE(resumedIn.has_value()) << stored;
        EXPECT_TRUE(log.Contains(Engine::LogLevel::Error, "is not registered")) << stored;
        // The record it was saved with is kept, not lost.
        EXPECT_TRUE(log.Contains(Engine::LogLevel::Warning, "it is kept as GameSaveKey.broken")) << stored;
        EXPECT_EQ(Json::Parse(store->GetString("GameSaveKey.broken"))->at("RoundNumber"), 2) << stored;
        store->DeleteKey("GameSaveKey.broken");
        EXPECT_EQ(Save().RoundNumber, 1) << stored;
        EXPECT_EQ(SavedGameCheck::Check(*controller->Repository().GetGameSave(), controller->GameSettings), "");
    }
}

TEST_F(FlowFixture, WholeGamesGoThroughTheResultsToNewGamesWithEverySaveConsistent) {
    Launch(true);
    ASSERT_TRUE(RunUntil([&] { return player->Result().Games >= 1 || !player->Result().Failure.empty(); }, 3600));
    const AutoPlayer::Summary& summary = player->Result();
    EXPECT_EQ(summary.Failure, "");
    EXPECT_EQ(summary.Games, 1);
    EXPECT_EQ(summary.PlayerWins + summary.OpponentWins, 1);
    EXPECT_GE(summary.Rounds, 2);
    EXPECT_GT(summary.Saves, summary.Rounds * 4);
    // After the game result the next game starts at round 1.
    ASSERT_TRUE(RunUntil([&] { return Current() == StateNames::WaitForPlayer || Current() == StateNames::WaitForOpponent; }, 30));
    EXPECT_EQ(Save().RoundNumber, 1);
}

TEST_F(FlowFixture, TheDisclosureWaitsItsDelaysExactly) {
    Launch(true, [](GameController& c) {
        c.TableData.BeforeDisclosureDelaySeconds = 0.5f;
        c.TableData.AfterDisclosureDelaySeconds = 3.0f;
        c.TableData.AfterLayoffDelaySeconds = 3.0f;
    });
    double enteredAt = -1, leftAt = -1;
    controller->OnStateChanged.Subscribe([&](StateNames id) {
        if (id == StateNames::HandDisclosure && enteredAt < 0) enteredAt = app->GetClock().Time();
        else if (enteredAt >= 0 && leftAt < 0) leftAt = app->GetClock().Time();
    });
    ASSERT_TRUE(RunUntil([&] { return leftAt >= 0; }));
    // 0.5 s before and 3 s after the disclosure (3 s more after a layoff), one frame for the exit; the
    // table seam animates nothing.
    const double took = leftAt - enteredAt - 1.0 / 60;
    EXPECT_TRUE(std::abs(took - 3.5) < 0.02 || std::abs(took - 6.5) < 0.02) << took;
}

} // namespace
} // namespace CorvaneLab::FlowTest

namespace CorvaneLab::FlowTest {
namespace {

TEST_F(FlowFixture, AFailedResumeOverARoundInMemoryDealsAFreshRound) {
    // Leaving an online game resumes from the store; when the stored game cannot be read, the round
    // still in memory must not be dealt onto.
    Launch(true);
    ASSERT_TRUE(RunToPlayerDraw());
    player->SetEnabled(false);
    store->SetString(GameRepository::GameSaveKey, "{");
    const int round = Save().RoundNumber;
    // An online game is current; the local round stays in memory as it was.
    Context().MultiplayerGameProgress = controller->Manager().CreateNewGameSave(true);
    Context().MultiplayerGame = true;
    changes.clear();
    controller->StartRoutine(controller->GetState(StateNames::WaitForPlayer)->LoadGame(false, true));
    ASSERT_TRUE(RunUntil([&] {
        return !changes.empty() &&
               (changes.back() == StateNames::WaitForPlayer || changes.back() == StateNames::WaitForOpponent);
    }, 10));
    EXPECT_FALSE(Context().MultiplayerGame);
    EXPECT_EQ(SavedGameCheck::Check(Save(), controller->GameSettings), "");
    EXPECT_GE(Save().RoundNumber, round);
}

} // namespace
} // namespace CorvaneLab::FlowTest
