// The mask form of the meld search against the meld calculator, and the layoff count.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <vector>

#include "ai/HandMasks.h"
#include "rules/MeldCalculator.h"

namespace CorvaneLab {
namespace {

using HandMasks::Mask;

Mask MaskOf(const std::vector<Card>& cards) {
    Mask mask = 0;
    for (const Card& card : cards) mask |= Mask{1} << MeldCalculator::CardBit(card);
    return mask;
}

Card C(CardSuit suit, int rank) { return Card(suit, static_cast<CardType>(rank)); }

// Random hands of ten and eleven cards, many of them rich in melds (cards drawn from few suits and
// ranks), must give the calculator's deadwood and best discard.
TEST(HandMasksTest, DeadwoodAndBestDiscardAgreeWithTheMeldCalculator) {
    MeldCalculator calculator;
    std::mt19937 random(7);
    std::vector<Card> deck;
    for (int suit = 1; suit <= 4; ++suit)
        for (int rank = 1; rank <= 13; ++rank) deck.push_back(C(static_cast<CardSuit>(suit), rank));
    for (int i = 0; i < 3000; ++i) {
        std::vector<Card> pool = deck;
        if (i % 2 == 0) {
            // Few ranks in few suits: sets and runs overlap.
            const int low = static_cast<int>(random() % 7) + 1;
            std::erase_if(pool, [&](const Card& c) {
                return static_cast<int>(c.CardType) < low || static_cast<int>(c.CardType) > low + 6 ||
                       c.CardSuit == CardSuit::Spades;
            });
        }
        std::shuffle(pool.begin(), pool.end(), random);
        const std::vector<Card> hand(pool.begin(), pool.begin() + 10 + i % 2);
        ASSERT_EQ(HandMasks::Deadwood(MaskOf(hand)), calculator.GetDeadwoodValue(hand)) << i;
        const HandMasks::Split split = HandMasks::BestSplit(MaskOf(hand));
        ASSERT_EQ(split.Deadwood, calculator.GetDeadwoodValue(hand)) << i;
        Mask melds = 0;
        for (int m = 0; m < split.MeldCount; ++m) melds |= split.Melds[static_cast<std::size_t>(m)];
        ASSERT_EQ(melds, split.Melded) << i;
        if (hand.size() == 11) {
            ASSERT_EQ(HandMasks::BestDiscard(MaskOf(hand)).Deadwood, calculator.MinimumDeadwoodAfterDiscard(hand).Value)
                << i;
        }
    }
}

TEST(HandMasksTest, LayoffsExtendRunsAtBothEndsRepeatedlyAndCompleteSets) {
    using S = CardSuit;
    // Knocker: run 4-5-6 of hearts, set of three kings.
    const Mask knocker = MaskOf({C(S::Hearts, 4), C(S::Hearts, 5), C(S::Hearts, 6), C(S::Clubs, 13),
                                 C(S::Spades, 13), C(S::Diamonds, 13), C(S::Clubs, 2), C(S::Spades, 3)});
    const HandMasks::Split split = HandMasks::BestSplit(knocker);
    ASSERT_EQ(split.Deadwood, 5);
    // Defender: 7 and 8 of hearts lay off one after the other, the 3 of hearts below, the last king;
    // the queen and the 9 of spades stay.
    const Mask defender = MaskOf({C(S::Hearts, 7), C(S::Hearts, 8), C(S::Hearts, 3), C(S::Hearts, 13),
                                  C(S::Clubs, 12), C(S::Spades, 9)});
    EXPECT_EQ(HandMasks::DeadwoodAfterLayoff(defender, split), 19);
    // The defender's own melds stay whole: its 7-8-9 of clubs is not broken up for a layoff.
    const Mask melded = MaskOf({C(S::Clubs, 7), C(S::Clubs, 8), C(S::Clubs, 9), C(S::Hearts, 1)});
    EXPECT_EQ(HandMasks::DeadwoodAfterLayoff(melded, split), 1);
}

} // namespace
} // namespace CorvaneLab
