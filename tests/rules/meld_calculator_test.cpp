/*
 * Checks the meld search: which runs and sets some cards can form, which disjoint choice of them
 * covers the most points, and which single discard leaves the least deadwood. Small helpers turn
 * texts such as 7H into cards and melds. Many expectations fix the order of the results as well as
 * their content, because candidate order and tie-breaks decide which of several equal answers is
 * returned. The closing tests cover faulty cards and the value of a chain of melds.
 */
#include <gtest/gtest.h>

#include "rules/MeldCalculator.h"
#include "rules/Run.h"
#include "rules/Set.h"

namespace CorvaneLab {
namespace {

Card C(const char* text) {
    // "7H", "10S", "AC", "KD"
    std::string t(text);
    // The suit is the last character and the rest is the rank, so 10S splits into 10 and S. The
    // text must not be empty, and a rank that is neither a letter handled below nor a number makes
    // std::stoi throw.
    const char s = t.back();
    t.pop_back();
    CardType rank;
    if (t == "A") rank = CardType::Ace;
    else if (t == "J") rank = CardType::Jack;
    else if (t == "Q") rank = CardType::Queen;
    else if (t == "K") rank = CardType::King;
    else rank = static_cast<CardType>(std::stoi(t));
    // A suit letter other than D, C or H is taken as Spades, not rejected.
    const CardSuit suit = s == 'D' ? CardSuit::Diamonds : s == 'C' ? CardSuit::Clubs : s == 'H' ? CardSuit::Hearts
                                                                                                 : CardSuit::Spades;
    return Card(suit, rank);
}

std::vector<Card> Cards(std::initializer_list<const char*> texts) {
    std::vector<Card> cards;
    for (const char* t : texts) cards.push_back(C(t));
    return cards;
}

Meld R(std::vector<Card> cards) { return Run(std::move(cards)); }
Meld St(std::vector<Card> cards) { return Set(std::move(cards)); }

class MeldCalculatorTest : public ::testing::Test {
protected:
    MeldCalculator calculator;
};

TEST_F(MeldCalculatorTest, WorkedExampleListsTheSetFirstAndTheRunSecond) {
    const auto cards = Cards({"7D", "7H", "4S", "5S", "6S", "7S"});
    EXPECT_EQ(calculator.GetAllPossibleMelds(cards, 3),
              (std::vector<Meld>{R(Cards({"4S", "5S", "6S"})), R(Cards({"5S", "6S", "7S"})),
                                 R(Cards({"4S", "5S", "6S", "7S"})), St(Cards({"7D", "7H", "7S"}))}));
    // Starts with a card that is not in the hand, to show that the call replaces the caller's list
    // and does not append to it.
    std::vector<Card> deadwood = {C("KC")};
    // The set is worth 21 and 4♠5♠6♠ is worth 15, together 36 with no card left over. The longer
    // run from 4♠ to 7♠ takes the 7♠ from the set and is worth just 22.
    const auto melds = calculator.FindOptimalMelds(cards, deadwood, 3);
    EXPECT_EQ(melds, (std::vector<Meld>{St(Cards({"7D", "7H", "7S"})), R(Cards({"4S", "5S", "6S"}))}));
    EXPECT_TRUE(deadwood.empty());
}

TEST_F(MeldCalculatorTest, CandidateOrder) {
    // Runs by end card, shortest first; sets by first appearance of the rank, whole group then subsets.
    EXPECT_EQ(calculator.GetAllPossibleMelds(Cards({"7H", "5H", "3H", "6H", "4H"}), 3),
              (std::vector<Meld>{R(Cards({"3H", "4H", "5H"})), R(Cards({"4H", "5H", "6H"})),
                                 R(Cards({"3H", "4H", "5H", "6H"})), R(Cards({"5H", "6H", "7H"})),
                                 R(Cards({"4H", "5H", "6H", "7H"})), R(Cards({"3H", "4H", "5H", "6H", "7H"}))}));
    // The twos appear first, so their group leads. After the whole group come the subsets that
    // leave out its first, second, third and fourth card; the three nines give one set.
    EXPECT_EQ(calculator.GetAllPossibleMelds(Cards({"2S", "9C", "2D", "9H", "2H", "9S", "2C"}), 3),
              (std::vector<Meld>{St(Cards({"2S", "2D", "2H", "2C"})), St(Cards({"2D", "2H", "2C"})),
                                 St(Cards({"2S", "2H", "2C"})), St(Cards({"2S", "2D", "2C"})),
                                 St(Cards({"2S", "2D", "2H"})), St(Cards({"9C", "9H", "9S"}))}));
    // Minimum 2: pairs and two-card runs, no two-card subsets of a four-card group.
    EXPECT_EQ(calculator.GetAllPossibleMelds(Cards({"QD", "KD", "8C", "8S"}), 2),
              (std::vector<Meld>{R(Cards({"QD", "KD"})), St(Cards({"8C", "8S"}))}));
    // The most candidates there can be: a whole deck in pairs and longer.
    std::vector<Card> deck;
    for (int suit = 1; suit <= 4; ++suit)
        for (int rank = 1; rank <= 13; ++rank) deck.emplace_back(static_cast<CardSuit>(suit), static_cast<CardType>(rank));
    // A suit of 13 cards has 13 * 12 / 2 = 78 runs of two or more, and a rank gives the four-card
    // set plus four subsets of three, so there are 312 + 65 = 377 candidates.
    EXPECT_EQ(calculator.GetAllPossibleMelds(deck, 2).size(), 4u * 78 + 13 * 5);
    // Runs come in suit order Diamonds, Clubs, Hearts, Spades.
    EXPECT_EQ(calculator.GetAllPossibleMelds(Cards({"AS", "2S", "3S", "JD", "QD", "KD"}), 3),
              (std::vector<Meld>{R(Cards({"JD", "QD", "KD"})), R(Cards({"AS", "2S", "3S"}))}));
}

TEST_F(MeldCalculatorTest, BestSplits) {
    // The expected melds are in the order returned, last meld of the chain first. In the case with
    // four kings, the set of three and the run are worth 30 + 30 = 60, against 40 for all four
    // kings.
    const struct {
        const char* name;
        std::vector<Card> cards;
        std::vector<Meld> melds;
        std::vector<Card> deadwood;
    } cases[] = {
        {"no cards", {}, {}, {}},
        {"no melds", Cards({"KC", "2D", "9H"}), {}, Cards({"KC", "2D", "9H"})},
        {"five-card run", Cards({"3H", "4H", "5H", "6H", "7H"}), {R(Cards({"3H", "4H", "5H", "6H", "7H"}))}, {}},
        {"run plus three kings beat four kings", Cards({"KS", "KD", "KC", "KH", "QS", "JS"}),
         {St(Cards({"KD", "KC", "KH"})), R(Cards({"JS", "QS", "KS"}))}, {}},
        {"no wrap from king to ace", Cards({"AC", "2C", "3C", "KC", "QC"}), {R(Cards({"AC", "2C", "3C"}))},
         Cards({"KC", "QC"})},
        {"king-ace-two is no run", Cards({"KC", "AC", "2C"}), {}, Cards({"KC", "AC", "2C"})},
        // Equal value 21: the chain ending in the longer meld wins over the one found first.
        {"longer last meld wins a tie", Cards({"7D", "7C", "7H", "AS", "2S", "3S", "4S", "5S", "6S"}),
         {R(Cards({"AS", "2S", "3S", "4S", "5S", "6S"})), St(Cards({"7D", "7C", "7H"}))}, {}},
        {"deadwood keeps the input order", Cards({"QH", "8D", "8C", "2S", "8H", "JC"}),
         {St(Cards({"8D", "8C", "8H"}))}, Cards({"QH", "2S", "JC"})},
    };
    for (const auto& c : cases) {
        std::vector<Card> deadwood;
        EXPECT_EQ(calculator.FindOptimalMelds(c.cards, deadwood, 3), c.melds) << c.name;
        EXPECT_EQ(deadwood, c.deadwood) << c.name;
    }
}

TEST_F(MeldCalculatorTest, CardOrderChangesOnlyTheListing) {
    std::vector<Card> a, b;
    const auto first = calculator.FindOptimalMelds(Cards({"9D", "9S", "9C", "5H", "6H", "7H", "KD"}), a, 3);
    const auto second = calculator.FindOptimalMelds(Cards({"7H", "KD", "9C", "6H", "9S", "5H", "9D"}), b, 3);
    EXPECT_EQ(first, (std::vector<Meld>{St(Cards({"9D", "9S", "9C"})), R(Cards({"5H", "6H", "7H"}))}));
    // The set lists its nines as they came in, 9♣ 9♠ 9♦ this time, while the run is sorted by
    // rank.
    EXPECT_EQ(second, (std::vector<Meld>{St(Cards({"9C", "9S", "9D"})), R(Cards({"5H", "6H", "7H"}))}));
    EXPECT_EQ(a, b);
}

TEST_F(MeldCalculatorTest, CardInfoOverloadUsesTheHeldCards) {
    std::vector<CardInfo> infos;
    for (Card c : Cards({"4D", "4C", "4S", "JH"})) infos.emplace_back(c, CardLocations::Stock);
    std::vector<Card> deadwood;
    EXPECT_EQ(calculator.FindOptimalMelds(infos, deadwood), (std::vector<Meld>{St(Cards({"4D", "4C", "4S"}))}));
    EXPECT_EQ(deadwood, Cards({"JH"}));
}

TEST_F(MeldCalculatorTest, FitIntoMeld) {
    const struct {
        Meld meld;
        const char* card;
        bool fits;
        std::vector<Card> after;
    } cases[] = {
        {R(Cards({"5H", "6H", "7H"})), "8H", true, Cards({"5H", "6H", "7H", "8H"})},
        {R(Cards({"5H", "6H", "7H"})), "4H", true, Cards({"4H", "5H", "6H", "7H"})},
        {R(Cards({"5H", "6H", "7H"})), "9H", false, Cards({"5H", "6H", "7H"})},
        {R(Cards({"5H", "6H", "7H"})), "7C", false, Cards({"5H", "6H", "7H"})},
        {R(Cards({"QS", "KS", "JS"})), "AS", false, Cards({"QS", "KS", "JS"})},
        {St(Cards({"7D", "7H", "7S"})), "7C", true, Cards({"7D", "7H", "7S", "7C"})},
        {St(Cards({"7D", "7H", "7S"})), "8D", false, Cards({"7D", "7H", "7S"})},
        // Two cards plus one are three consecutive, but two consecutive cards alone are no run.
        {R(Cards({"5H"})), "6H", false, Cards({"5H"})},
        {St({}), "6H", false, {}},
    };
    for (const auto& c : cases) {
        // Works on a copy, as a successful fit changes the meld. A run takes the card in rank
        // order, so 4♥ goes to the front, and a set takes it at the end; a refused card must leave
        // even the unsorted Q♠K♠J♠ as it was.
        Meld meld = c.meld;
        EXPECT_EQ(MeldCalculator::TryFitIntoMeld(meld, C(c.card)), c.fits) << c.meld << " + " << c.card;
        EXPECT_EQ(meld.Cards, c.after) << c.meld << " + " << c.card;
        EXPECT_EQ(meld.Type(), c.meld.Type());
    }
}

TEST_F(MeldCalculatorTest, LeastDeadwoodAfterOneDiscard) {
    // Gin after discarding K♣; the earlier of two equal discards wins.
    auto cards = Cards({"3D", "4D", "5D", "9S", "9H", "9C", "JH", "QH", "KH", "KC", "2C"});
    // The melds take nine cards and leave K♣ and 2♣, so dropping the king leaves 2 and dropping
    // the two leaves 10.
    EXPECT_EQ(calculator.MinimumDeadwoodAfterDiscard(cards), (DeadwoodValueInfo{2, C("KC")}));
    cards = Cards({"3D", "4D", "5D", "9S", "9H", "9C", "JH", "QH", "KH", "QC", "KC"});
    EXPECT_EQ(calculator.MinimumDeadwoodAfterDiscard(cards), (DeadwoodValueInfo{10, C("QC")}));
    // The card just taken from the discard pile is never proposed.
    EXPECT_EQ(calculator.MinimumDeadwoodAfterDiscard(cards, C("QC")), (DeadwoodValueInfo{10, C("KC")}));
    // Discarding a melded card can be best: the four-card set gives one card away for free.
    cards = Cards({"8D", "8C", "8H", "8S", "AS", "2S", "3S", "4H", "5H", "6H", "KC"});
    EXPECT_EQ(calculator.MinimumDeadwoodAfterDiscard(cards), (DeadwoodValueInfo{0, C("KC")}));
    // With K♣ barred it stays as 10 points of deadwood. Giving up one of the eights costs nothing,
    // since the other three still form a set, and 8♦ is the first of the four.
    EXPECT_EQ(calculator.MinimumDeadwoodAfterDiscard(cards, C("KC")), (DeadwoodValueInfo{10, C("8D")}));
    EXPECT_EQ(calculator.GetDeadwoodValue(cards), 10);
    // Nothing to try.
    EXPECT_EQ(calculator.MinimumDeadwoodAfterDiscard(Cards({"KC"}), C("KC")).Value, INT32_MAX);
}

TEST_F(MeldCalculatorTest, UndefinedOrRepeatedCardsAreProgrammingFaults) {
    std::vector<Card> deadwood;
    try {
        // One undefined rank is enough to refuse the whole hand. The exact message is compared,
        // which EXPECT_THROW would not do.
        calculator.FindOptimalMelds({C("3D"), Card(CardSuit::Hearts, static_cast<CardType>(0))}, deadwood, 3);
        ADD_FAILURE();
    } catch (const std::logic_error& e) {
        EXPECT_STREQ(e.what(), "Card 0 not defined");
    }
    EXPECT_THROW(calculator.FindOptimalMelds({Card(CardSuit::None, CardType::Five)}, deadwood, 3), std::logic_error);
    EXPECT_THROW(calculator.MinimumDeadwoodAfterDiscard(Cards({"3D", "4D", "3D"})), std::logic_error);
}

TEST_F(MeldCalculatorTest, ChainValueAddsTheParent) {
    auto first = std::make_shared<const MeldCalculator::MeldNode>(R(Cards({"4S", "5S", "6S"})), nullptr);
    const MeldCalculator::MeldNode second(St(Cards({"KD", "KC", "KH"})), first);
    // 4 + 5 + 6 = 15 has no parent to add to it; the three kings bring 30 more, which gives 45 for
    // the chain.
    EXPECT_EQ(first->Value, 15);
    EXPECT_EQ(second.Value, 45);
}

} // namespace
} // namespace CorvaneLab
