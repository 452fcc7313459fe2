#pragma once
#include <optional>
#include <string>

#include "engine/routine/Routine.h"
#include "rules/ActionNames.h"
#include "rules/Card.h"
#include "rules/GameAction.h"
#include "rules/LayoffResult.h"

namespace CorvaneLab {

// The table as the game states drive it: each operation is one step of a state (the routines end when
// their animation has completed). The base does nothing and waits for nothing, so the state machine
// runs without a table (tests, tools); UITableFlow drives the real table.
class IFlowTable {
public:
    virtual ~IFlowTable() = default;

    // Launch of a round.
    virtual void ResetTable() {}
    virtual void SetStockPileVisible(bool /*visible*/) {}
    virtual void ShowRoundInfo(bool /*multiplayer*/) {}
    virtual void SpawnHowToPlayCards() {}
    // A resumed game: piles and hands laid out as the record says, without the deal.
    virtual void LayOutResumedGame() {}
    // Shows both piles and plays the deal of the round.
    virtual Engine::Routine AnimateRoundStart();
    virtual void UpdateScore() {}
    virtual void ClearTable() {}

    // Counters and buttons.
    virtual void ShowPlayerDeadwood() {}
    virtual void ShowOpponentDeadwood() {}
    virtual void UpdateHintButton() {}
    virtual void UpdateStockCounter() {}
    virtual void UpdateFadeFocus() {}
    virtual void ShowActionButton(ActionNames /*id*/) {}
    virtual void HideActionButton(ActionNames /*id*/) {}
    virtual void HideActionButtons(bool /*animate*/) {}
    virtual void HighlightHint(const GameAction& /*hint*/) {}
    virtual void HideHintHighlights() {}
    virtual Engine::Routine ShowCall(int playerIndex, ActionNames call, double seconds);

    // The remaining-cards control.
    virtual bool IsRemainingCardsShowing() const { return false; }
    virtual Engine::Routine ShowRemainingCards(bool show);

    // The player's turn. The take pops the top card item of the pile into the hand and waits for the
    // hand's arrangement.
    virtual Engine::Routine AnimatePlayerTake(bool fromDiscard);
    virtual std::optional<Card> PendingConfirmationCard() const { return std::nullopt; }
    virtual bool IsConfirmationPending(Card /*card*/) const { return false; }
    virtual Engine::Routine MarkPendingConfirmation(Card card);
    // Takes the card's item out of the hand control (it stays on screen until AnimatePlayerDiscard).
    virtual void RemovePlayerCard(Card /*card*/) {}
    virtual void ShowDeadwoodDecrease(int /*value*/) {}
    virtual Engine::Routine AnimatePlayerDiscard(Card card);
    virtual void OnPlayerTurnExit() {}
    // Says what a run-out turn timer made for the player, for a few seconds.
    virtual void ShowTimeoutMove(const GameAction& /*move*/) {}

    // The opponent's turn.
    virtual Engine::Routine AnimateOpponentTake(bool fromDiscard);
    virtual Engine::Routine AnimateOpponentDiscard(Card card);

    // Hand disclosure.
    virtual void PrepareDisclosure() {}
    virtual void ShowBottomTip(const std::string& /*text*/) {}
    virtual Engine::Routine DiscloseHands(bool showDeadwoodLabel, std::optional<ActionNames> ginShowcase);
    virtual Engine::Routine AnimateLayoff(LayoffResult result, int attackerIndex);
    virtual Engine::Routine AnimateDeadwoodDifference(bool bothHaveDeadwood);
    virtual Engine::Routine AnimateBonuses(bool undercut, bool ginShowcase);
    virtual void EndDisclosure() {}
    virtual void HideDisclosure() {}
    virtual Engine::Routine ShowDrawTip();

    static IFlowTable& None();
};

} // namespace CorvaneLab
