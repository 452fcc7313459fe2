#include "table_fixture.h"

#include "table/DeadwoodCounterControl.h"
#include "table/DiscardPile.h"
#include "table/OpponentHandControl.h"
#include "table/PlayerHandControl.h"
#include "table/StockPile.h"

namespace CorvaneLab::TableTest {
namespace {

// The parameter is the dealer's index: 0 for the player, 1 for the opponent.
class RoundStartOnTable : public TableFixture, public ::testing::WithParamInterface<int> {};

TEST_P(RoundStartOnTable, DealsBothHandsTurnsTheUpcardAndShowsTheCounterOnTime) {
    const int dealer = GetParam();
    Deal(dealer);
    const double start = Now();
    Engine::Sequence s = _table->AnimateRoundStart();
    const bool playerDeals = dealer == 0;
    EXPECT_NEAR(s.Duration(), playerDeals ? 2.6 : 2.55, 1e-6);

    // Half-way through the deal some cards are still in flight, none of them lost.
    _app.RunUntil([&] { return _table->Widgets().PlayerDeadwood().IsShown(); }, 5);
    EXPECT_NEAR(Now() - start, playerDeals ? 2.40 : 2.35, 2.5 * Step);
    _app.RunUntil([&s] { return !s.IsActive(); }, 5);
    EXPECT_NEAR(Now() - start, playerDeals ? 2.60 : 2.55, 2.5 * Step);

    ASSERT_EQ(_table->Widgets().PlayerHandControl().Cards.size(), 10u);
    ASSERT_EQ(_table->Widgets().OpponentHandControl().Cards.size(), 10u);
    for (CardItem* item : _table->Widgets().PlayerHandControl().Cards) {
        EXPECT_TRUE(item->FaceUp);
        EXPECT_TRUE(item->GetObject()->ActiveSelf());
        EXPECT_EQ(item->Location, CardLocations::Player);
    }
    for (CardItem* item : _table->Widgets().OpponentHandControl().Cards) EXPECT_FALSE(item->FaceUp);
    // The stock holds exactly the item of its top card; the upcard lies face up on the discard pile.
    ASSERT_EQ(_table->Widgets().StockPile().Cards.size(), 1u);
    EXPECT_EQ(_table->Widgets().StockPile().Cards[0]->Card, _harness.Context.StockPile().back());
    ASSERT_EQ(_table->Widgets().DiscardPile().Cards.size(), 1u);
    EXPECT_TRUE(_table->Widgets().DiscardPile().Cards[0]->FaceUp);
    EXPECT_EQ(_table->Widgets().DiscardPile().Cards[0]->Card, C(CardSuit::Hearts, 8));
    EXPECT_EQ(_table->Widgets().PlayerDeadwood().ShownValue(), std::optional<int>(16));
}

INSTANTIATE_TEST_SUITE_P(Dealer, RoundStartOnTable, ::testing::Values(0, 1),
                         [](const auto& info) { return info.param == 0 ? "PlayerDeals" : "OpponentDeals"; });

TEST_F(TableFixture, FinalArrangementGroupsMeldsInTheirColours) {
    DealAndAnimate();
    auto* hand = &_table->Widgets().PlayerHandControl();
    // Layout order: run 5-7 hearts, set of nines, then the deadwood; x grows along it with gaps
    // between groups, and meld cards carry their meld's index.
    std::vector<CardItem*> items;
    for (const Meld& meld : _harness.Context.PlayerHand().Melds)
        for (const Card& card : meld.Cards) items.push_back(hand->GetCard(card));
    for (const Card& card : _harness.Context.PlayerHand().Deadwood) items.push_back(hand->GetCard(card));
    ASSERT_EQ(items.size(), 10u);
    for (std::size_t i = 1; i < items.size(); ++i)
        EXPECT_LT(items[i - 1]->Rt->AnchoredPosition().X, items[i]->Rt->AnchoredPosition().X) << i;
    const float meldStep = items[1]->Rt->AnchoredPosition().X - items[0]->Rt->AnchoredPosition().X;
    const float groupStep = items[3]->Rt->AnchoredPosition().X - items[2]->Rt->AnchoredPosition().X;
    EXPECT_GT(groupStep, meldStep);
    EXPECT_EQ(items[0]->ComboIndex, std::optional<int>(0));
    EXPECT_EQ(items[4]->ComboIndex, std::optional<int>(1));
    EXPECT_FALSE(items[8]->ComboIndex.has_value());
    EXPECT_TRUE(items[0]->Highlight->GetObject()->ActiveSelf());
    EXPECT_EQ(items[0]->Face->GetColor(), _table->Data().GetCombinationColor(0).OverlayColor);
}

} // namespace
} // namespace CorvaneLab::TableTest
