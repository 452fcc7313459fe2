#pragma once
#include "engine/core/Math.h"
#include "engine/render/Gradient.h"

namespace CorvaneLab {

// Two colours of a gradient graphic; a fresh one runs red to blue so a forgotten setup is obvious.
struct GradientInfo {
    Engine::Color StartColor{1, 0, 0, 1};
    Engine::Color EndColor{0, 0, 1, 1};

    static GradientInfo Of(Engine::Color start, Engine::Color end) {
        GradientInfo info;
        info.StartColor = start;
        info.EndColor = end;
        return info;
    }
    static GradientInfo White() { return Of(Engine::Color::White(), Engine::Color::White()); }

    // Applying keeps the graphic's direction: only the two linear colours change.
    void ApplyTo(Engine::Gradient& gradient) const {
        gradient.Start = StartColor;
        gradient.End = EndColor;
    }

    bool operator==(const GradientInfo&) const = default;
};

} // namespace CorvaneLab
