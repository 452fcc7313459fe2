#include "app_fixture.h"

#include <algorithm>

#include "ai/AIController.h"
#include "engine/input/KeyNames.h"
#include "engine/input/TextInputHandler.h"
#include "flow/FlowServices.h"
#include "rules/GameContext.h"
#include "table/ActionButton.h"
#include "engine/ui/ScrollView.h"
#include "online/LeaderboardPopup.h"
#include "table/CardItem.h"
#include "services/AdStandInView.h"
#include "table/KeyboardControl.h"
#include "table/PlayerHandControl.h"
#include "table/RoundResultPopup.h"
#include "table/ScoreControl.h"
#include "engine/text/LocalizationComponent.h"
#include "flow/crafted_save.h"
#include "table/NewGamePopup.h"

namespace CorvaneLab::AppTest {
namespace {

class AppKeyboard : public AppFixture {
protected:
    void Press(const char* name) {
        std::optional<Engine::KeyEvent> key = Engine::KeyNames::Parse(name);
        ASSERT_TRUE(key) << name;
        _app->InjectKey(*key);
        key->Down = false;
        _app->InjectKey(*key);
        _app->StepFrames(1);
    }
    KeyboardControl& Keys() { return *Find<KeyboardControl>(); }
    std::vector<Card> Layout() { return _table->Widgets().PlayerHandControl().LayoutCards(); }
    int FocusIndex() {
        const std::optional<Card> focused = Keys().FocusedCard();
        const std::vector<Card> cards = Layout();
        return focused ? static_cast<int>(std::find(cards.begin(), cards.end(), *focused) - cards.begin()) : -1;
    }
    // Left and Right until the ring is on the card.
    void FocusCard(Card card) {
        if (!Keys().FocusedCard()) Press("Right");
        const std::vector<Card> cards = Layout();
        const int target = static_cast<int>(std::find(cards.begin(), cards.end(), card) - cards.begin());
        ASSERT_LT(target, static_cast<int>(cards.size())) << card.ToString() << " is not in the hand";
        for (int guard = 0; guard < 12 && FocusIndex() != target; ++guard) Press(FocusIndex() < target ? "Right" : "Left");
        ASSERT_EQ(Keys().FocusedCard(), std::optional<Card>(card));
    }
    // Tab until the ring is on the object.
    void FocusButton(Engine::Object* button) {
        for (int guard = 0; guard < 20 && Keys().FocusedButton() != button; ++guard) Press("Tab");
        ASSERT_EQ(Keys().FocusedButton(), button);
    }
    bool PlayerMayAct() {
        return State() == StateNames::WaitForPlayer && !_controller->GameContext().Busy && !Popups().IsShowingPopups();
    }
    void Play(const GameAction& action) {
        switch (action.Id) {
        case ActionNames::TakeStock: Press(++_draws % 2 ? "s" : "Down"); break;
        case ActionNames::TakeDiscard: Press(++_draws % 2 ? "u" : "Up"); break;
        case ActionNames::Pass: Press("p"); break;
        case ActionNames::Knock: Press("k"); break;
        case ActionNames::Gin: Press("g"); break;
        case ActionNames::BigGin: Press("b"); break;
        case ActionNames::Discard:
            ASSERT_TRUE(action.Parameter);
            FocusCard(*action.Parameter);
            Press(++_discards % 2 ? "Enter" : "Space");
            break;
        default: FAIL() << "unexpected hint";
        }
    }
    int _draws = 0, _discards = 0;
};

TEST_F(AppKeyboard, AWholeRoundIsPlayedByKeysAloneThroughToTheNextRound) {
    Launch();
    const int round = _controller->GameContext().GameSave()->RoundNumber;
    int moves = 0;
    while (State() != StateNames::RoundResult && moves < 200) {
        _app->RunUntil([this] { return PlayerMayAct() || State() == StateNames::RoundResult; }, 60);
        if (State() == StateNames::RoundResult) break;
        ASSERT_TRUE(PlayerMayAct()) << "stuck in " << StateNamesName(*State());
        AIController::Instance()->ResetHint();
        const std::optional<GameAction> hint = AIController::Instance()->GetHint();
        ASSERT_TRUE(hint);
        const GameSave before = *_controller->GameContext().GameSave();
        Play(*hint);
        if (HasFatalFailure()) return;
        _app->RunFor(0.1);
        const GameSave& after = *_controller->GameContext().GameSave();
        ASSERT_FALSE(after.TurnNumber == before.TurnNumber && after.Hands[0].CardInfos.size() ==
                                                                  before.Hands[0].CardInfos.size() &&
                     after.PassedTimes == before.PassedTimes && !after.Knocking && !after.WentGin &&
                     State() == StateNames::WaitForPlayer)
            << "the keys for " << ActionNamesName(hint->Id) << " changed nothing";
        ++moves;
    }
    ASSERT_EQ(State(), StateNames::RoundResult);
    EXPECT_GT(_draws, 0);
    EXPECT_GT(_discards, 0);

    // The result popup's continue button, reached with Tab and pressed with Enter.
    auto* popup = Popups().GetPopup<RoundResultPopup>();
    ASSERT_TRUE(_app->RunUntil([&] { return popup->IsShowing && popup->CanGoNext() && !Popups().IsBusy(); }, 30));
    FocusButton(popup->ContinueButton);
    EXPECT_TRUE(Keys().IsRingShown());
    Press("Enter");
    ASSERT_TRUE(_app->RunUntil([&] { return State() != StateNames::RoundResult; }, 30));
    if (State() == StateNames::GameResult) return; // a gin can end a short game
    RunUntilPlayerTurn();
    EXPECT_EQ(_controller->GameContext().GameSave()->RoundNumber, round + 1);
}

TEST_F(AppKeyboard, TheRingFollowsTheLayoutAndShiftMovesADeadwoodCard) {
    Launch();
    EXPECT_FALSE(Keys().IsRingShown()) << "no ring before a key is used";
    Press("Left");
    const std::vector<Card> cards = Layout();
    ASSERT_EQ(FocusIndex(), static_cast<int>(cards.size()) - 1) << "the first key shows the ring on the rightmost card";
    EXPECT_TRUE(Keys().IsRingShown());
    Press("Right");
    EXPECT_EQ(FocusIndex(), static_cast<int>(cards.size()) - 1) << "the ring stops at the end of the hand";
    for (std::size_t k = 0; k < cards.size(); ++k) Press("Left");
    EXPECT_EQ(FocusIndex(), 0);

    // The last deadwood card moves left one place at a time, and the ring goes with it.
    const Hand& hand = _controller->GameContext().PlayerHand();
    ASSERT_GE(hand.Deadwood.size(), 2u);
    const Card moved = Layout().back();
    FocusCard(moved);
    Press("Shift+Left");
    _app->RunFor(0.5);
    std::vector<Card> expected = cards;
    std::iter_swap(expected.end() - 1, expected.end() - 2);
    EXPECT_EQ(Layout(), expected);
    EXPECT_EQ(Keys().FocusedCard(), std::optional<Card>(moved));
    CardItem* item = _table->Widgets().PlayerHandControl().GetCard(moved);
    CardItem* neighbour = _table->Widgets().PlayerHandControl().GetCard(expected.back());
    EXPECT_LT(item->Rt->AnchoredPosition().X, neighbour->Rt->AnchoredPosition().X) << "laid out in the new order";
    // A meld card stays where its meld is.
    if (!hand.Melds.empty()) {
        FocusCard(Layout().front());
        Press("Shift+Right");
        EXPECT_EQ(Layout(), expected);
    }
    // While a text field takes the typing the keys are its own.
    struct Field : Engine::ITextInputHandler {
        void OnTextInput(const Engine::TextInputEvent&) override {}
        void OnTextFocusLost() override {}
        Engine::Object* TextFocusObject() const override { return nullptr; }
    } field;
    const std::optional<Card> focused = Keys().FocusedCard();
    _input.SetTextFocus(&field);
    Press("Left");
    Press("Shift+Right");
    EXPECT_EQ(Keys().FocusedCard(), focused);
    EXPECT_EQ(Layout(), expected);
    _input.ReleaseTextFocus(&field);

    // The pointer takes over: the ring goes.
    Tap(_table->Widgets().ScoreControl().GetObject());
    Settle();
    EXPECT_FALSE(Keys().IsRingShown());
}

// What Shift+arrows do by keys, a drag does with the pointer: a deadwood card dropped on the hand
// stays where it was dropped.
TEST_F(AppKeyboard, ADeadwoodCardDraggedWithinTheHandStaysWhereItWasDropped) {
    Launch();
    // Drags start only while the player may discard: draw first (the upcard decision may come first).
    for (int guard = 0; guard < 40 && !_controller->Computer().CanDiscard(); ++guard) {
        AIController::Instance()->ResetHint();
        Play(*AIController::Instance()->GetHint());
        _app->RunUntil([this] { return PlayerMayAct(); }, 60);
    }
    ASSERT_TRUE(_controller->Computer().CanDiscard());
    const Hand& hand = _controller->GameContext().PlayerHand();
    ASSERT_GE(hand.Deadwood.size(), 3u);
    const std::vector<Card> before = Layout();
    const std::size_t firstDeadwood = before.size() - hand.Deadwood.size();
    const Card moved = before.back();
    if (_controller->Computer().IsJustTakenFromDiscardPile(moved)) GTEST_SKIP() << "the taken card may not be dragged";
    CardItem* item = _table->Widgets().PlayerHandControl().GetCard(moved);
    CardItem* first = _table->Widgets().PlayerHandControl().GetCard(before[firstDeadwood]);
    auto* canvas = Engine::Canvas::Of(item->GetObject());
    const Engine::Vec2 from = canvas->WorldToScreen(item->Rt->Position());
    const Engine::Vec2 to = canvas->WorldToScreen(first->Rt->Position() - Engine::Vec2{20, 0});
    Engine::PointerEvent event;
    event.Type = Engine::PointerEventType::Down;
    event.Position = from;
    _app->InjectPointer(event);
    _app->StepFrames(1);
    for (int step = 1; step <= 6; ++step) {
        event.Type = Engine::PointerEventType::Move;
        event.Position = from + (to - from) * (static_cast<float>(step) / 6.0f);
        _app->InjectPointer(event);
        _app->StepFrames(1);
    }
    event.Type = Engine::PointerEventType::Up;
    _app->InjectPointer(event);
    _app->StepFrames(1);
    Run(0.6);
    std::vector<Card> expected = before;
    expected.pop_back();
    expected.insert(expected.begin() + static_cast<long>(firstDeadwood), moved);
    EXPECT_EQ(Layout(), expected);
    EXPECT_EQ(_controller->GameContext().PlayerHand().CardInfos.size(), before.size()) << "nothing was discarded";
}

TEST_F(AppKeyboard, ARefusedKeyShowsTheTipARefusedTapShows) {
    Launch();
    // Past the upcard: a turn that starts with a draw from either pile.
    for (int guard = 0; guard < 40 && !(_controller->Computer().CanTakeFromStock() &&
                                        _controller->Computer().CanTakeFromDiscard());
         ++guard) {
        AIController::Instance()->ResetHint();
        Play(*AIController::Instance()->GetHint());
        _app->RunUntil([this] { return PlayerMayAct() || State() == StateNames::RoundResult; }, 60);
        ASSERT_TRUE(PlayerMayAct());
    }
    ASSERT_TRUE(_controller->Computer().CanTakeFromStock() && _controller->Computer().CanTakeFromDiscard());
    // Discarding before the draw: the tip a tap on the card gets.
    const std::size_t held = _controller->GameContext().PlayerHand().CardInfos.size();
    FocusCard(Layout().front());
    Press("Enter");
    Run(0.5);
    EXPECT_TRUE(_controller->Services().Tips.IsShowingTip("DrawOrTake"));
    EXPECT_EQ(_controller->GameContext().PlayerHand().CardInfos.size(), held);
    // The call buttons answer only while they are shown, as taps do: Knock now does nothing.
    Press("k");
    Run(0.3);
    EXPECT_FALSE(_controller->GameContext().GameSave()->Knocking);
    EXPECT_EQ(State(), StateNames::WaitForPlayer);
}

TEST_F(AppKeyboard, TabWalksTheReachableButtonsAndEscapeAndF1FollowTheBackKeyRules) {
    Launch();
    Settle(); // the call and hint buttons fade in
    const std::vector<Engine::Object*> tableButtons = Keys().ReachableButtons();
    ASSERT_FALSE(tableButtons.empty());
    EXPECT_NE(std::find(tableButtons.begin(), tableButtons.end(), &_table->Widgets().NewGameButton()), tableButtons.end());
    Press("Shift+Tab");
    EXPECT_EQ(Keys().FocusedButton(), tableButtons.back()) << "Shift+Tab starts at the last";
    Press("Tab");
    EXPECT_EQ(Keys().FocusedButton(), tableButtons.front()) << "and wraps round";

    // F1 opens how to play; only its own buttons are in reach; Escape closes it.
    Press("F1");
    Settle();
    ASSERT_TRUE(Popups().IsShowingPopup(PopupNames::HowToPlay));
    EXPECT_EQ(Keys().FocusedButton(), nullptr) << "focus does not stay on the covered table";
    for (Engine::Object* button : Keys().ReachableButtons())
        EXPECT_TRUE(button->IsChildOf(Popups().CurrentPopup()->GetObject())) << button->Name();
    Press("Ctrl+n");
    Settle();
    EXPECT_EQ(Popups().CurrentPopup()->Id(), PopupNames::HowToPlay) << "the covered new-game button is out of reach";
    Escape();
    Settle();
    EXPECT_FALSE(Popups().IsShowingPopups());

    // Ctrl+N is the new-game button. Escape while the popup it opens still grows does nothing; once it
    // is open Escape closes it; Escape on the bare table is the new-game button again.
    Press("Ctrl+n");
    ASSERT_TRUE(Popups().IsShowingPopups());
    const PopupNames newGame = Popups().CurrentPopup()->Id();
    ASSERT_TRUE(Popups().IsBusy());
    Escape();
    Settle();
    EXPECT_TRUE(Popups().IsShowingPopup(newGame));
    Escape();
    Settle();
    EXPECT_FALSE(Popups().IsShowingPopups());
    Escape();
    Settle();
    EXPECT_TRUE(Popups().IsShowingPopup(newGame));
}

TEST_F(AppKeyboard, HeldArrowsRepeatMovesButHeldActionKeysDoNothingMore) {
    Launch();
    Settle();
    const std::size_t held = _controller->GameContext().PlayerHand().CardInfos.size();
    Press("Left"); // shows the ring on the rightmost card
    const int start = FocusIndex();
    ASSERT_GE(start, 3);
    for (int k = 0; k < 3; ++k) Press("Repeat+Left");
    EXPECT_EQ(FocusIndex(), start - 3);
    // A held Down, Enter or call key is one press: its repeats neither draw nor discard nor call.
    for (const char* name : {"Repeat+Down", "Repeat+s", "Repeat+Enter", "Repeat+Space", "Repeat+p"}) Press(name);
    Run(0.5);
    EXPECT_EQ(_controller->GameContext().PlayerHand().CardInfos.size(), held);
    EXPECT_EQ(State(), StateNames::WaitForPlayer);
    EXPECT_EQ(FocusIndex(), start - 3);
}

TEST_F(AppKeyboard, ArrowsPagesAndEndsScrollTheLeaderboardAndDownGoesOnToItsButtons) {
    Launch();
    Popups().Show(PopupNames::Leaderboard);
    auto* board = Find<LeaderboardPopup>();
    ASSERT_NE(board, nullptr);
    // The first showing "loads" for a moment.
    _app->RunUntil([&] { return board->List() != nullptr && !Popups().IsBusy(); }, 10);
    Settle();
    ASSERT_TRUE(Popups().IsShowingPopup(PopupNames::Leaderboard));
    const int rows = static_cast<int>(board->Rows().size());
    const float line = board->Scroll->ScrollSensitivity;
    const float view = board->Scroll->Viewport()->Height();
    ASSERT_GT(board->RowContainer->Height(), view + 2 * line) << "the list must be longer than its window";
    auto offset = [&] { return board->RowContainer->AnchoredPosition().Y; };
    auto shown = [&](int index) { return board->List()->ViewAt(index) != nullptr; };

    Press("Home");
    EXPECT_NEAR(offset(), 0.0f, 0.5f);
    EXPECT_TRUE(shown(0));
    Press("Down");
    EXPECT_NEAR(offset(), line, 0.5f);
    Press("Repeat+Down");
    Press("Repeat+Down");
    EXPECT_NEAR(offset(), 3 * line, 0.5f);
    Press("PageDown");
    EXPECT_NEAR(offset(), 3 * line + view - line, 0.5f);
    Press("Up");
    EXPECT_NEAR(offset(), 2 * line + view - line, 0.5f);
    EXPECT_EQ(Keys().FocusedButton(), nullptr) << "scrolling leaves the focus where it was";
    // The last row comes into view at the end; a held Down stays there, a new press goes on to the buttons.
    Press("End");
    Run(0.1);
    EXPECT_NEAR(board->Scroll->NormalizedPosition().Y, 0.0f, 1e-3);
    EXPECT_TRUE(shown(rows - 1));
    EXPECT_FALSE(shown(0));
    Press("Repeat+Down");
    EXPECT_EQ(Keys().FocusedButton(), nullptr);
    Press("Down");
    Engine::Object* focused = Keys().FocusedButton();
    ASSERT_NE(focused, nullptr);
    EXPECT_TRUE(focused->IsChildOf(board->GetObject()));
    EXPECT_TRUE(Keys().IsRingShown());
    // Only the first press of a held Enter presses: its repeats press nothing.
    Press("Repeat+Enter");
    Settle();
    EXPECT_TRUE(Popups().IsShowingPopup(PopupNames::Leaderboard));
    EXPECT_EQ(Keys().FocusedButton(), focused);
}

// A stand-in advertisement lies on a canvas of its own over the table: the ring is not drawn over it on
// the covered button, and comes back there when it goes.
TEST_F(AppKeyboard, TheRingIsNotDrawnOverAnAdvertisementCoveringItsButton) {
    Launch();
    Settle();
    FocusButton(&_table->Widgets().NewGameButton());
    ASSERT_TRUE(Keys().IsRingShown());
    auto* ad = Find<AdStandInView>();
    ASSERT_NE(ad, nullptr);
    ad->ShowAd(Engine::AdStandIn{Engine::AdStandIn::Kind::Rewarded, 5.0, true}, [] {});
    Settle();
    ASSERT_TRUE(ad->IsShowingAd());
    EXPECT_FALSE(Keys().IsRingShown());
    ad->HideAd();
    Settle();
    EXPECT_TRUE(Keys().IsRingShown());
    EXPECT_EQ(Keys().FocusedButton(), &_table->Widgets().NewGameButton());
}

// Enter on a popup with a default button presses it at once: how to play's Play, the round result's
// Continue.
TEST_F(AppKeyboard, TheFirstEnterPressesThePopupsDefaultButton) {
    Launch();
    Press("F1");
    Settle();
    ASSERT_TRUE(Popups().IsShowingPopup(PopupNames::HowToPlay));
    Press("Enter");
    Settle();
    EXPECT_FALSE(Popups().IsShowingPopups()) << "Enter played";

    FlowTest::StoreCrafted(*_store, {"6C 7C 8C 6D 7D 8D 6S 7S 8S 9S", "AD 5C 9H KH 3D 7H JS 2H 6H 10C",
                                     StateNames::RoundResult, 0, 10, true});
    Build();
    auto* popup = Popups().GetPopup<RoundResultPopup>();
    ASSERT_TRUE(_app->RunUntil([&] { return popup->IsShowing && popup->CanGoNext() && !Popups().IsBusy(); }, 30));
    Press("Enter");
    EXPECT_TRUE(_app->RunUntil([&] { return State() != StateNames::RoundResult; }, 10)) << "one Enter continues";
}

// Ctrl+N asks for a new game also in the first game, where the table does not offer its button yet,
// and the question says that the tutorial ends.
TEST_F(AppKeyboard, CtrlNAsksForANewGameInTheFirstGame) {
    _store->SetInt("CurrentTutorialStageKey", 100); // round 1 of the tutorial
    Launch();
    Settle();
    ASSERT_FALSE(_table->Widgets().NewGameButton().ActiveInHierarchy());
    Press("Ctrl+n");
    Settle();
    ASSERT_TRUE(Popups().IsShowingPopups());
    if (Popups().CurrentPopup()->Id() == PopupNames::ChooseGame) {
        Tap(Popups().CurrentPopup()->GetObject()->FindDeep("NewGame"));
        Settle();
    }
    ASSERT_TRUE(Popups().IsShowingPopup(PopupNames::NewGame));
    auto* question = Popups().GetPopup<NewGamePopup>();
    ASSERT_NE(question->Message, nullptr);
    EXPECT_EQ(question->Message->Term(), "popup/new-game/message-tutorial");
}

// The keyboard's ring is on what the keys can use: the player's own plate is no stop in a game against
// the computer, and a card's ring does not stay on through the reveal.
TEST_F(AppKeyboard, TheRingIsOnlyWhereTheKeysAct) {
    Launch();
    Settle();
    for (Engine::Object* button : Keys().ReachableButtons())
        EXPECT_FALSE(button == _table->Widgets().PlayerProfile() || button->IsChildOf(_table->Widgets().PlayerProfile())) << button->Name();

    // The computer, on turn, can knock: the player moves the ring meanwhile, then the hands are shown.
    FlowTest::StoreCrafted(*_store, {"2H 5C 9H KH 3D 7H JS 4H 10H 10C", "6C 7C 8C 6D 7D 8D 6S 7S 8S 9S AC",
                                     StateNames::WaitForOpponent, 1, 10});
    Build();
    ASSERT_TRUE(_app->RunUntil([&] { return State() == StateNames::WaitForOpponent && Layout().size() == 10; }, 10));
    Press("Right");
    ASSERT_TRUE(Keys().FocusedCard());
    ASSERT_TRUE(Keys().IsRingShown());
    // The ring may lag the state change by the frame it happens in, no more.
    int framesWithRing = 0;
    _app->RunUntil([&] {
        if (State() == StateNames::HandDisclosure && Keys().IsRingShown()) ++framesWithRing;
        return State() == StateNames::RoundResult;
    }, 30);
    ASSERT_EQ(State(), StateNames::RoundResult);
    EXPECT_LE(framesWithRing, 1) << "the ring stayed on a card through the reveal";
}

} // namespace
} // namespace CorvaneLab::AppTest
