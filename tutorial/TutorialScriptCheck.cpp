/*
 * Replays the fixed moves of a tutorial round against its predefined deal and reports the first
 * thing that does not fit as text. Check tests the deck and the dealer first, then hands over to
 * the check for that round, which can therefore rely on ten-card hands and a defined upcard.
 * TutorialSettings runs it while loading and puts the text in its warning. Nothing is kept between
 * calls, and the deal itself is not changed.
 */
#include "tutorial/TutorialScriptCheck.h"

#include <algorithm>
#include <set>
#include <vector>

#include "rules/MeldCalculator.h"
#include "tutorial/TutorialSettings.h"

namespace CorvaneLab {
namespace {

bool Holds(const std::vector<Card>& cards, Card card) {
    return std::find(cards.begin(), cards.end(), card) != cards.end();
}

void Remove(std::vector<Card>& cards, Card card) {
    const auto it = std::find(cards.begin(), cards.end(), card);
    if (it != cards.end()) cards.erase(it);
}

std::string WholeDeck(const PredefinedCardSet& set) {
    if (set.PlayerCards.size() != 10 || set.OpponentCards.size() != 10 || set.StockPile.size() != 31 ||
        !set.DiscardCard.IsDefined())
        return "the card set does not deal 10 + 10 cards, an upcard and 31 stock cards";
    std::set<int> bits;
    for (const auto* list : {&set.PlayerCards, &set.OpponentCards, &set.StockPile})
        for (const Card& card : *list) {
            if (!card.IsDefined()) return "the card set holds a card that is not defined";
            bits.insert(MeldCalculator::CardBit(card));
        }
    // Equal cards collapse into one entry, so 10 + 10 + 31 + 1 cards give 52 entries only if none
    // repeats; one repeated card would give 51.
    bits.insert(MeldCalculator::CardBit(set.DiscardCard));
    if (bits.size() != 52) return "the card set names a card twice";
    return {};
}

std::string NotHeld(const char* who, Card card) { return card.ToString() + " is not in the " + who + "'s hand"; }

// Take the upcard, throw the scripted card; the computer takes it and throws its scripted card; take
// that one and knock.
std::string CheckFirstRound(const PredefinedCardSet& set, const TutorialSettings& settings, int knockThreshold) {
    std::vector<Card> player = set.PlayerCards, opponent = set.OpponentCards;
    const Card toThrow = settings.FirstRoundFirstCardToDiscard;
    const Card computerThrow = settings.FirstRoundOpponentCardToDiscard;
    // Tested before the upcard joins the hand, so the card to throw must come from the deal
    // itself.
    if (!Holds(player, toThrow)) return NotHeld("player", toThrow);
    if (!Holds(opponent, computerThrow)) return NotHeld("computer", computerThrow);
    player.push_back(set.DiscardCard);
    Remove(player, toThrow);
    opponent.push_back(toThrow);
    Remove(opponent, computerThrow);
    player.push_back(computerThrow);
    // The hand now has 10 + 1 - 1 + 1 = 11 cards, one more than a knock keeps, hence the deadwood
    // after a discard.
    const DeadwoodValueInfo knock = MeldCalculator().MinimumDeadwoodAfterDiscard(player, computerThrow);
    // The limit is inclusive: with a threshold of 10, a deadwood of 10 passes and 11 fails.
    if (knock.Value > knockThreshold)
        return "the player cannot knock after taking " + computerThrow.ToString();
    return {};
}

// The computer passes; the player takes the upcard and throws; the computer takes and throws three
// scripted cards over its next turns; the stock is arranged before the first draw.
std::string CheckSecondRound(const PredefinedCardSet& set, const TutorialSettings& settings) {
    if (!Holds(set.PlayerCards, settings.SecondRoundFirstCardToDiscard))
        return NotHeld("player", settings.SecondRoundFirstCardToDiscard);
    // All three must be in the dealt hand; a card the computer would pick up during the round does
    // not count.
    for (Card card : {settings.SecondRoundOpponentCardToDiscard, settings.SecondRoundOpponentCardToDiscard2,
                      settings.SecondRoundOpponentCardToDiscard3})
        if (!Holds(set.OpponentCards, card)) return NotHeld("computer", card);
    for (Card card : {Card(CardSuit::Hearts, CardType::Four), Card(CardSuit::Hearts, CardType::Six),
                      Card(CardSuit::Spades, CardType::Six)})
        if (!Holds(set.StockPile, card)) return card.ToString() + " is not in the stock";
    // 9♠ matters only when the player was dealt both 7♠ and 8♠; with just one of them its place is
    // not checked.
    const bool spadesRun = Holds(set.PlayerCards, {CardSuit::Spades, CardType::Seven}) &&
                           Holds(set.PlayerCards, {CardSuit::Spades, CardType::Eight});
    if (spadesRun && !Holds(set.StockPile, {CardSuit::Spades, CardType::Nine})) return "9♠ is not in the stock";
    return {};
}

std::string CheckThirdRound(const PredefinedCardSet& set) {
    if (!Holds(set.StockPile, {CardSuit::Spades, CardType::Six})) return "6♠ is not in the stock";
    return {};
}

} // namespace

std::string TutorialScriptCheck::Check(std::size_t roundIndex, const TutorialRound& round,
                                       const TutorialSettings& settings, int knockThreshold) {
    if (!round.CardSet) return "the round has no card set";
    const PredefinedCardSet& set = *round.CardSet;
    if (std::string problem = WholeDeck(set); !problem.empty()) return problem;
    // The first and third rounds open with the player's move, the second with the computer's pass.
    const bool playerDeals = roundIndex == 1;
    if (round.IsPlayerDealer != playerDeals)
        return playerDeals ? "the player must deal this round" : "the computer must deal this round";
    switch (roundIndex) {
    case 0: return CheckFirstRound(set, settings, knockThreshold);
    case 1: return CheckSecondRound(set, settings);
    case 2: return CheckThirdRound(set);
    // Index 3 and up gets here only after passing the deck and dealer checks, so those problems
    // are named first.
    default: return "there are only three tutorial rounds";
    }
}

} // namespace CorvaneLab
