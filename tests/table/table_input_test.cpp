#include "table_fixture.h"

#include "engine/tween/Tweens.h"
#include "table/DiscardPile.h"
#include "table/DiscardPileHighlight.h"
#include "table/PlayerHandControl.h"
#include "table/StockPile.h"

namespace CorvaneLab::TableTest {
namespace {

class TableInput : public TableFixture {
protected:
    void SetUp() override {
        DealAndAnimate();
        _harness.State = StateNames::WaitForPlayer;
        _harness.Sent.clear();
    }
    CardItem* HandCard(int index) const { return _table->Widgets().PlayerHandControl().Cards[static_cast<std::size_t>(index)]; }
    Engine::Vec2 DiscardPileWorld() const { return _table->Widgets().DiscardPile().Rect()->Position(); }
};

TEST_F(TableInput, TapsBecomeTriggersWithTheirParameters) {
    Tap(WorldOf(_table->Widgets().StockPile().Peek()));
    CardItem* upcard = _table->Widgets().DiscardPile().Peek();
    Tap(WorldOf(upcard));
    CardItem* handCard = _table->Widgets().PlayerHandControl().GetCard(C(CardSuit::Diamonds, 13));
    // The rightmost hand card is on top of its neighbours, so its centre is hit.
    Tap(WorldOf(handCard));
    ASSERT_EQ(SentTriggers(), (std::vector<StateTrigger>{StateTrigger::TakeStock, StateTrigger::TakeDiscard,
                                                          StateTrigger::Discard}));
    EXPECT_EQ(std::any_cast<CardItem*>(_harness.Sent[1].Parameter), upcard);
    EXPECT_EQ(std::any_cast<Card>(_harness.Sent[2].Parameter), C(CardSuit::Diamonds, 13));
}

TEST_F(TableInput, DragOfTheUpcardOutsideTheHandGoesBackToThePile) {
    CardItem* upcard = _table->Widgets().DiscardPile().Peek();
    const Engine::Vec2 home = WorldOf(upcard);
    Drag(home, home + Engine::Vec2{600, 200});
    EXPECT_TRUE(_harness.Sent.empty());
    // A tap on it while it flies back finishes the return first (and counts as a take of the upcard).
    ASSERT_GT(std::abs(WorldOf(upcard).X - home.X), 10.0f);
    Engine::PointerEventData tap;
    upcard->OnPointerClick(tap);
    EXPECT_EQ(SentTriggers(), (std::vector<StateTrigger>{StateTrigger::TakeDiscard}));
    EXPECT_NEAR(WorldOf(upcard).X, home.X, 0.5f);
    EXPECT_NEAR(WorldOf(upcard).Y, home.Y, 0.5f);
    EXPECT_EQ(upcard->Location, CardLocations::Discard);
    EXPECT_EQ(_table->Widgets().DiscardPile().Peek(), upcard);
    EXPECT_EQ(_table->Widgets().DiscardPile().Cards.size(), 1u);
}

TEST_F(TableInput, DragOfTheUpcardIntoTheHandSendsTakeDiscard) {
    CardItem* upcard = _table->Widgets().DiscardPile().Peek();
    Drag(WorldOf(upcard), _table->Widgets().PlayerHandDropArea().Position());
    ASSERT_EQ(SentTriggers(), (std::vector<StateTrigger>{StateTrigger::TakeDiscard}));
    EXPECT_EQ(std::any_cast<CardItem*>(_harness.Sent[0].Parameter), upcard);
}

TEST_F(TableInput, HandCardDroppedOnThePileIsDiscardedAndElsewhereReturnsToItsPlace) {
    // Give the player an eleventh card so that a discard is legal.
    _harness.Manager->TakeFromStock();
    CardItem* drawn = _table->Widgets().StockPile().Pop();
    _table->Widgets().PlayerHandControl().AttachCard(drawn, true, NewCardInsertPosition::ToLast);
    RunUntilDone(_table->Widgets().PlayerHandControl().Arrange(CardArrangeOrder::Immediately));
    _harness.Sent.clear();

    // The rightmost card is drawn over its neighbours.
    CardItem* card = _table->Widgets().PlayerHandControl().Cards.front();
    for (CardItem* item : _table->Widgets().PlayerHandControl().Cards)
        if (item->Rt->AnchoredPosition().X > card->Rt->AnchoredPosition().X) card = item;
    const Engine::Vec2 home = card->Rt->AnchoredPosition();
    Drag(WorldOf(card), WorldOf(card) + Engine::Vec2{-900, 330});
    EXPECT_TRUE(_harness.Sent.empty());
    _app.RunFor(0.5);
    EXPECT_EQ(card->Rt->ParentRect(), _table->Widgets().PlayerHandControl().CardsRootOrSelf());
    EXPECT_NEAR(card->Rt->AnchoredPosition().X, home.X, 0.5f);
    EXPECT_NEAR(card->Rt->AnchoredPosition().Y, home.Y, 0.5f);

    Drag(WorldOf(card), DiscardPileWorld());
    ASSERT_EQ(SentTriggers(), (std::vector<StateTrigger>{StateTrigger::Discard}));
    EXPECT_EQ(std::any_cast<Card>(_harness.Sent[0].Parameter), *card->Card);
}

TEST_F(TableInput, NoDragOutsideThePlayersTurnOrWhileBusy) {
    struct Case {
        const char* Name;
        std::optional<StateNames> State;
        bool Busy;
    };
    const Case cases[] = {{"opponent's turn", StateNames::WaitForOpponent, false},
                          {"player's turn, an action animating", StateNames::WaitForPlayer, true},
                          {"no state", std::nullopt, false}};
    CardItem* upcard = _table->Widgets().DiscardPile().Peek();
    const Engine::Vec2 home = WorldOf(upcard);
    for (const Case& c : cases) {
        _harness.State = c.State;
        _harness.Context.Busy = c.Busy;
        Drag(home, _table->Widgets().PlayerHandDropArea().Position());
        EXPECT_TRUE(_harness.Sent.empty()) << c.Name;
        EXPECT_NEAR(WorldOf(upcard).X, home.X, 0.5f) << c.Name;
        EXPECT_EQ(upcard->Rt->ParentRect(), _table->Widgets().DiscardPile().CardsRootOrSelf()) << c.Name;
    }
}

TEST_F(TableInput, HiddenControlsAndTheHighlightTakeNoWrongTaps) {
    // The discard-pile highlight is hidden: a tap reaches the upcard beneath.
    Tap(DiscardPileWorld());
    ASSERT_EQ(SentTriggers(), (std::vector<StateTrigger>{StateTrigger::TakeDiscard}));
    // Shown, it takes the tap and confirms the discard instead.
    _table->Widgets().DiscardPileHighlight().Show();
    _app.RunFor(0.3);
    Tap(DiscardPileWorld());
    EXPECT_EQ(SentTriggers().back(), StateTrigger::ConfirmDiscard);
    // Empty felt sends nothing.
    const std::size_t before = _harness.Sent.size();
    Tap({-500, 60});
    EXPECT_EQ(_harness.Sent.size(), before);
}

} // namespace
} // namespace CorvaneLab::TableTest
