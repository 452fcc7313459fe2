/*
 * Tests the scripted deal type: its warnings about bad cards, its filling of the gaps in a partial
 * deal, its random deal and its JSON form. Deals are checked by size and by the number of distinct
 * cards, because 10 + 10 + 31 + 1 places holding 52 different cards means that none is repeated.
 * Tests that generate cards seed the shared random generator first, so their deals repeat from run
 * to run.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <set>

#include <nlohmann/json.hpp>

#include "engine/platform/LogCapture.h"
#include "engine/platform/Random.h"
#include "rules/PredefinedCardSet.h"

namespace CorvaneLab {
namespace {

const Card C7(CardSuit::Clubs, CardType::Seven), HA(CardSuit::Hearts, CardType::Ace),
    SK(CardSuit::Spades, CardType::King), D2(CardSuit::Diamonds, CardType::Two);

// Collapses the deal into suit and type pairs, so a repeated card lowers the count. Callers
// compare the result with 52.
std::set<std::pair<int, int>> Distinct(const PredefinedCardSet& set) {
    std::set<std::pair<int, int>> cards;
    auto add = [&](const Card& c) { cards.insert({static_cast<int>(c.CardSuit), static_cast<int>(c.CardType)}); };
    for (const auto& c : set.PlayerCards) add(c);
    for (const auto& c : set.OpponentCards) add(c);
    for (const auto& c : set.StockPile) add(c);
    // An upcard with no suit means none was given, so it must not count as a card.
    if (set.DiscardCard.CardSuit != CardSuit::None) add(set.DiscardCard);
    return cards;
}

TEST(PredefinedCardSetTest, CheckWarnsAboutMissingSuitsAndRepeatedCards) {
    PredefinedCardSet set;
    set.PlayerCards = {C7, HA};
    set.OpponentCards = {SK, C7};
    {
        // The capture sits in its own block so that it ends before the next one starts, and the
        // counts below cover a single Check call.
        Engine::LogCapture log(false);
        set.Check();
        EXPECT_EQ(log.Count(Engine::LogLevel::Warning), 1u);
        EXPECT_TRUE(log.Contains(Engine::LogLevel::Warning, "Duplicated cards: 7\u2663"));
    }
    // A card given three times is noted three times; a card without a suit is named.
    set.StockPile = {C7, Card(CardSuit::None, CardType::Queen)};
    // Clears the upcard, so the three sevens of clubs come from the two hands and the stock alone.
    set.DiscardCard = Card();
    {
        Engine::LogCapture log(false);
        set.Check();
        EXPECT_TRUE(log.Contains(Engine::LogLevel::Warning, "Card Suit is not specified for the card: Q"));
        EXPECT_TRUE(log.Contains(Engine::LogLevel::Warning, "Duplicated cards: 7\u2663,7\u2663,7\u2663"));
        // One warning for the queen without a suit and one that lists the repeated sevens
        // together. The empty upcard adds none.
        EXPECT_EQ(log.Count(Engine::LogLevel::Warning), 2u);
    }
    // The unspecified upcard is not reported.
    PredefinedCardSet clean;
    clean.PlayerCards = {C7};
    Engine::LogCapture log(false);
    clean.Check();
    EXPECT_EQ(log.Count(), 0u);
}

TEST(PredefinedCardSetTest, ClearKeepsTheUpcard) {
    PredefinedCardSet set;
    set.PlayerCards = {C7};
    set.OpponentCards = {HA};
    set.StockPile = {SK};
    set.DiscardCard = D2;
    set.Clear();
    EXPECT_TRUE(set.PlayerCards.empty() && set.OpponentCards.empty() && set.StockPile.empty());
    // Clear empties the three lists but leaves the upcard, so code that wants a blank set has to
    // reset it separately.
    EXPECT_EQ(set.DiscardCard, D2);
}

TEST(PredefinedCardSetTest, GenerateRemainingFillsAroundTheGivenCards) {
    Engine::Random::SeedShared(5);
    PredefinedCardSet set;
    // Four cards are given, so six must be added to this hand, ten to the opponent and 26 to the
    // five stock cards.
    set.PlayerCards = {C7, HA, SK, D2};
    set.DiscardCard = Card(CardSuit::Hearts, CardType::Nine);
    const std::vector<Card> stock = {Card(CardSuit::Spades, CardType::Two), Card(CardSuit::Spades, CardType::Three),
                                     Card(CardSuit::Spades, CardType::Four), Card(CardSuit::Spades, CardType::Five),
                                     Card(CardSuit::Spades, CardType::Six)};
    set.StockPile = stock;
    set.GenerateRemaining();
    EXPECT_EQ(set.PlayerCards.size(), 10u);
    EXPECT_EQ(set.OpponentCards.size(), 10u);
    // 52 cards less two hands of ten and the upcard leaves 31.
    ASSERT_EQ(set.StockPile.size(), 31u);
    // Given stock cards must keep their places at the front of the list, with the generated ones
    // behind them.
    EXPECT_TRUE(std::equal(stock.begin(), stock.end(), set.StockPile.begin()));
    EXPECT_TRUE(std::equal(set.PlayerCards.begin(), set.PlayerCards.begin() + 4, std::vector<Card>{C7, HA, SK, D2}.begin()));
    EXPECT_EQ(Distinct(set).size(), 52u);
}

TEST(PredefinedCardSetTest, GenerateRandomlyDealsAWholeDeck) {
    Engine::Random::SeedShared(9);
    PredefinedCardSet first;
    first.GenerateRandomly();
    EXPECT_EQ(first.PlayerCards.size(), 10u);
    EXPECT_EQ(first.OpponentCards.size(), 10u);
    EXPECT_EQ(first.StockPile.size(), 31u);
    EXPECT_NE(first.DiscardCard.CardSuit, CardSuit::None);
    EXPECT_EQ(Distinct(first).size(), 52u);
    // The generator is not seeded again, so the second deal continues its sequence and must
    // differ. Seeding inside GenerateRandomly would make both deals equal.
    PredefinedCardSet second;
    second.GenerateRandomly();
    EXPECT_NE(first, second);
}

TEST(PredefinedCardSetTest, DeckOrderIsClubsDiamondsHeartsSpades) {
    const auto deck = PredefinedCardSet::CreateDeck();
    ASSERT_EQ(deck.size(), 52u);
    EXPECT_EQ(deck.front(), Card(CardSuit::Clubs, CardType::Ace));
    // Thirteen clubs fill indexes 0 to 12, so the next suit starts at 13.
    EXPECT_EQ(deck[13], Card(CardSuit::Diamonds, CardType::Ace));
    EXPECT_EQ(deck.back(), Card(CardSuit::Spades, CardType::King));
}

TEST(PredefinedCardSetTest, JsonKeepsFieldOrderAndRoundTrips) {
    PredefinedCardSet set;
    set.PlayerCards = {C7};
    set.DiscardCard = D2;
    set.StockPile = {SK, HA};
    // The ordered variant keeps keys in the order they were written. A plain json object would
    // sort them and the text below would not match.
    const nlohmann::ordered_json json = set;
    // Suits and types are stored as numbers: clubs 2, diamonds 1, hearts 3, spades 4, with the ace
    // as 1 and the king as 13. Renumbering either enum would change the meaning of saved sets. The
    // deck order, clubs first, does not follow these suit numbers.
    EXPECT_EQ(json.dump(), R"({"PlayerCards":[{"CardSuit":2,"CardType":7}],"OpponentCards":[],)"
                           R"("DiscardCard":{"CardSuit":1,"CardType":2},)"
                           R"("StockPile":[{"CardSuit":4,"CardType":13},{"CardSuit":3,"CardType":1}]})");
    EXPECT_EQ(json.get<PredefinedCardSet>(), set);
    // A new set: empty lists and an unspecified upcard.
    EXPECT_EQ(nlohmann::ordered_json::parse("{}").get<PredefinedCardSet>(), PredefinedCardSet());
}

} // namespace
} // namespace CorvaneLab
