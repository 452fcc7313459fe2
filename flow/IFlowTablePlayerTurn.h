#pragma once
#include <optional>

#include "engine/routine/Routine.h"
#include "rules/Card.h"
#include "rules/GameAction.h"

namespace CorvaneLab {

// The player's turn on the table: the take, the discard and its confirmation.
class IFlowTablePlayerTurn {
public:
    virtual ~IFlowTablePlayerTurn() = default;

    // Pops the top card item of the pile into the hand and waits for the hand's arrangement.
    virtual Engine::Routine AnimatePlayerTake(bool fromDiscard) = 0;
    virtual std::optional<Card> PendingConfirmationCard() const = 0;
    virtual bool IsConfirmationPending(Card card) const = 0;
    virtual Engine::Routine MarkPendingConfirmation(Card card) = 0;
    // Takes the card's item out of the hand control (it stays on screen until AnimatePlayerDiscard).
    virtual void RemovePlayerCard(Card card) = 0;
    virtual void ShowDeadwoodDecrease(int value) = 0;
    virtual Engine::Routine AnimatePlayerDiscard(Card card) = 0;
    virtual void OnPlayerTurnExit() = 0;
    // Says what a run-out turn timer made for the player, for a few seconds.
    virtual void ShowTimeoutMove(const GameAction& move) = 0;
};

} // namespace CorvaneLab
