// The player's turn: Busy drops taps while an action animates, the confirmation step, bad triggers,
// refusal tips, and the common triggers that states without popups ignore.
#include <gtest/gtest.h>

#include "common/JsonRecord.h"
#include "flow/WaitForPlayerState.h"
#include "flow_fixture.h"

namespace CorvaneLab::FlowTest {
namespace {

// Turns the whole record into a value that can be compared, so a test need not name the fields
// that must not change.
Json::Value Snapshot(const GameSave& save) { return Json::Value(save); }

TEST_F(FlowFixture, TapsWhileAnActionAnimatesAreDropped) {
    // Half a second keeps the take running well past the two frames after which the other taps are
    // sent, and the run of 1 second below outlasts it.
    table.TakeSeconds = 0.5;
    Launch(true);
    ASSERT_TRUE(RunToPlayerDraw());
    player->SetEnabled(false);
    // Counted before the take: one applied take leaves one card fewer, whereas a second one
    // getting through would leave two fewer and a hand of 12.
    const std::size_t stock = Save().StockPile.size();
    controller->Trigger(StateTrigger::TakeStock);
    app->StepFrames(2); // the first take is applied and animating
    ASSERT_TRUE(Context().Busy);
    controller->Trigger(StateTrigger::TakeStock);
    controller->Trigger(StateTrigger::TakeDiscard);
    controller->Trigger(StateTrigger::Discard, Save().Hands[0].CardInfos.front().Card);
    app->RunFor(1.0);
    EXPECT_FALSE(Context().Busy);
    EXPECT_EQ(Save().Hands[0].CardInfos.size(), 11u);
    EXPECT_EQ(Save().StockPile.size(), stock - 1);
    EXPECT_EQ(Current(), StateNames::WaitForPlayer);
}

TEST_F(FlowFixture, AnActionStoppedWhileItAnimatesLeavesTheTableNotBusy) {
    table.TakeSeconds = 0.5;
    Launch(true);
    ASSERT_TRUE(RunToPlayerDraw());
    player->SetEnabled(false);
    controller->Trigger(StateTrigger::TakeStock);
    app->StepFrames(2);
    ASSERT_TRUE(Context().Busy);
    controller->StopAllRoutines();
    EXPECT_FALSE(Context().Busy);
}

TEST_F(FlowFixture, TriggersWithWrongParametersOrThatTheStateDoesNotAnswerAreIgnored) {
    Launch(true);
    ASSERT_TRUE(RunToPlayerDraw());
    player->SetEnabled(false);
    const Json::Value before = Snapshot(Save());
    // The card is given as text, not as a Card. The next two calls send no parameter at all and a
    // number in place of the options.
    controller->Trigger(StateTrigger::Discard, std::string("7C"));
    controller->Trigger(StateTrigger::Discard);
    controller->Trigger(StateTrigger::NewGame, 5);
    controller->Trigger(StateTrigger::Next);
    controller->Trigger(StateTrigger::HideLeaderboard);
    controller->Trigger(StateTrigger::MultiplayerAfk); // a single-player game has no absence penalty
    // A value outside the named triggers has to be ignored as well.
    controller->Trigger(static_cast<StateTrigger>(99));
    app->RunFor(1.0);
    EXPECT_EQ(Current(), StateNames::WaitForPlayer);
    EXPECT_EQ(Snapshot(Save()), before);
    EXPECT_TRUE(services.Popups.empty());
}

TEST_F(FlowFixture, WithConfirmationTheFirstTapMarksTheCardAndTheSecondOrThePileDiscards) {
    services.Confirm = true;
    Launch(true);
    // Both ways of confirming are tried in one game: first a second tap on the card, then a tap on
    // the pile.
    for (const bool confirmByPile : {false, true}) {
        // Autoplay finishes what is left and brings the game to the player's next draw; it is then
        // switched off so that only the test's triggers act.
        player->SetEnabled(true);
        ASSERT_TRUE(RunToPlayerDraw());
        player->SetEnabled(false);
        controller->Trigger(StateTrigger::TakeStock);
        ASSERT_TRUE(RunUntil([&] { return !Context().Busy && Save().Hands[0].CardInfos.size() == 11; }, 5));
        const std::vector<Card> discardable = controller->Computer().GetCardsThatCanBeDiscarded();
        // Two cards are needed, one to mark first and another to move the mark to.
        ASSERT_GE(discardable.size(), 2u);
        controller->Trigger(StateTrigger::Discard, discardable[0]);
        app->StepFrames(3);
        controller->Trigger(StateTrigger::Discard, discardable[1]); // the mark moves
        app->StepFrames(3);
        EXPECT_EQ(table.Pending, discardable[1]);
        // Marking discards nothing, so the hand still holds all 11 cards.
        EXPECT_EQ(Save().Hands[0].CardInfos.size(), 11u);
        // The pile's trigger carries no card, so the one discarded must be the one marked.
        if (confirmByPile) controller->Trigger(StateTrigger::ConfirmDiscard);
        else controller->Trigger(StateTrigger::Discard, discardable[1]);
        ASSERT_TRUE(RunUntil([&] { return Current() != StateNames::WaitForPlayer; }, 5));
        // The last card of the pile is its top, where the discard has just gone.
        EXPECT_EQ(Save().DiscardPile.back(), discardable[1]);
    }
}

TEST_F(FlowFixture, RefusedMovesShowTheirTip) {
    Launch(true);
    // A draw where the upcard may not be taken does not end the wait; autoplay is still on and
    // plays to another one.
    ASSERT_TRUE(RunUntil([&] { return RunToPlayerDraw() && controller->Computer().CanTakeFromDiscard(); }));
    player->SetEnabled(false);
    // Discarding before drawing, with both piles open: "DrawOrTake".
    controller->Trigger(StateTrigger::Discard, Save().Hands[0].CardInfos.front().Card);
    app->StepFrames(3);
    // Exactly one tip is expected, so a repeated one would fail too.
    ASSERT_EQ(services.Tips, std::vector<std::string>{"DrawOrTake"});
    // After taking the upcard it may not go straight back.
    const Card upcard = Save().DiscardPile.back();
    controller->Trigger(StateTrigger::TakeDiscard);
    ASSERT_TRUE(RunUntil([&] { return !Context().Busy && Save().Hands[0].CardInfos.size() == 11; }, 5));
    controller->Trigger(StateTrigger::Discard, upcard);
    // With 11 cards in hand the player has drawn already, so a second take is refused with a tip
    // of its own.
    controller->Trigger(StateTrigger::TakeStock);
    app->StepFrames(3);
    // The list is not cleared between the steps, so it holds the earlier tip followed by these two
    // in order.
    EXPECT_EQ(services.Tips, (std::vector<std::string>{"DrawOrTake", "DiscardCardCannotBeDiscarded",
                                                        "YouMustDiscardACard"}));
    EXPECT_EQ(Save().Hands[0].CardInfos.size(), 11u);
}

TEST_F(FlowFixture, PopupTriggersOpenOnlyWhereTheStateAllowsThem) {
    Launch();
    struct Case {
        StateNames state;
        bool opens;
    };
    const std::vector<Case> cases = {
        {StateNames::WaitForPlayer, true},   {StateNames::WaitForOpponent, true},
        {StateNames::LaunchGame, true},      {StateNames::HandDisclosure, false},
        {StateNames::RoundResult, false},    {StateNames::GameResult, false},
    };
    for (const Case& c : cases) {
        services.Popups.clear();
        // The state object is asked directly, without being entered, so states that are hard to
        // reach in play can be checked from a single launch.
        StateBase* state = controller->GetState(c.state);
        for (StateTrigger trigger : {StateTrigger::ShowNewGame, StateTrigger::ShowScore, StateTrigger::ShowSettings,
                                     StateTrigger::ShowLeaderboard})
            controller->StartRoutine(state->OnTrigger(trigger, {}));
        // The four routines have only been started; stepping frames lets them run before the
        // popups are compared.
        app->StepFrames(2);
        // The popups must come in the order of the triggers above, and a state that allows none
        // must leave the list empty.
        const std::vector<PopupNames> expected =
            c.opens ? std::vector<PopupNames>{PopupNames::ChooseGame, PopupNames::Scoreboard, PopupNames::Settings,
                                              PopupNames::Leaderboard}
                    : std::vector<PopupNames>{};
        EXPECT_EQ(services.Popups, expected) << StateNamesName(c.state);
    }
}

TEST_F(FlowFixture, ANewGameRequestDuringAGameAsksFirstAndForcedStartsOver) {
    Launch(true);
    ASSERT_TRUE(RunToPlayerDraw());
    player->SetEnabled(false);
    // Kept as a pointer: the same address later means the game goes on, a different one that a new
    // record took its place.
    GameSave* first = Context().GameSave();
    // Default options do not force the start, so the request may only open the question and must
    // leave the running game alone.
    controller->Trigger(StateTrigger::NewGame, NewGameOptions{});
    app->StepFrames(3);
    EXPECT_EQ(services.Popups, std::vector<PopupNames>{PopupNames::NewGame});
    EXPECT_EQ(Context().GameSave(), first);
    NewGameOptions forced;
    forced.ForceStart = true;
    controller->Trigger(StateTrigger::NewGame, forced);
    // The record is replaced while the launch is still going on, so the wait also needs the state
    // to have left LaunchGame.
    ASSERT_TRUE(RunUntil([&] { return Context().GameSave() != first && changes.back() != StateNames::LaunchGame; }, 5));
    EXPECT_EQ(Save().RoundNumber, 1);
    EXPECT_FALSE(Save().GameAbandoned);
}

} // namespace
} // namespace CorvaneLab::FlowTest
