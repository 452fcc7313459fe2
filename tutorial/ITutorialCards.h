#pragma once
#include "rules/Card.h"

namespace CorvaneLab {

// The player's card items and the piles as the tutorial shows them.
class ITutorialCards {
public:
    virtual ~ITutorialCards() = default;

    virtual void RaiseCard(Card card) = 0;
    virtual void DarkenCard(Card card) = 0;
    virtual void ResetCardHighlight(Card card) = 0;
    // Draws the player's hand above the dimming overlay.
    virtual void LiftPlayerHand() = 0;
    // Clears the stock pile on the table and lays its cards out again from the record.
    virtual void RelayStockPile() = 0;
};

} // namespace CorvaneLab
