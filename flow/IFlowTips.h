#pragma once
#include <optional>
#include <string>

#include "engine/routine/Routine.h"

namespace CorvaneLab {

// The tutorial's tips as the game states show them, by name ("YouMustDiscardACard").
class IFlowTips {
public:
    virtual ~IFlowTips() = default;

    virtual bool ShouldShowTip(const std::string& tip) const = 0;
    virtual bool HasShownTutorialTip(const std::string& tip) const = 0;
    virtual void SetTutorialTipAsShown(const std::string& tip) = 0;
    // A duration of none is the tip's default.
    virtual Engine::Routine ShowTip(std::string tip, std::optional<double> duration, std::string parameter,
                                    bool restorePreviousTip) = 0;
    virtual void HideTip(bool animate) = 0;
    virtual bool IsShowingTips() const = 0;
    virtual bool IsShowingTip(const std::string& tip) const = 0;
    virtual void HideAllPointingControls() = 0;
    // The tip's text in the current language.
    virtual std::string TipText(const std::string& tip) const = 0;
};

} // namespace CorvaneLab
