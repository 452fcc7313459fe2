#pragma once
#include "engine/core/Math.h"

namespace CorvaneLab {

// Where a hand's card line and its disclosed rows sit, for one game kind.
struct PositionData {
    float CardPositionY = 0;
    float DisclosedDeadwoodOffsetY = 0;
    float DisclosedMeldsOffsetY = 0;
    float RevealedPositionY = 0;
    Engine::Vec3 Scale{1, 1, 1};
    // Applied to the vertical positions of the opponent layout and of the disclosure.
    float Multiplier = 1;
};

} // namespace CorvaneLab
