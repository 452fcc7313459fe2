#pragma once
#include "rules/ActionNames.h"

namespace CorvaneLab {

// Pause before the computer carries out an action, so the player can follow it.
struct AIActionDelay {
    ActionNames ActionId = ActionNames::Pass;
    float DelayBeforeActionSeconds = 0.0f;
};

} // namespace CorvaneLab
