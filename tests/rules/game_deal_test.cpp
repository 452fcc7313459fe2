/*
 * Checks how a round is set up: who deals, how a shuffled or partly scripted deck is shared out,
 * how the hands are split and sorted, and where a new game gets its settings. The tests drive the
 * GameManager inside a Table and then read the same record through Save(), so the manager's
 * changes are visible at once. Tests that depend on random choices seed the shared generator
 * before they build their table. ExpectWholeDeck closes several of them by checking that no card
 * was lost or doubled.
 */
#include <gtest/gtest.h>

#include <set>
#include <unordered_set>

#include "engine/platform/Random.h"
#include "rules/CardListExtensions.h"
#include "rules/GameManager.h"
#include "rules/TutorialRound.h"

#include "rules/game_fixture.h"

using namespace CorvaneLab;
using namespace CorvaneLab::GameTest;

namespace {

// Both checks are needed: a lost card hidden by a doubled one still counts 52, and only the set,
// which drops duplicates, would then come out smaller.
void ExpectWholeDeck(Table& table) {
    const std::vector<Card> cards = table.AllCards();
    EXPECT_EQ(cards.size(), 52u);
    EXPECT_EQ(std::unordered_set<Card>(cards.begin(), cards.end()).size(), 52u);
}

} // namespace

TEST(GameDeal, FirstDealerIsRandomThenTheDealAlternates) {
    std::set<int> firstDealers;
    // A single seed shows only one of the two possible dealers. Over forty seeds a fair pick
    // practically has to produce both, which the set's final size confirms.
    for (std::uint64_t seed = 1; seed <= 40; ++seed) {
        Engine::Random::SeedShared(seed);
        Table table;
        GameSave& save = table.Save();
        // The round number is set by hand because PickDealer goes by it: round 1 draws at random,
        // while later rounds pass the deal to the other side.
        save.RoundNumber = 1;
        table.Manager.PickDealer();
        const int first = save.DealerIndex;
        ASSERT_TRUE(first == 0 || first == 1);
        firstDealers.insert(first);
        save.RoundNumber = 2;
        table.Manager.PickDealer();
        EXPECT_EQ(save.DealerIndex, 1 - first);
        save.RoundNumber = 3;
        table.Manager.PickDealer();
        EXPECT_EQ(save.DealerIndex, first);
    }
    EXPECT_EQ(firstDealers.size(), 2u);
}

TEST(GameDeal, DealingGivesTenEachOneUpcardAndThirtyOneInTheStock) {
    for (int dealer = 0; dealer < 2; ++dealer) {
        Engine::Random::SeedShared(7 + dealer);
        Table table;
        GameSave& save = table.Save();
        table.Manager.ShuffleCards();
        ASSERT_EQ(save.StockPile.size(), 52u);
        // The shuffled deck is a permutation of the deck; its top card is the first one dealt.
        const Card first = save.StockPile.back();
        // Both cards are noted before the deal, which removes them from the pile. The back of the
        // vector is the top, so the second card dealt lies just below it.
        const Card second = save.StockPile[save.StockPile.size() - 2];
        save.DealerIndex = dealer;
        table.Manager.DistributeCards();
        EXPECT_EQ(save.Hands[0].CardInfos.size(), 10u);
        EXPECT_EQ(save.Hands[1].CardInfos.size(), 10u);
        EXPECT_EQ(save.DiscardPile.size(), 1u);
        // Two hands of ten and one upcard leave 52 - 20 - 1 = 31.
        EXPECT_EQ(save.StockPile.size(), 31u);
        ExpectWholeDeck(table);
        // The side that does not deal gets the first card. With dealer 0 the old top card
        // therefore starts hand 1 and the next one starts hand 0.
        EXPECT_EQ(save.Hands[1 - dealer].CardInfos.front().Card, first);
        EXPECT_EQ(save.Hands[dealer].CardInfos.front().Card, second);
        for (const Hand& hand : save.Hands)
            for (const CardInfo& info : hand.CardInfos) EXPECT_EQ(info.Source, CardLocations::Stock);
    }
}

TEST(GameDeal, ShuffleNeedsAnEmptyStock) {
    Table table;
    table.Manager.ShuffleCards();
    // The first shuffle already filled the stock, so a second one would put another 52 cards into
    // play. It has to throw instead.
    EXPECT_THROW(table.Manager.ShuffleCards(), std::logic_error);
}

TEST(GameDeal, StartRandomRoundAppendsAScoreAndSplitsTheHands) {
    Engine::Random::SeedShared(3);
    Table table;
    table.Manager.StartRandomRound();
    GameSave& save = table.Save();
    EXPECT_EQ(save.RoundNumber, 1);
    EXPECT_EQ(save.RoundScores.size(), 1u);
    ExpectWholeDeck(table);
    for (const Hand& hand : save.Hands) {
        // Melds and deadwood together must account for the whole hand. A card used in two melds,
        // or in none and also missing from the deadwood, would change the sum.
        std::size_t split = hand.Deadwood.size();
        for (const Meld& meld : hand.Melds) split += meld.Cards.size();
        EXPECT_EQ(split, hand.CardInfos.size());
        // Deadwood is sorted by rank, then suit (the default sort order).
        for (std::size_t i = 1; i < hand.Deadwood.size(); ++i)
            EXPECT_TRUE(CardListExtensions::SetOrderLess(hand.Deadwood[i - 1], hand.Deadwood[i]));
    }
    const int firstDealer = save.DealerIndex;
    table.Manager.StartRandomRound();
    EXPECT_EQ(save.RoundNumber, 2);
    EXPECT_EQ(save.RoundScores.size(), 2u);
    EXPECT_EQ(save.DealerIndex, 1 - firstDealer);
    ExpectWholeDeck(table);
}

TEST(GameDeal, SuitSortOrderSortsDeadwoodForRuns) {
    Table table;
    // The order is set before Deal because Deal ends by splitting the hands, and the deadwood is
    // sorted during that step.
    table.Settings.CardSortOrder = CardSortOrder::Suit;
    table.Deal("KC 2D AC 3S 9H", "");
    EXPECT_EQ(Text(table.Save().Hands[0].Deadwood), "2♦ A♣ K♣ 9♥ 3♠");
    table.Settings.CardSortOrder = CardSortOrder::Value;
    // The deadwood is stored already sorted, so the hands are split again after the setting
    // changes. By value the king moves from third place to last.
    table.Manager.ProcessHands();
    EXPECT_EQ(Text(table.Save().Hands[0].Deadwood), "A♣ 2♦ 3♠ 9♥ K♣");
}

TEST(GameDeal, TutorialRoundWithOnlyThePlayersCardsIsCompletedAtRandom) {
    Engine::Random::SeedShared(11);
    Table table;
    TutorialRound round;
    round.IsPlayerDealer = true;
    round.CardSet = PredefinedCardSet();
    // Five cards are fixed. The other five of this hand, the opponent's ten and the upcard come
    // from the remaining 47, which leaves 47 - 16 = 31 for the stock.
    round.CardSet->PlayerCards = Cards("5H 6H 7H 2C 2D");
    ASSERT_TRUE(table.Manager.TryApplyTutorialRound(&round));
    GameSave& save = table.Save();
    EXPECT_EQ(save.DealerIndex, 0);
    EXPECT_EQ(save.Hands[0].CardInfos.size(), 10u);
    EXPECT_EQ(save.Hands[1].CardInfos.size(), 10u);
    EXPECT_EQ(save.DiscardPile.size(), 1u);
    EXPECT_EQ(save.StockPile.size(), 31u);
    const std::vector<Card> dealt = save.Hands[0].GetCards();
    EXPECT_EQ(Text(std::vector<Card>(dealt.begin(), dealt.begin() + 5)), "5♥ 6♥ 7♥ 2♣ 2♦");
    ExpectWholeDeck(table);
}

TEST(GameDeal, TutorialRoundKeepsItsStockAtTheBottomAndItsUpcard) {
    Engine::Random::SeedShared(12);
    Table table;
    TutorialRound round;
    round.IsPlayerDealer = false;
    round.CardSet = PredefinedCardSet();
    // Eleven cards are fixed in all, leaving 41. The hands still need 7 + 6 = 13 of them, and the
    // other 28 join the three fixed stock cards to make 31.
    round.CardSet->PlayerCards = Cards("AS 2S 3S");
    round.CardSet->OpponentCards = Cards("KD KC KH KS");
    round.CardSet->StockPile = Cards("9C 8C 7C");
    round.CardSet->DiscardCard = C("QH");
    ASSERT_TRUE(table.Manager.TryApplyTutorialRound(&round));
    GameSave& save = table.Save();
    EXPECT_EQ(save.DealerIndex, 1);
    EXPECT_EQ(Text(save.DiscardPile), "Q♥");
    ASSERT_EQ(save.StockPile.size(), 31u);
    // Cards are drawn from the back, so indexes 0 to 2 are the bottom of the pile and the scripted
    // cards would be drawn last.
    EXPECT_EQ(Text({save.StockPile[0], save.StockPile[1], save.StockPile[2]}), "9♣ 8♣ 7♣");
    EXPECT_EQ(Text({save.Hands[1].CardInfos[0].Card, save.Hands[1].CardInfos[3].Card}), "K♦ K♠");
    ExpectWholeDeck(table);
}

TEST(GameDeal, TutorialRoundWithoutACardSetIsNotApplied) {
    Table table;
    EXPECT_FALSE(table.Manager.TryApplyTutorialRound(nullptr));
    // A default-built round has no card set. It is refused just like a null pointer, and the stock
    // stays empty.
    TutorialRound round;
    EXPECT_FALSE(table.Manager.TryApplyTutorialRound(&round));
    EXPECT_TRUE(table.Save().StockPile.empty());
}

TEST(GameDeal, BadCardSetsAreProgrammingFaults) {
    {
        Table table;
        PredefinedCardSet set;
        // 7♣ is claimed by both hands, which no single deck can satisfy.
        set.PlayerCards = Cards("7C 8C");
        set.OpponentCards = Cards("7C");
        EXPECT_THROW(table.Manager.ApplyPredefinedCardSet(set), std::logic_error);
    }
    {
        Table table;
        PredefinedCardSet set;
        // Eleven cards are one more than a dealt hand holds.
        set.PlayerCards = Cards("AC 2C 3C 4C 5C 6C 7C 8C 9C 10C JC");
        EXPECT_THROW(table.Manager.ApplyPredefinedCardSet(set), std::logic_error);
    }
}

TEST(GameDeal, NewGameTakesItsScoreAndLevelFromTheSeams) {
    // Each stub returns a number of its own, so a value in the new record can be traced back to
    // the interface it came from.
    struct Preferences : IRulesPreferences {
        std::int32_t WinningScore() const override { return 250; }
    } preferences;
    struct Tier : IOnlineTier {
        std::int32_t CurrentTierWinningScore() const override { return 60; }
    } tier;
    struct Levels : IComputerLevels {
        std::int32_t GetAILevel(bool multiplayer) override { return multiplayer ? 7 : 2; }
    } levels;
    // Created after the stubs, the table is destroyed before them, so the manager does not outlive
    // the objects it was given.
    Table table;
    table.Manager.SetPreferences(preferences);
    table.Manager.SetOnlineTier(tier);
    table.Manager.SetComputerLevels(levels);
    const auto local = table.Manager.CreateNewGameSave(false);
    EXPECT_EQ(local->WinningScore, 250);
    EXPECT_EQ(local->AILevel, 2);
    EXPECT_EQ(local->Hands.size(), 2u);
    EXPECT_TRUE(local->RoundScores.empty());
    EXPECT_EQ(local->RoundNumber, 0);
    // With the multiplayer flag the winning score comes from the tier, 60, instead of the
    // preference, 250, and the level query receives true and answers 7.
    const auto online = table.Manager.CreateNewGameSave(true);
    EXPECT_EQ(online->WinningScore, 60);
    EXPECT_EQ(online->AILevel, 7);
}
