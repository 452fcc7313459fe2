#pragma once
#include "rules/ActionNames.h"

namespace CorvaneLab {

// How far a call banner is raised for one call and game kind.
struct CallPosition {
    ActionNames ActionId = ActionNames::Pass;
    float OffsetY = 0;
    bool Multiplayer = false;
};

} // namespace CorvaneLab
