// The state machine: start-up order, registration, state changes (to itself, during an exit), triggers
// and the stop of every routine of a game left for a new one.
#include <gtest/gtest.h>

#include <algorithm>

#include "common/JsonRecord.h"
#include "flow/LaunchGameState.h"
#include "rules/SavedGameCheck.h"
#include "flow/WaitForPlayerState.h"
#include "flow_fixture.h"

namespace CorvaneLab::FlowTest {
namespace {

using Engine::LogLevel;

TEST_F(FlowFixture, StartsThroughLoadingIntoTheNonDealersTurnWithTheRoundSaved) {
    Launch();
    ASSERT_GE(changes.size(), 3u);
    EXPECT_EQ(changes[0], StateNames::LoadingScreen);
    EXPECT_EQ(changes[1], StateNames::LaunchGame);
    // Hand 0 is the player's and hand 1 the computer's. With dealer 1 the player starts, with
    // dealer 0 the computer does.
    const StateNames first = Save().DealerIndex == 1 ? StateNames::WaitForPlayer : StateNames::WaitForOpponent;
    EXPECT_EQ(changes[2], first);
    EXPECT_EQ(Save().RoundNumber, 1);
    EXPECT_EQ(Save().RoundScores.size(), 1u);
    EXPECT_EQ(std::count(table.Calls.begin(), table.Calls.end(), "AnimateRoundStart"), 1);
    EXPECT_TRUE(log.Contains(LogLevel::Info, "Entering new game state: LoadingScreen"));

    const std::optional<GameSave> stored = controller->Repository().GetGameSave();
    ASSERT_TRUE(stored);
    // The check returns the reason a record is inconsistent, and an empty string when it finds
    // none.
    EXPECT_EQ(SavedGameCheck::Check(*stored, controller->GameSettings), "");
    EXPECT_TRUE(controller->Repository().GetLastState().has_value());
}

TEST_F(FlowFixture, FirstChangeHasNoPreviousStateAndEveryStateIsRegisteredUnderItsId) {
    // Starts with a real state, so that finding nullopt afterwards proves the handler ran and saw
    // no previous state.
    std::optional<StateNames> previousAtFirstChange{StateNames::GameResult};
    bool first = true;
    // The callback gets the controller during the launch, early enough to subscribe before the
    // first state change.
    Launch(false, [&](GameController& c) {
        c.OnStateChanged.Subscribe([&](StateNames) {
            if (first) previousAtFirstChange = c.PreviousStateId();
            first = false;
        });
    });
    EXPECT_EQ(previousAtFirstChange, std::nullopt);
    EXPECT_TRUE(controller->Initialized());
    for (StateNames id : {StateNames::LoadingScreen, StateNames::LaunchGame, StateNames::CardDistribution,
                          StateNames::WaitForOpponent, StateNames::WaitForPlayer, StateNames::HandDisclosure,
                          StateNames::RoundResult, StateNames::GameResult}) {
        ASSERT_NE(controller->GetState(id), nullptr) << static_cast<int>(id);
        EXPECT_EQ(controller->GetState(id)->Id(), id);
    }
    // A value with no state behind it gives null, not some default state.
    EXPECT_EQ(controller->GetState(static_cast<StateNames>(2)), nullptr);

    ASSERT_TRUE(RunUntil([&] { return Current() == StateNames::WaitForPlayer; }));
    StateBase* before = controller->CurrentState();
    // Changing to an unregistered id must log the error and leave the current state object in
    // place.
    controller->StartRoutine(controller->ChangeState(static_cast<StateNames>(3)));
    app->StepFrames(2);
    EXPECT_EQ(controller->CurrentState(), before);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "State with id 3 is not registered!"));
}

TEST_F(FlowFixture, TheComputersTakeChangesToItsOwnStateForTheDiscard) {
    std::optional<std::size_t> cardsOnReentry;
    Launch(true, [&](GameController& c) {
        c.OnStateChanged.Subscribe([&](StateNames id) {
            // Previous and new state being equal marks a change of the state to itself, which is
            // what the take does. The hand is read at that moment, after 10 cards have become 11
            // and before the discard brings it back to 10.
            if (id == StateNames::WaitForOpponent && c.PreviousStateId() == StateNames::WaitForOpponent)
                cardsOnReentry = c.GameContext().GameSave()->Hands[1].CardInfos.size();
        });
    });
    ASSERT_TRUE(RunUntil([&] { return cardsOnReentry.has_value(); }));
    // The take is followed by the discard: the opponent holds 11 cards between the two entries.
    EXPECT_EQ(cardsOnReentry, 11u);
}

TEST_F(FlowFixture, ATriggerSentWhileAStateExitsReachesTheNewState) {
    // Next means nothing to the hand disclosure; sent while it exits, the round result takes it and
    // deals the next round without anyone pressing continue.
    bool sent = false;
    // The table calls this while the disclosure is on its way out. The flag lets only the first
    // disclosure send the trigger; later ones send nothing.
    table.OnDisclosureHidden = [&] {
        if (!sent) controller->Trigger(StateTrigger::Next);
        sent = true;
    };
    Launch(true);
    // Autoplay is held back until a settled player's turn, then runs only until the trigger has
    // been sent.
    player->SetEnabled(false);
    ASSERT_TRUE(RunUntil([&] { return Current() == StateNames::WaitForPlayer && !Context().Busy; }));
    player->SetEnabled(true);
    ASSERT_TRUE(RunUntil([&] { return sent; }));
    // With autoplay off again, nobody presses continue, so only the trigger sent during the exit
    // can move the round result on.
    player->SetEnabled(false);
    ASSERT_EQ(Current(), StateNames::RoundResult);
    // The limit of 5 seconds is what fails the test if the trigger was lost, because the round
    // result would then stay.
    ASSERT_TRUE(RunUntil([&] { return Current() != StateNames::RoundResult; }, 5));
    EXPECT_TRUE(Current() == StateNames::LaunchGame || Current() == StateNames::GameResult ||
                Current() == StateNames::WaitForPlayer || Current() == StateNames::WaitForOpponent);
}

TEST_F(FlowFixture, ANewGameStopsEveryRoutineOfTheOldGame) {
    // A take of 2 seconds leaves time to start the new game while it is still animating.
    table.OpponentTakeSeconds = 2.0;
    Launch(true);
    ASSERT_TRUE(RunUntil([&] { return !table.OpponentTakeEnded.empty(); }));
    player->SetEnabled(false);
    GameSave* oldRecord = Context().GameSave();
    // Each take adds an entry when it starts, which turns true when it ends. The last index is
    // therefore the take now in flight: with 3 entries it is 2.
    const std::size_t inFlight = table.OpponentTakeEnded.size() - 1;
    NewGameOptions options;
    // Without the forced start, a request during a game would only open the question popup.
    options.ForceStart = true;
    controller->Trigger(StateTrigger::NewGame, options);
    app->RunFor(0.5);
    // The record's address is compared, since a new game replaces the record instead of clearing
    // the old one.
    EXPECT_NE(Context().GameSave(), oldRecord);
    EXPECT_EQ(Save().RoundNumber, 1);
    EXPECT_EQ(changes.back() == StateNames::WaitForPlayer || changes.back() == StateNames::WaitForOpponent, true);
    // Longer than what was left of the 2-second take, so a routine that survived would have ended
    // by now and set its entry.
    app->RunFor(5.0);
    // The take that was animating never finished: its routine stopped with the old game.
    EXPECT_FALSE(table.OpponentTakeEnded[inFlight]);
    const std::optional<GameSave> stored = controller->Repository().GetGameSave();
    ASSERT_TRUE(stored);
    EXPECT_EQ(SavedGameCheck::Check(*stored, controller->GameSettings), "");
    // Store and memory must agree after that time too; a leftover routine writing to one of them
    // would show here.
    EXPECT_EQ(Json::Value(*stored), Json::Value(Save()));
}

// What follows the last round of a game: its result first, then the rating prompt and an advertisement,
// in the order they keep after every other round.
TEST_F(FlowFixture, TheRatingPromptAndTheAdvertisementComeAfterTheGameResult) {
    services.AskForRate = true;
    services.Interstitials = true;
    Launch(true);
    ASSERT_TRUE(RunUntil([&] {
        const auto result = std::find(changes.begin(), changes.end(), StateNames::GameResult);
        return result != changes.end() && std::find(result, changes.end(), StateNames::LaunchGame) != changes.end();
    }));
    const std::vector<std::string>& shown = services.Shown;
    const auto result = std::find(shown.begin(), shown.end(), "GameResult");
    ASSERT_NE(result, shown.end());
    ASSERT_NE(result, shown.begin());
    // The round that ended the game led straight to its result.
    EXPECT_EQ(*(result - 1), "RoundResult");
    ASSERT_GE(shown.end() - result, 3);
    EXPECT_EQ(*(result + 1), "Rate");
    EXPECT_EQ(*(result + 2), "interstitial");
    // Every other round: the result, the prompt, then the advertisement.
    for (auto at = shown.begin(); at != result - 1; ++at)
        if (*at == "RoundResult") {
            ASSERT_GE(result - at, 3);
            EXPECT_EQ(*(at + 1), "Rate");
            EXPECT_EQ(*(at + 2), "interstitial");
        }
}

// The computer player outlives a controller destroyed on its own: it lets go of that game's session
// (under the sanitizers, a hint read from the freed session fails the test).
TEST_F(FlowFixture, TheComputerPlayerLetsGoOfAControllerThatIsDestroyed) {
    Launch();
    ai->ResetHint();
    ASSERT_TRUE(RunUntil([&] { return Current() == StateNames::WaitForPlayer && !Context().Busy; }));
    EXPECT_TRUE(ai->GetHint());
    app->GetScene().Destroy(controller);
    app->StepFrames(2);
    controller = nullptr;
    ai->ResetHint();
    EXPECT_FALSE(ai->GetHint());
    EXPECT_FALSE(ai->ChooseAction());
}

} // namespace
} // namespace CorvaneLab::FlowTest
