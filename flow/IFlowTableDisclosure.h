#pragma once
#include <optional>
#include <string>

#include "engine/routine/Routine.h"
#include "rules/ActionNames.h"
#include "rules/LayoffResult.h"

namespace CorvaneLab {

// The hands laid open at the end of a round: layoffs, the deadwood difference and the bonuses.
class IFlowTableDisclosure {
public:
    virtual ~IFlowTableDisclosure() = default;

    virtual void PrepareDisclosure() = 0;
    virtual void ShowBottomTip(const std::string& text) = 0;
    virtual Engine::Routine DiscloseHands(bool showDeadwoodLabel, std::optional<ActionNames> ginShowcase) = 0;
    virtual Engine::Routine AnimateLayoff(LayoffResult result, int attackerIndex) = 0;
    virtual Engine::Routine AnimateDeadwoodDifference(bool bothHaveDeadwood) = 0;
    virtual Engine::Routine AnimateBonuses(bool undercut, bool ginShowcase) = 0;
    virtual void EndDisclosure() = 0;
    virtual void HideDisclosure() = 0;
    virtual Engine::Routine ShowDrawTip() = 0;
};

} // namespace CorvaneLab
