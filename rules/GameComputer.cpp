#include "rules/GameComputer.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <limits>
#include <stdexcept>

namespace CorvaneLab {

namespace {

constexpr std::uint64_t NoMask = ~std::uint64_t{0};

// The card's bit, or NoMask for an undefined or repeated card.
std::uint64_t AddCard(std::uint64_t mask, Card card) {
    const unsigned suit = static_cast<unsigned>(card.CardSuit) - 1u;
    const unsigned rank = static_cast<unsigned>(card.CardType) - 1u;
    if (mask == NoMask || suit >= 4u || rank >= 13u) return NoMask;
    const std::uint64_t bit = std::uint64_t{1} << (suit * 13u + rank);
    return (mask & bit) != 0 ? NoMask : mask | bit;
}

// A card in no candidate meld of three or more stays deadwood whatever else is discarded, so the least
// deadwood after a discard is at least the value of those cards less the highest of them. Odd hands
// (undefined or repeated cards) get no bound, so that the full search sees them.
std::int32_t BoundOfMask(std::uint64_t mask) {
    if (mask == NoMask) return std::numeric_limits<std::int32_t>::min();
    std::uint64_t meldable = 0;
    for (int suit = 0; suit < 4; ++suit) {
        const std::uint64_t row = (mask >> (suit * 13)) & 0x1FFFu;
        const std::uint64_t starts = row & (row >> 1) & (row >> 2);
        meldable |= (starts | starts << 1 | starts << 2) << (suit * 13);
    }
    // Ranks held three or four times: every card of such a rank can be in a set.
    const std::uint64_t m0 = mask & 0x1FFFu, m1 = (mask >> 13) & 0x1FFFu, m2 = (mask >> 26) & 0x1FFFu,
                        m3 = (mask >> 39) & 0x1FFFu;
    const std::uint64_t three = (m0 & m1 & (m2 | m3)) | ((m0 | m1) & m2 & m3);
    meldable |= mask & (three | three << 13 | three << 26 | three << 39);
    std::int32_t value = 0;
    std::int32_t highest = 0;
    for (std::uint64_t loose = mask & ~meldable; loose != 0; loose &= loose - 1) {
        const int rank = std::countr_zero(loose) % 13 + 1;
        const std::int32_t cardValue = rank > 10 ? 10 : rank;
        value += cardValue;
        highest = std::max(highest, cardValue);
    }
    return value - highest;
}

} // namespace

std::int32_t GameComputer::LeastDeadwoodBound(const std::vector<Card>& cards) {
    std::uint64_t mask = 0;
    for (const Card& card : cards) mask = AddCard(mask, card);
    return BoundOfMask(mask);
}

GameComputer::GameComputer(const CorvaneLab::GameContext& gameContext, const CorvaneLab::GameSettings& gameSettings,
                           const CorvaneLab::MeldCalculator& meldCalculator)
    : _gameContext(gameContext), _gameSettings(gameSettings), _meldCalculator(meldCalculator) {}

const GameSave& GameComputer::Record() const {
    const GameSave* save = _gameContext.GameSave();
    if (save == nullptr) throw std::logic_error("Game context has no current game");
    return *save;
}

std::optional<Card> GameComputer::JustTakenFromDiscardPile() const {
    const std::optional<CardInfo> last = CurrentHand().GetLastCard();
    if (last && last->Source == CardLocations::Discard) return last->Card;
    return std::nullopt;
}

bool GameComputer::CanPass() const {
    const GameSave& save = Record();
    if (save.FirstCardTaken || !_tutorial->CanPass()) return false;
    const bool dealerOnTurn = save.CurrentPlayerIndex == save.DealerIndex;
    return (!dealerOnTurn && save.PassedTimes == 0) || (dealerOnTurn && save.PassedTimes == 1);
}

bool GameComputer::CanTakeFromStock() const {
    const GameSave& save = Record();
    return static_cast<std::int32_t>(CurrentHand().CardInfos.size()) == _gameSettings.CardsPerHand &&
           (save.FirstCardTaken || save.PassedTimes >= 2) && !save.StockPile.empty() &&
           _tutorial->CanTakeFromStock();
}

bool GameComputer::IsFirstTurnAfterBothPasses() const {
    const GameSave& save = Record();
    return save.PassedTimes == 2 && save.TurnNumber == 3;
}

bool GameComputer::CanTakeFromDiscard() const {
    // An empty discard pile has no card to take (the upcard phase and every later turn begin with one).
    return static_cast<std::int32_t>(CurrentHand().CardInfos.size()) == _gameSettings.CardsPerHand &&
           !IsFirstTurnAfterBothPasses() && !Record().DiscardPile.empty() && _tutorial->CanTakeFromDiscard();
}

bool GameComputer::CanDiscard() const {
    return static_cast<std::int32_t>(CurrentHand().CardInfos.size()) == _gameSettings.CardsPerHand + 1;
}

bool GameComputer::IsJustTakenFromDiscardPile(Card card) const {
    const std::optional<Card> taken = JustTakenFromDiscardPile();
    return taken && *taken == card;
}

bool GameComputer::CanDiscard(Card card) const {
    if (!CanDiscard()) return false;
    const Hand& hand = CurrentHand();
    // Only a card the side holds can be thrown.
    if (!hand.Contains(card)) return false;
    return CanDiscardHeld(Record(), hand, card);
}

bool GameComputer::CanDiscardHeld(const GameSave& save, const Hand& hand, Card card) const {
    // Never the card just taken from the discard pile.
    if (!hand.CardInfos.empty() && hand.CardInfos.back().Source == CardLocations::Discard &&
        hand.CardInfos.back().Card == card)
        return false;
    if (save.Knocking) {
        std::vector<Card> rest = hand.GetCards();
        rest.erase(std::find(rest.begin(), rest.end(), card));
        return CanKnock(_meldCalculator.GetDeadwoodValue(rest));
    }
    if (!save.WentGin) return _tutorial->CanDiscard(card);
    if (hand.Deadwood.size() == 1 && hand.Deadwood.front() == card) return true;
    // The gin is made by any card whose discard leaves no deadwood: the best split of the eleven cards
    // may leave two small cards (A♠ A♥ beside 2-3-4 sets and 4♣), or only the card just taken from the
    // discard pile while another discard melds everything.
    std::vector<Card> rest = hand.GetCards();
    rest.erase(std::find(rest.begin(), rest.end(), card));
    return _meldCalculator.GetDeadwoodValue(rest) == 0;
}

bool GameComputer::CanKnock(std::int32_t deadwoodValue) const { return deadwoodValue <= _gameSettings.KnockThreshold; }

bool GameComputer::CanKnockWith(std::int32_t minimumDeadwood) const {
    if (!CanDiscard()) return false;
    if (_preferences->StraightGinOn() && !_gameContext.MultiplayerGame) return false;
    return CanKnock(minimumDeadwood);
}

bool GameComputer::CanKnock() const {
    if (!CanDiscard()) return false;
    if (_preferences->StraightGinOn() && !_gameContext.MultiplayerGame) return false;
    return CanKnock(GetMinimumDeadwoodValue(CurrentHand().GetCards()).Value);
}

bool GameComputer::CanBigGin() const { return CanDiscard() && CurrentHand().GetDeadwoodValue() == 0; }

bool GameComputer::CanGinWith(const DeadwoodValueInfo& minimum) const {
    const Hand& hand = CurrentHand();
    if (!CanDiscard() || hand.GetDeadwoodValue() <= 0 || minimum.Value != 0) return false;
    // The card that makes the gin: the single deadwood card when it may go, otherwise the card whose
    // discard leaves none (the search never proposes the card just taken from the discard pile).
    if (hand.Deadwood.size() == 1 && CanDiscard(hand.Deadwood.front())) return true;
    return CanDiscard(minimum.CardToBeDiscarded);
}

bool GameComputer::CanGin() const {
    const Hand& hand = CurrentHand();
    if (!CanDiscard() || hand.GetDeadwoodValue() <= 0) return false;
    return CanGinWith(GetMinimumDeadwoodValue(hand.GetCards()));
}

bool GameComputer::AreAnyActionsAvailable() const { return CanPass() || CanKnock() || CanGin() || CanBigGin(); }

bool GameComputer::HaveEnoughCardsInStockToContinue() const {
    return static_cast<std::int32_t>(Record().StockPile.size()) > _gameSettings.MinCardsInStock;
}

std::vector<GameAction> GameComputer::GetAvailableActions() const {
    const GameSave& save = Record();
    const Hand& hand = CurrentHand();
    const bool full = CanDiscard();
    std::vector<GameAction> actions;
    // Called for every decision: one allocation for the whole list.
    actions.reserve(6 + (full ? hand.CardInfos.size() : 0));
    // Knock and gin ask the same least-deadwood question; it is answered once.
    // When no discard can leave little enough deadwood, the search is skipped: neither call is legal.
    DeadwoodValueInfo minimum;
    if (full) {
        std::uint64_t mask = 0;
        for (const CardInfo& info : hand.CardInfos) mask = AddCard(mask, info.Card);
        if (BoundOfMask(mask) <= std::max(_gameSettings.KnockThreshold, 0))
            minimum = GetMinimumDeadwoodValue(hand.GetCards());
        else
            minimum.Value = std::numeric_limits<std::int32_t>::max();
    }

    if (CanPass()) actions.emplace_back(ActionNames::Pass);
    if (full && CanKnockWith(minimum.Value)) actions.emplace_back(ActionNames::Knock);
    if (CanTakeFromStock()) actions.emplace_back(ActionNames::TakeStock);
    if (CanTakeFromDiscard()) actions.emplace_back(ActionNames::TakeDiscard, save.DiscardPile.back());
    if (full && CanGinWith(minimum)) actions.emplace_back(ActionNames::Gin);
    if (CanBigGin()) actions.emplace_back(ActionNames::BigGin);
    if (full)
        for (const CardInfo& info : hand.CardInfos)
            if (CanDiscardHeld(save, hand, info.Card)) actions.emplace_back(ActionNames::Discard, info.Card);
    return actions;
}

std::vector<Card> GameComputer::GetCardsThatCanBeDiscarded() const {
    std::vector<Card> cards;
    if (!CanDiscard()) return cards;
    const GameSave& save = Record();
    const Hand& hand = CurrentHand();
    cards.reserve(hand.CardInfos.size());
    for (const CardInfo& info : hand.CardInfos)
        if (CanDiscardHeld(save, hand, info.Card)) cards.push_back(info.Card);
    return cards;
}

std::int32_t GameComputer::GetCardsValue(const std::vector<Card>& cards) const {
    std::int32_t sum = 0;
    for (const Card& card : cards) sum += GetCardValue(card.CardType);
    return sum;
}

std::int32_t GameComputer::GetCardValue(CardType cardType) const { return Card::GetValue(cardType); }

DeadwoodValueInfo GameComputer::GetMinimumDeadwoodValue(const std::vector<Card>& cards) const {
    return _meldCalculator.MinimumDeadwoodAfterDiscard(cards, JustTakenFromDiscardPile());
}

} // namespace CorvaneLab
