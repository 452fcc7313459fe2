// The tutorial's scripted deals: each must be a whole, valid deck and must teach what its round's
// script expects (take for a set, knock, gin, pass). The script's moves are replayed on the deal.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <set>

#include <nlohmann/json.hpp>

#include "engine/platform/LogCapture.h"
#include "rules/MeldCalculator.h"
#include "rules/PredefinedCardSet.h"

namespace CorvaneLab {
namespace {

struct Round {
    bool IsPlayerDealer = false;
    PredefinedCardSet CardSet;
};

std::vector<Round> LoadRounds() {
    std::ifstream file(std::string(GIN_SOURCE_DIR) + "/assets/tutorial_settings.json");
    const auto json = nlohmann::ordered_json::parse(file);
    std::vector<Round> rounds;
    for (const auto& r : json.at("TutorialRounds"))
        rounds.push_back(Round{r.at("IsPlayerDealer").get<bool>(), r.at("CardSet").get<PredefinedCardSet>()});
    return rounds;
}

Card Take(std::vector<Card>& cards, Card card) {
    const auto it = std::find(cards.begin(), cards.end(), card);
    EXPECT_NE(it, cards.end()) << card << " not held";
    if (it != cards.end()) cards.erase(it);
    return card;
}

Card DrawStock(std::vector<Card>& stock) {
    const Card top = stock.back();
    stock.pop_back();
    return top;
}

void MoveToTop(std::vector<Card>& stock, Card card) {
    const auto it = std::find(stock.begin(), stock.end(), card);
    ASSERT_NE(it, stock.end()) << card << " not in the stock";
    stock.erase(it);
    stock.push_back(card);
}

bool InDeadwood(const std::vector<Card>& hand, Card card) {
    std::vector<Card> deadwood;
    MeldCalculator().FindOptimalMelds(hand, deadwood, 3);
    return std::find(deadwood.begin(), deadwood.end(), card) != deadwood.end();
}

const Card SpadesKing(CardSuit::Spades, CardType::King);

class TutorialRoundsTest : public ::testing::Test {
protected:
    void SetUp() override {
        rounds = LoadRounds();
        ASSERT_EQ(rounds.size(), 3u);
    }
    std::vector<Round> rounds;
    MeldCalculator calculator;
};

TEST_F(TutorialRoundsTest, EveryRoundDealsTheWholeDeckOnce) {
    for (const auto& round : rounds) {
        const auto& set = round.CardSet;
        EXPECT_EQ(set.PlayerCards.size(), 10u);
        EXPECT_EQ(set.OpponentCards.size(), 10u);
        EXPECT_EQ(set.StockPile.size(), 31u);
        std::set<int> bits;
        for (const auto* list : {&set.PlayerCards, &set.OpponentCards, &set.StockPile})
            for (const auto& c : *list) bits.insert(MeldCalculator::CardBit(c));
        bits.insert(MeldCalculator::CardBit(set.DiscardCard));
        EXPECT_EQ(bits.size(), 52u);
        Engine::LogCapture log(false);
        set.Check();
        EXPECT_EQ(log.Count(), 0u);
    }
    EXPECT_FALSE(rounds[0].IsPlayerDealer);  // the player moves first
    EXPECT_TRUE(rounds[1].IsPlayerDealer);   // the computer moves (and passes) first
    EXPECT_FALSE(rounds[2].IsPlayerDealer);  // the player passes first
}

// Take the upcard for a set, throw K♠; the computer takes it and throws 7♣; take 7♣ into a run; knock
// (gin is not possible) and win without an undercut, even after the computer lays off.
TEST_F(TutorialRoundsTest, FirstRoundTeachesTakingAndKnocking) {
    auto set = rounds[0].CardSet;
    auto player = set.PlayerCards, opponent = set.OpponentCards;
    const Card upcard = set.DiscardCard;
    EXPECT_EQ(std::count_if(player.begin(), player.end(), [&](Card c) { return c.CardType == upcard.CardType; }), 2);
    player.push_back(upcard);
    EXPECT_FALSE(InDeadwood(player, upcard));
    EXPECT_TRUE(InDeadwood(player, SpadesKing));
    Take(player, SpadesKing);

    opponent.push_back(SpadesKing);
    const Card clubsSeven(CardSuit::Clubs, CardType::Seven);
    Take(opponent, clubsSeven);
    EXPECT_FALSE(InDeadwood(opponent, SpadesKing));

    player.push_back(clubsSeven);
    std::vector<Card> deadwood;
    const auto melds = calculator.FindOptimalMelds(player, deadwood, 3);
    EXPECT_TRUE(std::any_of(melds.begin(), melds.end(), [&](const Meld& m) {
        return m.Type() == MeldTypes::Run && m.Contains(clubsSeven);
    }));
    const auto knock = calculator.MinimumDeadwoodAfterDiscard(player, clubsSeven);
    EXPECT_GT(knock.Value, 0);
    EXPECT_LE(knock.Value, 10);

    Take(player, knock.CardToBeDiscarded);
    std::vector<Card> knockerDeadwood, defenderDeadwood;
    auto knockerMelds = calculator.FindOptimalMelds(player, knockerDeadwood, 3);
    calculator.FindOptimalMelds(opponent, defenderDeadwood, 3);
    for (int i = static_cast<int>(defenderDeadwood.size()) - 1; i >= 0; --i)
        for (auto& meld : knockerMelds)
            if (MeldCalculator::TryFitIntoMeld(meld, defenderDeadwood[i])) {
                defenderDeadwood.erase(defenderDeadwood.begin() + i);
                break;
            }
    int defender = 0;
    for (const auto& c : defenderDeadwood) defender += c.GetValue();
    EXPECT_GT(defender, knock.Value + 10);
}

// The computer passes; take the upcard for a set and throw K♠; the computer takes it and throws J♥,
// A♥ and Q♠ on turns 3, 5 and 7. The rearranged stock (9♠, 4♥, 6♥) brings a spade run and a heart run:
// gin on turn 8 when the player throws the odd cards.
TEST_F(TutorialRoundsTest, SecondRoundLeadsToGin) {
    auto set = rounds[1].CardSet;
    auto player = set.PlayerCards, opponent = set.OpponentCards, stock = set.StockPile;
    for (Card scripted : {Card(CardSuit::Hearts, CardType::Jack), Card(CardSuit::Hearts, CardType::Ace),
                          Card(CardSuit::Spades, CardType::Queen)})
        EXPECT_NE(std::find(opponent.begin(), opponent.end(), scripted), opponent.end()) << scripted;

    const Card upcard = set.DiscardCard;
    EXPECT_EQ(std::count_if(player.begin(), player.end(), [&](Card c) { return c.CardType == upcard.CardType; }), 2);
    player.push_back(upcard);
    EXPECT_FALSE(InDeadwood(player, upcard));
    EXPECT_TRUE(InDeadwood(player, SpadesKing));
    Take(player, SpadesKing);

    // The stock as the tutorial rearranges it before the first draw.
    for (Card c : {Card(CardSuit::Spades, CardType::Six), Card(CardSuit::Hearts, CardType::Six),
                   Card(CardSuit::Hearts, CardType::Four)})
        MoveToTop(stock, c);
    const Card spadesSeven(CardSuit::Spades, CardType::Seven), spadesEight(CardSuit::Spades, CardType::Eight);
    ASSERT_TRUE(std::count(player.begin(), player.end(), spadesSeven) && std::count(player.begin(), player.end(), spadesEight));
    MoveToTop(stock, Card(CardSuit::Spades, CardType::Nine));

    // Turns 4, 6, 8: draw, then throw the highest odd card (the first of equal ones).
    for (int turn = 4; turn <= 8; turn += 2) {
        const Card drawn = DrawStock(stock);
        player.push_back(drawn);
        // 4♥ waits for 6♥ two turns later.
        if (turn != 6) {
            EXPECT_FALSE(InDeadwood(player, drawn)) << "turn " << turn << " drew " << drawn;
        }
        const auto best = calculator.MinimumDeadwoodAfterDiscard(player, std::nullopt);
        if (turn == 8) {
            EXPECT_EQ(best.Value, 0);
            return;
        }
        EXPECT_GT(best.Value, 10) << "no early knock before the gin";
        EXPECT_NE(best.CardToBeDiscarded.CardSuit, CardSuit::Hearts);
        Take(player, best.CardToBeDiscarded);
    }
}

// The upcard helps nothing (pass); after both pass, the six of spades from the stock makes a meld.
TEST_F(TutorialRoundsTest, ThirdRoundTeachesPassing) {
    const auto& set = rounds[2].CardSet;
    auto player = set.PlayerCards;
    player.push_back(set.DiscardCard);
    for (const auto& meld : calculator.GetAllPossibleMelds(player, 2))
        EXPECT_FALSE(meld.Contains(set.DiscardCard)) << meld;
    player.pop_back();

    const Card spadesSix(CardSuit::Spades, CardType::Six);
    ASSERT_NE(std::find(set.StockPile.begin(), set.StockPile.end(), spadesSix), set.StockPile.end());
    player.push_back(spadesSix);
    EXPECT_FALSE(InDeadwood(player, spadesSix));
    // A knock is two good draws away, not more: the round can be won while it is fresh.
    EXPECT_GT(calculator.MinimumDeadwoodAfterDiscard(player, std::nullopt).Value, 10);
}

} // namespace
} // namespace CorvaneLab
