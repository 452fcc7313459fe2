/*
 * Checks the fast meld calculator against a literal search that serves as the reference.
 * Fixed-seed generators produce the same hands on each run, and both sides get the same cards,
 * minimum meld size and, where it applies, skipped card. The first test tallies mismatches and
 * carries on for a while, while the other two stop at the first difference. Failure messages print
 * the hand, so a case can be rebuilt by hand.
 */
#include <gtest/gtest.h>

#include "rules/MeldCalculator.h"
#include "rules/meld_hands.h"
#include "rules/meld_oracle.h"

namespace CorvaneLab {
namespace {

std::string Describe(const std::vector<Card>& cards) {
    std::string text;
    for (const auto& card : cards) text += card.ToString() + " ";
    return text;
}

// The fast search against the literal one on random 10- and 11-card hands, half of them meld-rich.
TEST(MeldOracleTest, FastSearchMatchesLiteralSearch) {
    MeldCalculator calculator;
    std::mt19937_64 rng(20261223);
    int mismatches = 0;
    // Stops after five mismatches, so a broken search reports a few hands rather than thousands.
    for (std::uint64_t i = 0; i < 16000 && mismatches < 5; ++i) {
        const int size = i % 4 < 2 ? 10 : 11;
        // Four hands in a row share one index: i = 4 to 7 all pass 1, the first two with 10 cards
        // and the last two with 11, so both sizes meet the same indexes.
        const auto cards = TestHands::Mixed(rng, size, i / 4);
        std::vector<Card> fastDeadwood, slowDeadwood;
        const auto fast = calculator.FindOptimalMelds(cards, fastDeadwood, 3);
        const auto slow = Oracle::FindOptimalMelds(cards, slowDeadwood, 3);
        const int fastValue = calculator.GetDeadwoodValue(cards);
        // Deadwood vectors are compared element by element, so the same cards in another order
        // count as a mismatch.
        if (fast != slow || fastDeadwood != slowDeadwood || fastValue != Oracle::CardsValue(slowDeadwood)) {
            ADD_FAILURE() << "hand " << Describe(cards);
            ++mismatches;
        }
    }
}

TEST(MeldOracleTest, CandidateListsMatchForEveryMinimumSize) {
    MeldCalculator calculator;
    std::mt19937_64 rng(7);
    for (int i = 0; i < 2000; ++i) {
        const auto cards = TestHands::Mixed(rng, 11, i);
        for (int minSize : {2, 3, 4}) {
            ASSERT_EQ(calculator.GetAllPossibleMelds(cards, minSize), Oracle::GetAllPossibleMelds(cards, minSize))
                << Describe(cards) << " min " << minSize;
        }
        // Size 2 is only used for candidates, but the search must still agree.
        if (i % 5 != 0) continue;
        std::vector<Card> a, b;
        ASSERT_EQ(calculator.FindOptimalMelds(cards, a, 2), Oracle::FindOptimalMelds(cards, b, 2)) << Describe(cards);
        ASSERT_EQ(a, b);
    }
}

TEST(MeldOracleTest, LeastDeadwoodAfterDiscardMatchesOneSearchPerCard) {
    MeldCalculator calculator;
    std::mt19937_64 rng(99);
    for (int i = 0; i < 2000; ++i) {
        const auto cards = TestHands::Mixed(rng, 11, i);
        // As in play: sometimes the last card was just taken from the discard pile.
        std::optional<Card> skip;
        if (i % 3 == 0) skip = cards.back();
        // Overrides the choice above when both apply: i = 42 first picks the last card, then
        // cards[9].
        if (i % 7 == 0) skip = cards[i % 11];
        const auto fast = calculator.MinimumDeadwoodAfterDiscard(cards, skip);
        const auto slow = Oracle::MinimumDeadwoodAfterDiscard(cards, skip);
        ASSERT_EQ(fast, slow) << Describe(cards) << " fast " << fast.Value << " " << fast.CardToBeDiscarded
                              << " slow " << slow.Value << " " << slow.CardToBeDiscarded;
    }
}

} // namespace
} // namespace CorvaneLab
