/*
 * Groups the colours of the undercut showcase; a member that is not set stays white, and
 * UIControllerData holds the group as an optional.
 */
#pragma once
#include "engine/core/Math.h"
#include "table/GradientInfo.h"

namespace CorvaneLab {

struct UndercutShowcaseAppearance {
    GradientInfo BackgroundGradient = GradientInfo::White();
    GradientInfo PanelGradient = GradientInfo::White();
    Engine::Color BorderColor = Engine::Color::White();
    Engine::Color RewardTextColor = Engine::Color::White();
    Engine::Color UndercutTextColor = Engine::Color::White();
};

} // namespace CorvaneLab
