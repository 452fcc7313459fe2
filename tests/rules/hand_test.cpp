/*
 * Checks how a hand keeps its cards, with their sources, beside a split into melds and deadwood
 * that callers hand in through SetMelds. Pop has to keep both sides in step, Reset drops the split
 * alone, and storage writes the cards without the split. The fixture builds the same six-card hand
 * afresh for each test.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "rules/Hand.h"
#include "rules/Run.h"
#include "rules/Set.h"

namespace CorvaneLab {
namespace {

const Card H5(CardSuit::Hearts, CardType::Five), H6(CardSuit::Hearts, CardType::Six),
    H7(CardSuit::Hearts, CardType::Seven), D7(CardSuit::Diamonds, CardType::Seven),
    S7(CardSuit::Spades, CardType::Seven), C3(CardSuit::Clubs, CardType::Three), DK(CardSuit::Diamonds, CardType::King);

// A hand with a computed split: run 5♥6♥7♥, deadwood 3♣ 7♦ K♦.
class HandTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The push order is neither by suit nor by rank, so the GetCards checks can tell kept
        // order from sorted order.
        for (Card c : {H5, D7, H6, C3, H7, DK}) hand.Push(c, CardLocations::Stock);
        hand.SetMelds({CorvaneLab::Run({H5, H6, H7})}, {C3, D7, DK});
    }
    Hand hand;
};

TEST_F(HandTest, PopOfAMeldedCardShortensTheMeldAndLeavesTheDeadwood) {
    hand.Pop(H6);
    EXPECT_EQ(hand.GetCards(), (std::vector<Card>{H5, D7, C3, H7, DK}));
    ASSERT_EQ(hand.Melds.size(), 1u);
    // Pop does not work out a new split: 5♥7♥ stays as a meld although it is no longer
    // consecutive.
    EXPECT_EQ(hand.Melds[0].Cards, (std::vector<Card>{H5, H7}));
    EXPECT_EQ(hand.Deadwood, (std::vector<Card>{C3, D7, DK}));
}

TEST_F(HandTest, PopOfADeadwoodCardLeavesTheMelds) {
    hand.Pop(D7);
    EXPECT_EQ(hand.Deadwood, (std::vector<Card>{C3, DK}));
    EXPECT_EQ(hand.Melds[0].Cards.size(), 3u);
    EXPECT_EQ(hand.GetCards().size(), 5u);
}

TEST_F(HandTest, PopOfACardNotInTheHandChangesNothing) {
    const auto cards = hand.CardInfos;
    hand.Pop(S7);
    EXPECT_EQ(hand.CardInfos, cards);
    EXPECT_EQ(hand.Deadwood.size(), 3u);
    EXPECT_EQ(hand.Melds[0].Cards.size(), 3u);
}

TEST_F(HandTest, DeadwoodValueAndQueries) {
    EXPECT_EQ(hand.GetDeadwoodValue(), 3 + 7 + 10);
    EXPECT_TRUE(hand.IsCardInDeadwood(DK));
    EXPECT_FALSE(hand.IsCardInDeadwood(H5));
    hand.SetMelds({CorvaneLab::Run({H5, H6, H7})}, {C3, DK});
    // 7♦ is still held but no longer listed as deadwood, so the value follows the list: 3 + 10.
    EXPECT_EQ(hand.GetDeadwoodValue(), 13);
    hand.SetMelds({CorvaneLab::Run({H5, H6, H7}), CorvaneLab::Set({D7, S7, H7})}, {});
    EXPECT_EQ(hand.GetDeadwoodValue(), 0);
    ASSERT_TRUE(hand.GetLastCard().has_value());
    EXPECT_EQ(hand.GetLastCard()->Card, DK);
    EXPECT_FALSE(Hand().GetLastCard().has_value());
}

TEST_F(HandTest, ResetKeepsTheCards) {
    hand.Reset();
    EXPECT_TRUE(hand.Melds.empty());
    EXPECT_TRUE(hand.Deadwood.empty());
    EXPECT_EQ(hand.GetCards(), (std::vector<Card>{H5, D7, H6, C3, H7, DK}));
}

TEST_F(HandTest, OnlyTheCardsAreStored) {
    hand.CardInfos.back().Source = CardLocations::Discard;
    const nlohmann::ordered_json json = hand;
    // Suit, rank and source are stored as numbers, here Hearts 3, Five 5 and Stock 1, so
    // renumbering those enums would change what stored hands mean.
    EXPECT_EQ(json.dump().substr(0, 61), R"({"CardInfos":[{"Card":{"CardSuit":3,"CardType":5},"Source":1})");
    EXPECT_EQ(json.size(), 1u);
    const Hand loaded = json.get<Hand>();
    EXPECT_EQ(loaded.CardInfos, hand.CardInfos);
    EXPECT_TRUE(loaded.Melds.empty());
    EXPECT_TRUE(loaded.Deadwood.empty());

    // A damaged record names the member at fault, for the storage layer's warning.
    const auto damaged = nlohmann::ordered_json::parse(R"({"CardInfos":[{"Card":{"CardSuit":"3","CardType":5}}]})");
    try {
        damaged.get<Hand>();
        ADD_FAILURE() << "no error";
    } catch (const std::exception& e) {
        // The quoted "3" is the fault, and the message must lead to it from the outer member
        // through the index to the inner one.
        EXPECT_NE(std::string(e.what()).find("CardInfos: [0]: Card: CardSuit"), std::string::npos) << e.what();
    }
}

} // namespace
} // namespace CorvaneLab
