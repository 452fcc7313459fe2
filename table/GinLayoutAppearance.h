#pragma once
#include "engine/core/Math.h"
#include "rules/ActionNames.h"
#include "table/GradientInfo.h"

namespace CorvaneLab {

// Colours of the gin showcase for one call (Gin or BigGin).
struct GinLayoutAppearance {
    ActionNames ActionId = ActionNames::Gin;
    GradientInfo CircleBackgroundGradient = GradientInfo::White();
    Engine::Color CircleBorderColor = Engine::Color::White();
    Engine::Color CircleTextColor = Engine::Color::White();
    Engine::Color GinTextColor = Engine::Color::White();
};

} // namespace CorvaneLab
