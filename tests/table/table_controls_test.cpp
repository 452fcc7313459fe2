#include "table_fixture.h"

#include <algorithm>

#include "engine/tween/Tweens.h"
#include "engine/ui/AlphaGroup.h"
#include "engine/ui/Text.h"
#include "table/ActionButton.h"
#include "table/BottomTipControl.h"
#include "table/CallControl.h"
#include "table/DeadwoodDecreaseIndicatorControl.h"
#include "table/DeadwoodDifferenceControl.h"
#include "table/DiscardPile.h"
#include "table/DrawTipControl.h"
#include "table/FadeFocusControl.h"
#include "table/FrameStepper.h"
#include "table/HintButton.h"
#include "table/KnockButton.h"
#include "table/OpponentHandControl.h"
#include "table/PlayerHandControl.h"
#include "table/StockPile.h"
#include "table/UndercutShowcaseControl.h"

namespace CorvaneLab::TableTest {
namespace {

// How long an animation runs on the table, measured on the virtual clock.
double Measure(TableFixture& /*fixture*/, Engine::App& app, const Engine::Tween& tween) {
    // Read after the caller has started the tween, so the result is right only if no time runs
    // between the start and this call. It comes out in whole frames, and a tween that never ends
    // gives about 10 seconds instead of hanging.
    const double start = app.GetClock().Time();
    app.RunUntil([&tween] { return !tween.IsActive(); }, 10);
    return app.GetClock().Time() - start;
}

TEST_F(TableFixture, BannersTipsAndIndicatorsLastTheirDocumentedTimes) {
    Deal();
    struct Case {
        const char* Name;
        std::function<Engine::Tween()> Start;
        double Seconds;
        Engine::Object* Object;
    };
    const Case cases[] = {
        {"call banner", [&] { return Engine::Tween(_table->Widgets().PlayerCallControl().Show(ActionNames::Knock, 1)); }, 1.6,
         _table->Widgets().PlayerCallControl().GetObject()},
        {"draw tip", [&] { return Engine::Tween(_table->Widgets().DrawTipControl().Show()); }, 2.4, _table->Widgets().DrawTipControl().GetObject()},
        {"deadwood indicator", [&] { return Engine::Tween(_table->Widgets().DeadwoodDecreaseIndicatorControl().Show(7)); }, 1.7,
         _table->Widgets().DeadwoodDecreaseIndicatorControl().GetObject()},
    };
    for (const Case& c : cases) {
        Engine::Tween tween = c.Start();
        EXPECT_TRUE(c.Object->ActiveSelf()) << c.Name;
        EXPECT_NEAR(tween.FullDuration(), c.Seconds, 1e-6) << c.Name;
        EXPECT_NEAR(Measure(*this, _app, tween), c.Seconds, 2.5 * Step) << c.Name;
        _app.StepFrames(1);
        EXPECT_FALSE(c.Object->ActiveSelf()) << c.Name << " hides itself at the end";
    }
}

TEST_F(TableFixture, ANewCallReplacesTheRunningOneAtOnce) {
    Deal();
    CallControl* call = &_table->Widgets().OpponentCallControl();
    Engine::Sequence first = call->Show(ActionNames::Pass, 1);
    _app.RunFor(0.5);
    Engine::Sequence second = call->Show(ActionNames::Knock, 1);
    EXPECT_TRUE(first.IsKilled());
    EXPECT_FALSE(first.IsComplete());
    EXPECT_EQ(call->CallText->GetText(), "Knock!");
    EXPECT_NEAR(Measure(*this, _app, second), 1.6, 2.5 * Step);
}

TEST_F(TableFixture, DeadwoodIndicatorWidthAndDifferenceShowcase) {
    Deal();
    auto* indicator = &_table->Widgets().DeadwoodDecreaseIndicatorControl();
    indicator->Show(9);
    EXPECT_EQ(indicator->Text->GetText(), "-(9)");
    EXPECT_FLOAT_EQ(Engine::RectTransform::Of(indicator->GetObject())->Width(), indicator->OneDigitLayoutWidth);
    indicator->Show(10);
    EXPECT_FLOAT_EQ(Engine::RectTransform::Of(indicator->GetObject())->Width(), indicator->TwoDigitsLayoutWidth);

    // Player 16, opponent 29 in this deal: the difference shows "29-16", then 13.
    auto* difference = &_table->Widgets().DeadwoodDifferenceControl();
    Engine::Sequence with = difference->Showcase(true);
    EXPECT_EQ(difference->Text->GetText(), "29-16");
    EXPECT_NEAR(with.Duration(), 1.4, 1e-6);
    _app.RunFor(0.8);
    EXPECT_EQ(difference->Text->GetText(), "13");
    RunUntilDone(with);
    Engine::Sequence without = difference->Showcase(false);
    EXPECT_EQ(difference->Text->GetText(), "13");
    EXPECT_NEAR(without.Duration(), 1.15, 1e-6);
}

TEST_F(TableFixture, StockCounterAndDiscardPileTrim) {
    DealAndAnimate();
    auto& stock = _harness.Context.StockPile();
    struct Case {
        std::size_t Cards;
        bool Shown;
    };
    for (const Case c : {Case{11, false}, Case{10, true}, Case{3, true}}) {
        stock.resize(c.Cards);
        _table->Widgets().StockPile().UpdateCounter();
        EXPECT_EQ(_table->Widgets().StockPile().CardCounter->GetObject()->ActiveSelf(), c.Shown) << c.Cards;
        if (c.Shown) {
            EXPECT_EQ(_table->Widgets().StockPile().CardCounter->GetText(), std::to_string(c.Cards));
        }
    }
    // Four discards: only the three most recent items stay, the oldest went back to the pool.
    CardItem* oldest = _table->Widgets().DiscardPile().Peek();
    for (int i = 0; i < 3; ++i) {
        CardItem* card = _table->Widgets().OpponentHandControl().Cards.back();
        _table->Widgets().OpponentHandControl().RemoveCard(card);
        RunUntilDone(_table->Widgets().DiscardPile().ReceiveCard(card, CardRevealOption::AlongWithMoving,
                                                      CardAttachMoments::HalfWay, NewCardInsertPosition::ToLast));
    }
    EXPECT_EQ(_table->Widgets().DiscardPile().Cards.size(), 3u);
    EXPECT_FALSE(_table->Widgets().DiscardPile().Holds(oldest));
    EXPECT_FALSE(oldest->GetObject()->ActiveInHierarchy());
    // The turn runs by itself and outlasts the move.
    EXPECT_FALSE(_table->Widgets().DiscardPile().Peek()->FaceUp);
    _app.RunFor(0.3);
    EXPECT_TRUE(_table->Widgets().DiscardPile().Peek()->FaceUp);
}

TEST_F(TableFixture, ActionButtonsHintsAndLookupsByIdIgnoreWhatTheyDoNotKnow) {
    DealAndAnimate();
    _harness.State = StateNames::WaitForPlayer;
    EXPECT_FALSE(_table->Actions().Show(ActionNames::Layoff, true).IsValid());
    for (ActionButton* button : _table->Actions().Buttons()) EXPECT_FALSE(button->IsShown());

    // Hiding a hidden button returns none; an animated hide fades from full opacity.
    ActionButton* pass = _table->Actions().Get(ActionNames::Pass);
    EXPECT_FALSE(pass->Hide(true).IsValid());
    _table->Actions().Show(ActionNames::Pass, true);
    _app.RunFor(0.05);
    Engine::Tween hide = pass->Hide(true);
    EXPECT_FLOAT_EQ(pass->AlphaGroup->Alpha(), 1.0f);
    RunUntilDone(hide);
    EXPECT_FALSE(pass->IsShown());

    // A show while a hide is still fading wins: the hide's end does not hide the button again.
    _table->Actions().Show(ActionNames::Pass, false);
    Engine::Tween fading = pass->Hide(true);
    _app.RunFor(pass->AnimationDuration / 2);
    Engine::Tween shown = pass->Show(true);
    _app.RunFor(pass->AnimationDuration * 3);
    EXPECT_FALSE(fading.IsActive());
    EXPECT_FALSE(shown.IsActive());
    EXPECT_TRUE(pass->IsShown());
    EXPECT_FLOAT_EQ(pass->AlphaGroup->Alpha(), 1.0f);
    pass->Hide(false);

    // The knock label shows the deadwood left after the best discard once the upcard is taken.
    _harness.Manager->TakeFromDiscard();
    auto* knock = static_cast<KnockButton*>(_table->Actions().Get(ActionNames::Knock));
    _table->Actions().Show(ActionNames::Knock, false);
    // 2♣ 3♦ A♠ stay when K♦ goes.
    EXPECT_EQ(knock->ValueText->GetText(), _table->Game().Texts().DeadwoodCounterText(6));

    // A hint for a move that is not a turn action does nothing.
    _table->Hints().Show(GameAction(ActionNames::Layoff));
    EXPECT_FALSE(_table->Hints().IsShowing());
    _table->Hints().Show(GameAction(ActionNames::Knock));
    EXPECT_TRUE(_table->Hints().IsShowing());
    EXPECT_TRUE(knock->IsGlowing());
    _table->Hints().Show(GameAction(ActionNames::TakeStock));
    EXPECT_FALSE(_table->Widgets().StockPile().Peek()->IsGlowing());  // one hint at a time
    _table->Hints().HideAll();
    EXPECT_FALSE(knock->IsGlowing());
    EXPECT_FALSE(_table->Hints().IsShowing());
}

TEST_F(TableFixture, ShownControlsDoNotRestartAndUnshownFocusHasNothingToHide) {
    Deal();
    _harness.State = StateNames::WaitForPlayer;
    Engine::Tween first = _table->Widgets().HintButton().Show();
    EXPECT_TRUE(first.IsValid());
    EXPECT_FALSE(_table->Widgets().HintButton().Show().IsValid());
    EXPECT_TRUE(first.IsActive());
    EXPECT_FALSE(_table->Widgets().FadeFocusControl().HideCurrent().IsValid());
    EXPECT_TRUE(_table->Widgets().BottomTipControl().Show("LowestDeadwoodWins").IsValid());
    EXPECT_FALSE(_table->Widgets().BottomTipControl().Show("Other").IsValid());
    EXPECT_EQ(_table->Widgets().BottomTipControl().Text->GetText(), "LowestDeadwoodWins");
    // The hint button hides during the disclosure.
    _harness.State = StateNames::HandDisclosure;
    RunUntilDone(first);
    _table->UpdateHintButtonVisibility();
    _app.RunFor(0.3);
    EXPECT_FALSE(_table->Widgets().HintButton().IsShown());
}

// The undercut showcase slides in from its offset to where it was placed, every time it is shown.
TEST_F(TableFixture, TheUndercutShowcaseComesToRestWhereItWasPlaced) {
    Deal();
    UndercutShowcaseControl* undercut = &_table->Widgets().UndercutShowcaseControl();
    const Engine::Vec2 placed{50, 40};
    undercut->Rt->SetAnchoredPosition(placed);
    for (int show = 0; show < 2; ++show) {
        Engine::Sequence s = undercut->Show();
        EXPECT_FLOAT_EQ(undercut->Rt->AnchoredPosition().X, placed.X + undercut->MoveOffset) << show;
        RunUntilDone(s);
        EXPECT_FLOAT_EQ(undercut->Rt->AnchoredPosition().X, placed.X) << show;
        EXPECT_FLOAT_EQ(undercut->Rt->AnchoredPosition().Y, placed.Y) << show;
        RunUntilDone(undercut->Hide(true));
    }
}

// A card drawn from the stock that joins a meld takes the meld's colours as it arrives, while the hand
// is arranged after the take, not only after the next discard.
TEST_F(TableFixture, ADrawnCardJoinsItsMeldsColoursAtOnce) {
    PredefinedCardSet set = KnockDeal();
    set.StockPile = {C(CardSuit::Hearts, 9)};
    _harness.DealRound(set, 1);
    std::vector<Card>& stock = _harness.Context.GameSave()->StockPile;
    std::iter_swap(std::find(stock.begin(), stock.end(), C(CardSuit::Hearts, 9)), stock.end() - 1);  // on top
    _harness.BindTo(*_table);
    RunUntilDone(_table->AnimateRoundStart());
    _harness.State = StateNames::WaitForPlayer;
    ASSERT_EQ(_harness.Context.GameSave()->StockPile.back(), C(CardSuit::Hearts, 9));
    // 9♥ from the stock joins the nines: 9♣ 9♦ 9♠ 9♥.
    _harness.Manager->TakeFromStock();
    CardItem* drawn = _table->Widgets().StockPile().Pop();
    ASSERT_NE(drawn, nullptr);
    _table->Widgets().PlayerHandControl().AttachCard(drawn, true, NewCardInsertPosition::ToLast);
    drawn->Reveal();
    RunUntilDone(_table->Widgets().PlayerHandControl().Arrange(CardArrangeOrder::Immediately));
    _app.RunFor(0.5);
    CardItem* nine = _table->Widgets().PlayerHandControl().GetCard(C(CardSuit::Clubs, 9));
    ASSERT_NE(nine, nullptr);
    ASSERT_TRUE(nine->ComboIndex.has_value());
    EXPECT_TRUE(drawn->FaceUp);
    EXPECT_EQ(drawn->ComboIndex, nine->ComboIndex);
}

TEST_F(TableFixture, CardItemTurnsAndMeldColoursOnlyOnTheFace) {
    Deal();
    CardItem* item = _table->Pool().Take(C(CardSuit::Clubs, 4));
    EXPECT_FALSE(item->FaceUp);
    item->SetCombo(1);
    EXPECT_FALSE(item->ComboIndex.has_value());
    Engine::Sequence reveal = item->Reveal();
    EXPECT_NEAR(reveal.Duration(), 0.3, 1e-6);
    RunUntilDone(reveal);
    EXPECT_TRUE(item->FaceUp);
    EXPECT_FALSE(item->Reveal().IsValid());
    item->SetCombo(1);
    EXPECT_EQ(item->ComboIndex, std::optional<int>(1));
    EXPECT_NEAR(item->Hide().Duration(), 0.2, 1e-6);
    _table->Pool().Give(item);
}

TEST_F(TableFixture, PoolGrowsPastItsFirstTenAndRandomInsertIntoEmptyHandIsIndexZero) {
    Deal();
    const std::size_t made = _table->Pool().ItemCount();
    EXPECT_EQ(made, 10u);
    std::vector<CardItem*> items;
    for (int i = 1; i <= 11; ++i) items.push_back(_table->Pool().Take(C(CardSuit::Spades, i)));
    EXPECT_EQ(_table->Pool().ItemCount(), 11u);
    for (CardItem* item : items) _table->Pool().Give(item);
    EXPECT_EQ(_table->Pool().ItemCount(), 11u);

    CardItem* item = _table->Pool().Take(C(CardSuit::Spades, 1));
    _table->Widgets().OpponentHandControl().Cards.clear();
    _table->Widgets().OpponentHandControl().ReceiveCard(item, CardRevealOption::None, CardAttachMoments::Immediately,
                                             NewCardInsertPosition::Random);
    ASSERT_EQ(_table->Widgets().OpponentHandControl().Cards.size(), 1u);
    EXPECT_EQ(_table->Widgets().OpponentHandControl().Cards[0], item);
}

// The first call steps at once, from sprite 0 to 1. After 0.78 the next step would fall at 1.04,
// past the last call at 1.00, which is why four entries are expected.
TEST(FrameStepper, ThreeSpritesCycleOneTwoZeroEveryInterval) {
    FrameStepper stepper;
    std::vector<int> shown;
    for (int frame = 0; frame <= 100; ++frame) {
        if (auto index = stepper.Step(frame * 0.01, 0.25, 3)) shown.push_back(*index);
    }
    // Steps at 0, 0.26, 0.52, 0.78: the interval must have passed, not merely been reached.
    EXPECT_EQ(shown, (std::vector<int>{1, 2, 0, 1}));
}

} // namespace
} // namespace CorvaneLab::TableTest
