/*
 * Checks that a shuffled deck is sealed by a salted hash before it is dealt and can be checked
 * against play afterwards. Shuffling or applying a fixed round puts a record with salt, deck text
 * and commitment into the save. Dealing and drawing must then follow that text, and revealing
 * marks the record once. The table used here swaps in a predictable salt source and a journal that
 * keeps each record, so commits and reveals can be counted and compared.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "engine/platform/Random.h"
#include "rules/DealCommitment.h"
#include "rules/GameManager.h"
#include "rules/TutorialRound.h"

#include "rules/game_fixture.h"

using namespace CorvaneLab;
using namespace CorvaneLab::GameTest;

namespace {

// Salts 00 01 02 .. 0f, then counting on.
class CountingSalts : public ISaltSource {
public:
    // The counter runs on between calls, so successive deals get different salts; after ff it
    // wraps round to 00.
    void Fill(std::uint8_t* bytes, std::size_t count) override {
        for (std::size_t i = 0; i < count; ++i) bytes[i] = _next++;
    }

private:
    std::uint8_t _next = 0;
};

class RecordingJournal : public IDealJournal {
public:
    // The records are copies taken at the moment of each event, so later changes to the save do
    // not alter them.
    std::vector<DealRecord> Committed, Revealed;
    void OnDealCommitted(const GameSave& save) override { Committed.push_back(save.Deal); }
    void OnDealRevealed(const GameSave& save) override { Revealed.push_back(save.Deal); }
};

struct SealedTable : Table {
    CountingSalts Salts;
    RecordingJournal Journal;
    SealedTable() {
        Manager.SetSaltSource(Salts);
        Manager.SetDealJournal(Journal);
    }
};

} // namespace

TEST(DealCommitment, TheHashIsSha256OfTheDocumentedText) {
    // The deck in the engine's unshuffled order; the expected digest was computed independently
    // (printf 'gin-rummy-deal-v1 SALT CARDS' | sha256sum).
    const std::string deck = DealCommitment::DeckText(FullDeck());
    // A card is two characters, with ten written as T, and single spaces lie between them, which
    // makes a full deck 52 * 3 - 1 = 155 characters long.
    ASSERT_EQ(deck.substr(0, 12), "Ac 2c 3c 4c ");
    ASSERT_EQ(deck.substr(deck.size() - 11), "Ts Js Qs Ks");
    std::array<std::uint8_t, DealCommitment::SaltBytes> salt{};
    for (std::size_t i = 0; i < salt.size(); ++i) salt[i] = static_cast<std::uint8_t>(i);
    const DealRecord record = DealCommitment::Seal(FullDeck(), salt, false);
    EXPECT_EQ(record.Salt, "000102030405060708090a0b0c0d0e0f");
    EXPECT_EQ(record.Deck, deck);
    EXPECT_EQ(record.Commitment, "eabe530917250f191ddf0504807e9e9e80954b76fadecbc0b7db2d4e1b9f207d");
    // The label is the first twelve digits of the commitment in groups of four.
    EXPECT_EQ(DealCommitment::Label(record.Commitment), "eabe 5309 1725");
}

TEST(DealCommitment, DeckTextsReadBackOnlyWhenEveryTokenIsACard) {
    const std::vector<Card> deck = FullDeck();
    EXPECT_EQ(DealCommitment::ParseDeck(DealCommitment::DeckText(deck)), deck);
    // The format is strict: doubled, leading or trailing spaces, an upper-case suit, "10" in place
    // of "T" and a comma as separator are all refused, not repaired.
    for (const char* bad : {"", "Ac  2c", "Ac 2c ", " Ac", "Ac 1c", "Ac 2x", "AC 2c", "10c", "Ac,2c"})
        EXPECT_FALSE(DealCommitment::ParseDeck(bad).has_value()) << "'" << bad << "'";
}

TEST(DealCommitment, ARandomDealIsCommittedAtTheShuffleAndDealtInTheCommittedOrder) {
    for (int dealer = 0; dealer < 2; ++dealer) {
        Engine::Random::SeedShared(11 + dealer);
        SealedTable table;
        GameSave& save = table.Save();
        save.RoundNumber = 3;
        table.Manager.ShuffleCards();
        ASSERT_EQ(table.Journal.Committed.size(), 1u);
        // A copy, not a reference, so the check at the end of the loop can tell whether dealing
        // and drawing changed the record in the save.
        const DealRecord deal = save.Deal;
        EXPECT_EQ(deal, table.Journal.Committed[0]);
        EXPECT_FALSE(deal.Scripted);
        EXPECT_EQ(deal.Round, 3);
        EXPECT_EQ(deal.Commitment, DealCommitment::Compute(deal.Salt, deal.Deck));

        save.DealerIndex = dealer;
        table.Manager.DistributeCards();
        const std::vector<Card> order = *DealCommitment::ParseDeck(deal.Deck);
        // One at a time, the non-dealer first; then the upcard; the stock is the rest, the next card on top.
        const int nonDealer = 1 - dealer;
        for (std::size_t i = 0; i < 10; ++i) {
            // Cards 0 to 19 of the deck alternate between the hands: even places go to the
            // non-dealer, odd ones to the dealer. Card 20 is the upcard and the stock starts at
            // card 21.
            EXPECT_EQ(save.Hands[nonDealer].CardInfos[i].Card, order[2 * i]);
            EXPECT_EQ(save.Hands[dealer].CardInfos[i].Card, order[2 * i + 1]);
        }
        EXPECT_EQ(save.DiscardPile.back(), order[20]);
        EXPECT_EQ(DealCommitment::DealOrder(save), order);
        save.CurrentPlayerIndex = nonDealer;
        for (std::size_t next = 21; next < 30; ++next) {
            EXPECT_EQ(table.Manager.TakeFromStock(), order[next]);
            // An empty text means that the stock agrees with the deck. It is checked after each
            // draw, because the comparison has to hold for a partly used stock as well.
            EXPECT_EQ(DealCommitment::CheckStockFollowsDeck(save), "");
        }
        EXPECT_EQ(save.Deal, deal) << "nothing in play touches the commitment";
    }
}

TEST(DealCommitment, EachDealHasItsOwnSaltAndARoundIsRevealedOnce) {
    SealedTable table;
    GameSave& save = table.Save();
    table.Manager.StartRandomRound();
    const DealRecord first = save.Deal;
    table.Manager.RevealDeal();
    // The second call must do nothing, as the journal is expected to hold a single reveal.
    table.Manager.RevealDeal();
    ASSERT_EQ(table.Journal.Revealed.size(), 1u);
    EXPECT_EQ(table.Journal.Revealed[0].Commitment, first.Commitment);
    EXPECT_TRUE(save.Deal.Revealed);

    // A deal left unrevealed (a round abandoned without its end) is revealed before the next one.
    table.Manager.StartRandomRound();
    // The second round was never revealed, so starting the third does it first. That makes three
    // commits but two reveals, with the third deal still sealed.
    table.Manager.StartRandomRound();
    ASSERT_EQ(table.Journal.Committed.size(), 3u);
    ASSERT_EQ(table.Journal.Revealed.size(), 2u);
    EXPECT_EQ(table.Journal.Revealed[1].Commitment, table.Journal.Committed[1].Commitment);
    EXPECT_NE(table.Journal.Committed[1].Salt, table.Journal.Committed[2].Salt);
    EXPECT_EQ(table.Journal.Committed[2].Round, 3);
    EXPECT_EQ(save.GameId.size(), 16u);
}

TEST(DealCommitment, TutorialAndOtherFixedDealsAreCommittedAsScripted) {
    SealedTable table;
    PredefinedCardSet set;
    set.PlayerCards = Cards("AH 2H 3H 4H");
    set.DiscardCard = C("KS");
    TutorialRound round;
    round.IsPlayerDealer = false;
    round.CardSet = set;
    ASSERT_TRUE(table.Manager.TryApplyTutorialRound(&round));
    const DealRecord& deal = table.Save().Deal;
    EXPECT_TRUE(deal.Scripted);
    ASSERT_EQ(table.Journal.Committed.size(), 1u);
    // The player is the non-dealer: the first card dealt is the player's first.
    EXPECT_EQ(deal.Deck.substr(0, 3), "Ah ");
    // Each card takes three characters of the text, so offset 60 is card 20, the upcard. It lands
    // there although the set names only four of the player's cards.
    EXPECT_EQ(deal.Deck.substr(60, 3), "Ks ");
    EXPECT_EQ(DealCommitment::CheckStockFollowsDeck(table.Save()), "");
}

TEST(DealCommitment, ARearrangedStockOrAlteredRecordIsCaught) {
    struct Case {
        const char* Name;
        void (*Tamper)(GameSave&);
        const char* Expected;
    };
    // Stock cards are counted from 1 at the bottom of the pile, so swapping indexes 3 and 4 is
    // reported at card 4, and a card slipped in at the front at card 1. Cutting three characters
    // removes one card and its space, leaving 51; the count is reported there even though the
    // shortened text no longer fits the hash either.
    const Case cases[] = {
        {"two stock cards swapped", [](GameSave& s) { std::swap(s.StockPile[3], s.StockPile[4]); }, "stock card 4"},
        {"a card slipped under the stock", [](GameSave& s) { s.StockPile.insert(s.StockPile.begin(), s.Hands[0].CardInfos[0].Card); }, "stock card 1"},
        {"one salt digit changed", [](GameSave& s) { s.Deal.Salt[5] = s.Deal.Salt[5] == '0' ? '1' : '0'; }, "does not hash"},
        {"the deck text cut short", [](GameSave& s) { s.Deal.Deck.resize(s.Deal.Deck.size() - 3); }, "not 52 cards"},
    };
    for (const Case& c : cases) {
        // Each case starts from a fresh table, so one alteration cannot hide or cause the report
        // of the next.
        SealedTable table;
        table.Manager.StartRandomRound();
        c.Tamper(table.Save());
        // Only a part of the message is compared, which leaves the rest of its wording free to
        // change.
        EXPECT_NE(DealCommitment::CheckStockFollowsDeck(table.Save()).find(c.Expected), std::string::npos) << c.Name;
    }
}
