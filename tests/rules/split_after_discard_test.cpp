// A discard keeps the hand's split when that is exactly what a fresh search gives, and only then.
#include <gtest/gtest.h>

#include <vector>

#include "engine/platform/Random.h"
#include "rules/game_fixture.h"

namespace CorvaneLab {
namespace {

using GameTest::C;
using GameTest::Table;

// The split a fresh search gives for the hand's cards (melds, their order and the deadwood order).
void ExpectFreshSplit(const Table& table, const Hand& hand, const char* what) {
    Hand fresh;
    fresh.CardInfos = hand.CardInfos;
    MeldCalculator calculator;
    GameContext context;
    GameManager manager(calculator, nullptr, context, table.Settings);
    manager.ProcessHand(fresh);
    EXPECT_EQ(hand.Melds, fresh.Melds) << what;
    EXPECT_EQ(hand.Deadwood, fresh.Deadwood) << what;
}

// Whole rounds of draws and discards in both sort orders; the discard is mostly a deadwood card
// (the case that keeps the split) and sometimes a melded one.
TEST(SplitAfterDiscard, EveryDiscardLeavesTheSplitAFreshSearchGives) {
    Engine::Random::UseThreadLocal(5);
    int kept = 0;
    for (CardSortOrder order : {CardSortOrder::Value, CardSortOrder::Suit}) {
        Table table;
        table.Settings.CardSortOrder = order;
        for (int round = 0; round < 150; ++round) {
            Engine::Random::Shared().Seed(static_cast<std::uint64_t>(round));
            table.Manager.StartRandomRound();
            GameSave& save = table.Save();
            for (int turn = 0; save.StockPile.size() > 2; ++turn) {
                save.CurrentPlayerIndex = turn % 2;
                Hand& hand = save.Hands[static_cast<std::size_t>(save.CurrentPlayerIndex)];
                table.Manager.TakeFromStock();
                const bool fromDeadwood = !hand.Deadwood.empty() && Engine::Random::Shared().Range(0, 5) != 0;
                const std::vector<Card>& from = fromDeadwood ? hand.Deadwood : hand.GetCards();
                const Card card = from[static_cast<std::size_t>(Engine::Random::Shared().Range(0, static_cast<int>(from.size())))];
                kept += fromDeadwood ? 1 : 0;
                table.Manager.Discard(card);
                ExpectFreshSplit(table, hand, "after a discard");
                if (::testing::Test::HasFailure()) return;
            }
        }
    }
    EXPECT_GT(kept, 1000);
    Engine::Random::UseThreadLocal(0);
}

// A hand changed behind the rules engine's back (here: its cards reordered, which reorders the sets
// of the split) is searched again, not trusted.
TEST(SplitAfterDiscard, AHandChangedSinceItsSplitIsSearchedAgain) {
    Table table;
    table.Deal("7C 7D 7H 5S 5H 5D 5C 8C 9C KD QS", "2C 3C 4C 6D 8D 9D 10D JD AH 2H", "3H 4H", "", 0);
    Hand& hand = table.Save().Hands[0];
    ASSERT_TRUE(hand.IsCardInDeadwood(C("KD")));
    std::swap(hand.CardInfos[0], hand.CardInfos[6]);
    std::swap(hand.CardInfos[1], hand.CardInfos[5]);
    table.Manager.Discard(C("KD"));
    ExpectFreshSplit(table, hand, "after reordering");

    // Melds edited by hand (a card moved to the deadwood) are not kept either.
    table.Manager.TakeFromStock();
    ASSERT_FALSE(hand.Melds.empty());
    hand.Deadwood.push_back(hand.Melds.front().Cards.back());
    hand.Melds.front().Cards.pop_back();
    table.Manager.Discard(hand.Deadwood.front());
    ExpectFreshSplit(table, hand, "after editing the melds");
}

} // namespace
} // namespace CorvaneLab
