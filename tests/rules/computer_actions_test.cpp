#include <gtest/gtest.h>

#include <random>

#include "rules/computer_fixture.h"

using namespace CorvaneLab;
using namespace CorvaneLab::GameTest;

namespace {

using A = ActionNames;

constexpr const char* TenCards = "AC 5D 9H KS 3C 7D JH 2S 6C 10D";
constexpr const char* OpponentTen = "AD 5C 9S KH 3D 7C JS 2H 6D 10C";

struct PhaseCase {
    const char* Name;
    int Dealer;
    int Current;
    int PassedTimes;
    bool FirstCardTaken;
    int TurnNumber;
    std::vector<ActionNames> Expected;
};

} // namespace

TEST(ComputerActions, UpcardPhaseOffersPassAndTakeInTurn) {
    const PhaseCase cases[] = {
        {"non-dealer first, nobody passed", 1, 0, 0, false, 1, {A::Pass, A::TakeDiscard}},
        {"dealer after the non-dealer passed", 1, 1, 1, false, 2, {A::Pass, A::TakeDiscard}},
        {"non-dealer after both passed", 1, 0, 2, false, 3, {A::TakeStock}},
        {"dealer after both passed and a discard", 1, 1, 2, false, 4, {A::TakeStock, A::TakeDiscard}},
        {"upcard taken by the non-dealer", 0, 0, 0, true, 2, {A::TakeStock, A::TakeDiscard}},
        {"opponent deals, player first", 1, 0, 0, false, 1, {A::Pass, A::TakeDiscard}},
        {"player deals, opponent first", 0, 1, 0, false, 1, {A::Pass, A::TakeDiscard}},
        {"dealer may not pass first", 0, 0, 0, false, 1, {A::TakeDiscard}},
    };
    for (const PhaseCase& c : cases) {
        CheckedTable table;
        const bool playerOnTurn = c.Current == 0;
        table.Deal(playerOnTurn ? TenCards : OpponentTen, playerOnTurn ? OpponentTen : TenCards, "4S 8S 8C", "QD",
                   c.Current);
        GameSave& save = table.Save();
        save.DealerIndex = c.Dealer;
        save.PassedTimes = c.PassedTimes;
        save.FirstCardTaken = c.FirstCardTaken;
        save.TurnNumber = c.TurnNumber;
        EXPECT_EQ(table.ActionIds(), c.Expected) << c.Name;
        EXPECT_EQ(table.Computer.AreAnyActionsAvailable(), c.Expected.front() == A::Pass) << c.Name;
    }
}

TEST(ComputerActions, TakeDiscardCarriesTheUpcard) {
    CheckedTable table;
    table.Deal(TenCards, OpponentTen, "4S", "8S QD");
    table.Save().FirstCardTaken = true;
    const std::vector<GameAction> actions = table.Computer.GetAvailableActions();
    ASSERT_EQ(actions.size(), 2u);
    EXPECT_EQ(actions[0], GameAction(A::TakeStock));
    EXPECT_EQ(actions[1], GameAction(A::TakeDiscard, C("QD")));
    EXPECT_FALSE(actions[0].Parameter.has_value());
}

TEST(ComputerActions, TheCardJustTakenFromTheDiscardPileCannotGoBack) {
    CheckedTable table;
    table.Deal(TenCards, OpponentTen, "4S", "8S QD");
    table.Save().FirstCardTaken = true;
    table.Manager.TakeFromDiscard();
    EXPECT_TRUE(table.Computer.IsJustTakenFromDiscardPile(C("QD")));
    EXPECT_FALSE(table.Computer.CanDiscard(C("QD")));
    const std::vector<Card> discardable = table.Computer.GetCardsThatCanBeDiscarded();
    EXPECT_EQ(Text(discardable), "A♣ 5♦ 9♥ K♠ 3♣ 7♦ J♥ 2♠ 6♣ 10♦");
    const std::vector<GameAction> actions = table.Computer.GetAvailableActions();
    ASSERT_EQ(actions.size(), 10u);
    for (std::size_t i = 0; i < actions.size(); ++i) EXPECT_EQ(actions[i], GameAction(A::Discard, discardable[i]));
    // Even when throwing it would leave the least deadwood, the search proposes another card.
    EXPECT_NE(table.Computer.GetMinimumDeadwoodValue(table.Save().Hands[0].GetCards()).CardToBeDiscarded, C("QD"));

    // A card drawn from the stock may be thrown at once.
    CheckedTable stock;
    stock.Deal(TenCards, OpponentTen, "4S", "8S");
    stock.Save().FirstCardTaken = true;
    stock.Manager.TakeFromStock();
    EXPECT_TRUE(stock.Computer.CanDiscard(C("4S")));
    EXPECT_FALSE(stock.Computer.IsJustTakenFromDiscardPile(C("4S")));
}

TEST(ComputerActions, KnockIsOfferedExactlyUpToTheThreshold) {
    struct Case {
        const char* Hand;
        bool Knock;
    };
    const Case cases[] = {
        // Melds 3-5♥, 7s, 9-J♠; the rest after the best discard:
        {"3H 4H 5H 7C 7D 7S 9S 10S JS 10D KC", true},   // 10 left: allowed
        {"3H 4H 5H 7C 7D 7S 9S 10S JS AD KC AS", false}, // twelve cards: no discard decision
        {"3H 4H 5H 7C 7D 7S 9S 10S JS 9D 2C", true},     // 2 left
        {"3H 4H 5H 7C 7D 7S 9S 10S QC KD 2C", false},    // 31 left: no knock
    };
    for (const Case& c : cases) {
        CheckedTable table;
        table.Deal(c.Hand, "");
        EXPECT_EQ(table.Computer.CanKnock(), c.Knock) << c.Hand;
        const auto ids = table.ActionIds();
        EXPECT_EQ(!ids.empty() && ids.front() == A::Knock, c.Knock) << c.Hand;
    }
    CheckedTable table;
    EXPECT_TRUE(table.Computer.CanKnock(10));
    EXPECT_FALSE(table.Computer.CanKnock(11));
}

TEST(ComputerActions, StraightGinForbidsKnockingOnlyAgainstTheComputer) {
    struct StraightGin : IRulesPreferences {
        bool StraightGinOn() const override { return true; }
    } straightGin;
    CheckedTable table;
    table.Computer.SetPreferences(straightGin);
    table.Deal("3H 4H 5H 7C 7D 7S 9S 10S JS 9D 2C", "");
    EXPECT_FALSE(table.Computer.CanKnock());
    EXPECT_NE(table.ActionIds().front(), A::Knock);

    // The same hand in an online game: the setting is ignored.
    table.Context.MultiplayerGameProgress = std::make_unique<GameSave>(table.Save());
    table.Context.MultiplayerGame = true;
    EXPECT_TRUE(table.Computer.CanKnock());
    EXPECT_EQ(table.ActionIds().front(), A::Knock);
}

TEST(ComputerActions, GinAndBigGin) {
    CheckedTable gin;
    gin.Deal("3H 4H 5H 7C 7D 7S 9S 10S JS QS KD", "");
    EXPECT_EQ(gin.ActionIds(), (std::vector<ActionNames>{A::Knock, A::Gin, A::Discard, A::Discard, A::Discard,
                                                         A::Discard, A::Discard, A::Discard, A::Discard, A::Discard,
                                                         A::Discard, A::Discard, A::Discard}));
    EXPECT_TRUE(gin.Computer.CanGin());
    EXPECT_FALSE(gin.Computer.CanBigGin());

    CheckedTable big;
    big.Deal("3H 4H 5H 7C 7D 7S 9S 10S JS QS KS", "");
    EXPECT_TRUE(big.Computer.CanBigGin());
    EXPECT_FALSE(big.Computer.CanGin());
    const auto ids = big.ActionIds();
    EXPECT_EQ(std::count(ids.begin(), ids.end(), A::BigGin), 1);
    EXPECT_EQ(std::count(ids.begin(), ids.end(), A::Gin), 0);
    EXPECT_TRUE(big.Computer.AreAnyActionsAvailable());

    // Ten cards: nothing to call before drawing.
    CheckedTable ten;
    ten.Deal("3H 4H 5H 7C 7D 7S 9S 10S JS QS", "", "2C", "AD");
    ten.Save().FirstCardTaken = true;
    EXPECT_FALSE(ten.Computer.CanGin() || ten.Computer.CanBigGin() || ten.Computer.CanKnock());
}

TEST(ComputerActions, DiscardsAfterACallAreLimited) {
    // While knocking, only cards that keep the deadwood at or below the threshold may go.
    CheckedTable knock;
    knock.Deal("3H 4H 5H 7C 7D 7S 9S 10S JS 8D 2C", "");
    knock.Save().Knocking = true;
    EXPECT_EQ(Text(knock.Computer.GetCardsThatCanBeDiscarded()), "8♦ 2♣");

    // After a gin, only the single deadwood card.
    CheckedTable gin;
    gin.Deal("3H 4H 5H 7C 7D 7S 9S 10S JS QS KD", "");
    gin.Save().WentGin = true;
    EXPECT_EQ(Text(gin.Computer.GetCardsThatCanBeDiscarded()), "K♦");

    // A gin whose best split leaves A♠ A♥: the card that makes it is 4♣ (or another that melds the rest).
    CheckedTable two;
    two.Deal("4C AS 4S 3D 3S 3H 2D 2S 4D 2H AH", "");
    EXPECT_TRUE(two.Computer.CanGin());
    two.Save().WentGin = true;
    const std::vector<Card> cards = two.Computer.GetCardsThatCanBeDiscarded();
    EXPECT_NE(std::find(cards.begin(), cards.end(), C("4C")), cards.end());
    EXPECT_EQ(std::find(cards.begin(), cards.end(), C("AS")), cards.end());
    for (const Card& card : cards) {
        std::vector<Card> rest = two.Save().Hands[0].GetCards();
        rest.erase(std::find(rest.begin(), rest.end(), card));
        EXPECT_EQ(two.Calculator.GetDeadwoodValue(rest), 0) << card.ToString();
    }
}

// Gin is offered exactly when some legal discard leaves no deadwood, and that discard makes it, also
// when the best split of the eleven cards leaves only the card just taken from the discard pile.
TEST(ComputerActions, GinIsMadeByTheDiscardThatLeavesNoDeadwood) {
    struct GinCase {
        const char* Name;
        const char* Hand;  // ten cards
        const char* Upcard;
        bool FromDiscard;
        bool Gin;
        const char* GinCard;
        const char* Discardable;  // after the call: every card whose discard leaves no deadwood
    };
    const GinCase cases[] = {
        {"taken card is the only deadwood", "6C 7C 8C 6D 7D 8D 6S 7S 8S 9S", "8H", true, true, "9S", "9♠"},
        {"same card drawn from the stock", "6C 7C 8C 6D 7D 8D 6S 7S 8S 9S", "8H", false, true, "8H", "9♠ 8♥"},
        {"taken card leaves two loose cards", "6C 7C 8C 6D 7D 8D 6S 7S 8S KH", "2H", true, false, "", ""},
    };
    for (const GinCase& c : cases) {
        SCOPED_TRACE(c.Name);
        CheckedTable table;
        table.Deal(c.Hand, OpponentTen, "4H 5H", c.FromDiscard ? std::string("QD ").append(c.Upcard) : "QD");
        if (!c.FromDiscard) table.Save().StockPile.push_back(C(c.Upcard));
        table.Save().FirstCardTaken = true;
        if (c.FromDiscard)
            table.Manager.TakeFromDiscard();
        else
            table.Manager.TakeFromStock();
        const auto ids = table.ActionIds();
        EXPECT_EQ(table.Computer.CanGin(), c.Gin);
        EXPECT_EQ(std::count(ids.begin(), ids.end(), A::Gin), c.Gin ? 1 : 0);
        EXPECT_FALSE(table.Computer.CanBigGin());
        if (!c.Gin) continue;
        table.Manager.Gin();
        const Card ginCard = table.Manager.GetCardAfterGinOrKnock();
        EXPECT_EQ(ginCard, C(c.GinCard));
        EXPECT_TRUE(table.Computer.CanDiscard(ginCard));
        EXPECT_EQ(Text(table.Computer.GetCardsThatCanBeDiscarded()), c.Discardable);
        table.Manager.Discard(ginCard);
        EXPECT_EQ(table.Save().Hands[0].GetDeadwoodValue(), 0);
    }
}

TEST(ComputerActions, StockMinimumEndsTheRound) {
    CheckedTable table;
    table.Deal(TenCards, OpponentTen, "4S 8S", "QD");
    EXPECT_FALSE(table.Computer.HaveEnoughCardsInStockToContinue());
    table.Save().StockPile.push_back(C("8C"));
    EXPECT_TRUE(table.Computer.HaveEnoughCardsInStockToContinue());
}

TEST(ComputerActions, TheTutorialCanForbidMoves) {
    struct Strict : ITutorialPermissions {
        bool CanPass() const override { return false; }
        bool CanTakeFromStock() const override { return false; }
        bool CanDiscard(Card card) const override { return card == Card(CardSuit::Spades, CardType::King); }
    } strict;
    CheckedTable table;
    table.Computer.SetTutorial(strict);
    table.Deal(TenCards, OpponentTen, "4S", "QD");
    table.Save().DealerIndex = 1;
    EXPECT_EQ(table.ActionIds(), std::vector<ActionNames>{A::TakeDiscard});
    table.Save().FirstCardTaken = true;
    EXPECT_EQ(table.ActionIds(), std::vector<ActionNames>{A::TakeDiscard});
    table.Manager.TakeFromStock();
    EXPECT_EQ(Text(table.Computer.GetCardsThatCanBeDiscarded()), "K♠");
}

TEST(ComputerActions, CardValues) {
    CheckedTable table;
    EXPECT_EQ(table.Computer.GetCardValue(CardType::Ace), 1);
    EXPECT_EQ(table.Computer.GetCardValue(CardType::Seven), 7);
    EXPECT_EQ(table.Computer.GetCardValue(CardType::King), 10);
    EXPECT_EQ(table.Computer.GetCardsValue(Cards("AC 10D QS 4H")), 25);
    try {
        table.Computer.GetCardValue(static_cast<CardType>(14));
        FAIL() << "no error";
    } catch (const std::logic_error& e) {
        EXPECT_STREQ(e.what(), "Card 14 not defined");
    }
}

// The least-deadwood search against its definition: one full split per card tried.
TEST(ComputerActions, MinimumDeadwoodMatchesTheDefinition) {
    std::mt19937_64 rng(2024);
    std::vector<Card> deck = FullDeck();
    for (int round = 0; round < 1500; ++round) {
        std::shuffle(deck.begin(), deck.end(), rng);
        // Every other hand is drawn from five neighbouring ranks, where melds overlap.
        std::vector<Card> pool;
        if (round % 2 == 0) {
            const int low = static_cast<int>(rng() % 9) + 1;
            for (const Card& card : deck)
                if (static_cast<int>(card.CardType) >= low && static_cast<int>(card.CardType) < low + 5)
                    pool.push_back(card);
        } else {
            pool = deck;
        }
        CheckedTable table;
        GameSave& save = table.Save();
        for (int i = 0; i < 10; ++i) save.Hands[0].Push(pool[i], CardLocations::Stock);
        const bool fromDiscard = round % 3 == 0;
        save.Hands[0].Push(pool[10], fromDiscard ? CardLocations::Discard : CardLocations::Stock);
        table.Manager.ProcessHands();

        const std::vector<Card> cards = save.Hands[0].GetCards();
        int best = INT32_MAX;
        Card bestCard;
        for (const Card& card : cards) {
            if (fromDiscard && card == pool[10]) continue;
            std::vector<Card> rest = cards;
            rest.erase(std::find(rest.begin(), rest.end(), card));
            std::vector<Card> deadwood;
            table.Calculator.FindOptimalMelds(rest, deadwood, 3);
            int value = 0;
            for (const Card& d : deadwood) value += d.GetValue();
            if (value < best) {
                best = value;
                bestCard = card;
            }
        }
        const DeadwoodValueInfo info = table.Computer.GetMinimumDeadwoodValue(cards);
        ASSERT_EQ(info.Value, best) << Text(cards);
        ASSERT_EQ(info.CardToBeDiscarded, bestCard) << Text(cards);
    }
}
