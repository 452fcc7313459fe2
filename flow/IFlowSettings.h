#pragma once

namespace CorvaneLab {

// The player's settings the game states read.
class IFlowSettings {
public:
    virtual ~IFlowSettings() = default;

    virtual bool ConfirmCardOn() const = 0;
    virtual bool CardsTooltipOn() const = 0;
    virtual void SetShowingRemainingCardsTooltip(bool showing) = 0;
};

} // namespace CorvaneLab
