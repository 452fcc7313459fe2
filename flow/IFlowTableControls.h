#pragma once
#include "engine/routine/Routine.h"
#include "rules/ActionNames.h"
#include "rules/GameAction.h"

namespace CorvaneLab {

// The table's counters, buttons, hints, calls and the remaining-cards control during the turns.
class IFlowTableControls {
public:
    virtual ~IFlowTableControls() = default;

    virtual void ShowPlayerDeadwood() = 0;
    virtual void ShowOpponentDeadwood() = 0;
    virtual void UpdateHintButton() = 0;
    virtual void UpdateStockCounter() = 0;
    virtual void UpdateFadeFocus() = 0;
    virtual void ShowActionButton(ActionNames id) = 0;
    virtual void HideActionButton(ActionNames id) = 0;
    virtual void HideActionButtons(bool animate) = 0;
    virtual void HighlightHint(const GameAction& hint) = 0;
    virtual void HideHintHighlights() = 0;
    virtual Engine::Routine ShowCall(int playerIndex, ActionNames call, double seconds) = 0;

    virtual bool IsRemainingCardsShowing() const = 0;
    virtual Engine::Routine ShowRemainingCards(bool show) = 0;
};

} // namespace CorvaneLab
