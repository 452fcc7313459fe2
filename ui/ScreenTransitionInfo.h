#pragma once
#include <cstdint>

#include "engine/tween/Ease.h"

namespace CorvaneLab {

enum class ScreenTransitionAnimationType : std::int32_t { Fade = 0, Swipe = 1 };

// How a screen comes in or goes out.
struct ScreenTransitionInfo {
    bool Animate = true;
    ScreenTransitionAnimationType AnimationType = ScreenTransitionAnimationType::Fade;
    double AnimationDuration = 0.3;
    Engine::Ease AnimationCurve = Engine::Ease::Default;
};

} // namespace CorvaneLab
