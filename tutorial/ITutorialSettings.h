#pragma once

namespace CorvaneLab {

// The player's setting the tutorial switches on (the remaining-cards tooltip).
class ITutorialSettings {
public:
    virtual ~ITutorialSettings() = default;

    virtual bool IsCardsTooltipOn() const = 0;
    virtual void ToggleCardsTooltip() = 0;
};

} // namespace CorvaneLab
