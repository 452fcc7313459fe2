#pragma once
#include <cstdint>

namespace Engine {

// Easing curves. Default stands for the project-wide default (TweenManager::SetDefaultEase).
enum class Ease : std::uint8_t {
    Default = 0,
    Linear,
    InQuad, OutQuad, InOutQuad,
    InCubic, OutCubic, InOutCubic,
    InQuart, OutQuart, InOutQuart,
    InSine, OutSine, InOutSine,
    InBack, OutBack, InOutBack,
    InElastic, OutElastic, InOutElastic,
    InBounce, OutBounce, InOutBounce,
    InExpo, OutExpo, InOutExpo,
};

namespace Eases {
// Eased progress for t in [0, 1]; Evaluate(e, 0) == 0 and Evaluate(e, 1) == 1 for every ease.
float Evaluate(Ease ease, float t);
// "OutQuad" -> Ease::OutQuad (for data assets); false when unknown.
bool TryParse(const char* name, Ease& out);
const char* Name(Ease ease);
// The curve that plays `ease` backwards (1 - ease(1 - t)): In and Out swap, symmetric curves stay.
// A hide that mirrors its show's overshooting curve overshoots past the start, never past the end.
Ease Mirror(Ease ease);
} // namespace Eases

} // namespace Engine
