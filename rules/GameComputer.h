#pragma once
#include <cstdint>
#include <optional>
#include <vector>

#include "rules/Card.h"
#include "rules/DeadwoodValueInfo.h"
#include "rules/GameAction.h"
#include "rules/GameContext.h"
#include "rules/GameSettings.h"
#include "rules/Hand.h"
#include "rules/IRulesPreferences.h"
#include "rules/ITutorialPermissions.h"
#include "rules/MeldCalculator.h"

namespace CorvaneLab {

// The legal moves of the side on turn, read from the context at each call (no state of its own): what
// the computer player and the tutorial choose from, and what the player's input is checked against.
//
// Seams: the tutorial may forbid moves (ITutorialPermissions, everything allowed by default); the
// straight-gin setting comes from IRulesPreferences (off by default).
class GameComputer {
public:
    // All references must outlive the object.
    GameComputer(const CorvaneLab::GameContext& gameContext, const CorvaneLab::GameSettings& gameSettings,
                 const CorvaneLab::MeldCalculator& meldCalculator);

    void SetTutorial(const ITutorialPermissions& tutorial) { _tutorial = &tutorial; }
    void SetPreferences(const IRulesPreferences& preferences) { _preferences = &preferences; }

    const CorvaneLab::GameContext& GameContext() const { return _gameContext; }
    const CorvaneLab::GameSettings& GameSettings() const { return _gameSettings; }
    const CorvaneLab::MeldCalculator& MeldCalculator() const { return _meldCalculator; }

    bool CanPass() const;
    bool CanTakeFromStock() const;
    bool CanTakeFromDiscard() const;
    bool IsFirstTurnAfterBothPasses() const;
    // The hand holds one card more than a full hand.
    bool CanDiscard() const;
    bool CanDiscard(Card card) const;
    // The hand's last card came from the discard pile and is this card.
    bool IsJustTakenFromDiscardPile(Card card) const;
    bool CanKnock() const;
    bool CanKnock(std::int32_t deadwoodValue) const;
    bool CanGin() const;
    bool CanBigGin() const;
    // Pass, knock, gin or big gin (taking and discarding do not count).
    bool AreAnyActionsAvailable() const;
    // The stock holds more than MinCardsInStock cards.
    bool HaveEnoughCardsInStockToContinue() const;

    // In this order: Pass, Knock, TakeStock, TakeDiscard (with the upcard), Gin, BigGin, then one
    // Discard per discardable card in hand order. The computer player takes the first match.
    std::vector<GameAction> GetAvailableActions() const;
    // The hand's cards (in arrival order) that may be discarded now.
    std::vector<Card> GetCardsThatCanBeDiscarded() const;

    std::int32_t GetCardsValue(const std::vector<Card>& cards) const;
    // Throws std::logic_error "Card {0} not defined" for a rank outside ace to king.
    std::int32_t GetCardValue(CardType cardType) const;
    // The least deadwood left by discarding one of `cards` (in order, earlier card on ties), never
    // trying the card the current hand has just taken from the discard pile. `cards` must hold a card
    // that may be tried (with none, the value is INT32_MAX and the card the default card).
    DeadwoodValueInfo GetMinimumDeadwoodValue(const std::vector<Card>& cards) const;
    // A lower bound of GetMinimumDeadwoodValue(cards).Value that needs no meld search (the lowest
    // int for odd card lists); lets the action list and the computer player skip hopeless searches.
    static std::int32_t LeastDeadwoodBound(const std::vector<Card>& cards);

private:
    const Hand& CurrentHand() const { return _gameContext.CurrentHand(); }
    const GameSave& Record() const;
    std::optional<Card> JustTakenFromDiscardPile() const;
    bool CanKnockWith(std::int32_t minimumDeadwood) const;
    bool CanGinWith(const DeadwoodValueInfo& minimum) const;
    // CanDiscard(card) for a card of a full hand: the hand and record are read once per listing.
    bool CanDiscardHeld(const GameSave& save, const Hand& hand, Card card) const;

    const CorvaneLab::GameContext& _gameContext;
    const CorvaneLab::GameSettings& _gameSettings;
    const CorvaneLab::MeldCalculator& _meldCalculator;
    const ITutorialPermissions* _tutorial = &ITutorialPermissions::AllowAll();
    const IRulesPreferences* _preferences = &IRulesPreferences::Defaults();
};

} // namespace CorvaneLab
