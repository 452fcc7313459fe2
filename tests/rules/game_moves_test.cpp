/*
 * Covers the moves within a round: taking and discarding cards, passing, knocking and going gin,
 * and the choice of the card that is thrown after a call. Each test deals an exact position, calls
 * the manager and checks the record it changed. GetCardAfterGinOrKnock chooses by the flags in the
 * record, so several tests set a flag directly instead of making the call. Two tests also replace
 * the manager's sounds or preferences with small stubs.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "rules/GameManager.h"
#include "rules/IGameSounds.h"

#include "rules/game_fixture.h"

using namespace CorvaneLab;
using namespace CorvaneLab::GameTest;

namespace {

// Keeps the sounds in the order played, so one comparison checks both which were played and how
// often.
struct RecordingSounds : IGameSounds {
    std::vector<Sfx> Played;
    void PlaySound(Sfx sfx) override { Played.push_back(sfx); }
};

// Knocks with A♣ 2♦ left over: discarding 2♦ leaves 1, discarding A♣ leaves 2.
constexpr const char* KnockHand = "3H 4H 5H 7C 7D 7S 9S 10S JS AC 2D";

} // namespace

TEST(GameMoves, TakingRecordsTheSourceAndOnlyTheDiscardPileEndsTheUpcardPhase) {
    Table table;
    table.Deal("AC 2C 3C 5D 6H 8S 9S JD QD KH", "AD 2D 3D 5C 6C 8C 9C JC QC KC", "4S 5S", "7H");
    GameSave& save = table.Save();
    // 5♠ was written last and so lies on top. Taking it leaves FirstCardTaken false, since only a
    // take from the discard pile sets that flag.
    EXPECT_EQ(table.Manager.TakeFromStock(), C("5S"));
    EXPECT_FALSE(save.FirstCardTaken);
    EXPECT_EQ(save.Hands[0].GetLastCard()->Source, CardLocations::Stock);
    EXPECT_EQ(Text(save.StockPile), "4♠");

    table.Manager.Discard(C("5S"));
    EXPECT_EQ(Text(save.DiscardPile), "7♥ 5♠");
    EXPECT_FALSE(save.Hands[0].Contains(C("5S")));

    // The side on turn is set by hand so that the next take goes to hand 1.
    save.CurrentPlayerIndex = 1;
    EXPECT_EQ(table.Manager.TakeFromDiscard(), C("5S"));
    EXPECT_TRUE(save.FirstCardTaken);
    EXPECT_EQ(save.Hands[1].GetLastCard()->Source, CardLocations::Discard);
    EXPECT_EQ(Text(save.DiscardPile), "7♥");
    // The hand that moved is split again at once.
    EXPECT_TRUE(save.Hands[1].IsCardInDeadwood(C("5S")));
}

TEST(GameMoves, PileFaultsFailLoudly) {
    Table table;
    table.Deal("AC 2C", "AD", "", "", 0);
    EXPECT_THROW(table.Manager.TakeFromStock(), std::out_of_range);
    EXPECT_THROW(table.Manager.TakeFromDiscard(), std::out_of_range);
    // Discarding a card the side does not hold would put a second copy into play.
    EXPECT_THROW(table.Manager.Discard(C("AD")), std::logic_error);
    // The failed calls must leave the record as it was: both cards still in the hand and nothing
    // on the pile.
    EXPECT_EQ(table.Save().Hands[0].CardInfos.size(), 2u);
    EXPECT_TRUE(table.Save().DiscardPile.empty());
}

TEST(GameMoves, CallsSetTheirFlagTheCallerAndPlayTheirSound) {
    RecordingSounds sounds;
    Table table;
    table.Manager.SetSounds(sounds);
    // The opponent is on turn, so the knock must name side 1 as attacker. Changing
    // CurrentPlayerIndex between the later calls shows that each call records the side on turn at
    // that moment.
    table.Deal("AC", "AD", "", "", 1);
    GameSave& save = table.Save();
    table.Manager.Pass();
    table.Manager.Pass();
    EXPECT_EQ(save.PassedTimes, 2);
    table.Manager.Knock();
    EXPECT_TRUE(save.Knocking);
    EXPECT_EQ(save.AttackerIndex, 1);
    EXPECT_EQ(save.DefenderIndex(), 0);
    save.CurrentPlayerIndex = 0;
    table.Manager.Gin();
    EXPECT_TRUE(save.WentGin);
    EXPECT_EQ(save.AttackerIndex, 0);
    save.CurrentPlayerIndex = 1;
    table.Manager.BigGin();
    EXPECT_TRUE(save.WentBigGin);
    EXPECT_EQ(save.AttackerIndex, 1);
    EXPECT_EQ(sounds.Played, (std::vector<Sfx>{Sfx::Pass, Sfx::Pass, Sfx::Knock, Sfx::Gin, Sfx::BigGin}));
}

TEST(GameMoves, CardAfterAKnockLeavesTheLeastDeadwoodButNeverTheCardJustTaken) {
    Table table;
    table.Deal(KnockHand, "");
    table.Save().Knocking = true;
    EXPECT_EQ(table.Manager.GetCardAfterGinOrKnock(), C("2D"));

    // The same hand with 2♦ just taken from the discard pile: it may not go back.
    Table taken;
    taken.Deal("3H 4H 5H 7C 7D 7S 9S 10S JS AC", "");
    // Deal marks its cards as coming from the stock, so 2♦ is pushed separately with the discard
    // pile as its source. The hands must then be split again, or the melds and deadwood would not
    // include it.
    taken.Save().Hands[0].Push(C("2D"), CardLocations::Discard);
    taken.Manager.ProcessHands();
    taken.Save().Knocking = true;
    // With 2♦ barred, A♣ has to go, although that leaves 2 points instead of 1.
    EXPECT_EQ(taken.Manager.GetCardAfterGinOrKnock(), C("AC"));
}

TEST(GameMoves, CardAfterAGinIsItsDeadwoodCardAndAfterABigGinNone) {
    Table table;
    // Ten cards form melds and K♦ is left over, so it is the card to throw.
    table.Deal("3H 4H 5H 7C 7D 7S 9S 10S JS QS KD", "");
    table.Save().WentGin = true;
    EXPECT_EQ(table.Manager.GetCardAfterGinOrKnock(), C("KD"));

    Table big;
    // K♠ extends the spade run and all eleven cards are melded. Nothing is left to discard, which
    // the empty card expresses.
    big.Deal("3H 4H 5H 7C 7D 7S 9S 10S JS QS KS", "");
    big.Save().WentBigGin = true;
    EXPECT_EQ(big.Manager.GetCardAfterGinOrKnock(), Card());

    Table nothing;
    // This hand has cards left over, but no call is flagged, so the answer is still the empty
    // card.
    nothing.Deal(KnockHand, "");
    EXPECT_EQ(nothing.Manager.GetCardAfterGinOrKnock(), Card());
}

TEST(GameMoves, GinWhoseBestSplitLeavesTwoCardsDiscardsTheCardThatMakesIt) {
    // The best split of all eleven keeps A♠ A♥ out, but throwing 4♣ melds the other ten.
    Table table;
    table.Deal("4C AS 4S 3D 3S 3H 2D 2S 4D 2H AH", "");
    Hand& hand = table.Save().Hands[0];
    // Sets of twos, threes and fours leave the two aces, 2 points. Without 4♣ the runs A♠ to 4♠,
    // 2♦ to 4♦ and A♥ to 3♥ use all ten cards. Looking only at the deadwood would miss this, as
    // throwing either ace leaves the other.
    ASSERT_EQ(Text(hand.Deadwood), "A♥ A♠");
    table.Save().WentGin = true;
    const Card card = table.Manager.GetCardAfterGinOrKnock();
    EXPECT_EQ(card, C("4C"));
    table.Manager.Discard(card);
    EXPECT_EQ(hand.GetDeadwoodValue(), 0);
}

TEST(GameMoves, RemainingCardsAreTheOpponentsHandThenTheStock) {
    Table table;
    table.Deal("AC 2C", "KD QD", "3S 4S", "9H");
    // The hand of the side on turn and the discard pile are left out, and the stock is listed from
    // the bottom up.
    EXPECT_EQ(Text(table.Manager.GetRemainingCards()), "K♦ Q♦ 3♠ 4♠");
}

TEST(GameMoves, HintsFollowTheSetting) {
    struct NoHints : IRulesPreferences {
        bool HintsOn() const override { return false; }
    } noHints;
    Table table;
    EXPECT_TRUE(table.Manager.CanUseHint());
    table.Manager.SetPreferences(noHints);
    EXPECT_FALSE(table.Manager.CanUseHint());
}
