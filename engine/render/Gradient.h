#pragma once
#include "engine/render/ColorOps.h"

namespace Engine {

enum class GradientDirection : int { Vertical = 0, Horizontal = 1 };

// A two-colour linear gradient. Vertical runs from Start at the top to End at the bottom, horizontal
// from Start at the left to End at the right.
struct Gradient {
    Color Start = Color::White();
    Color End = Color::White();
    GradientDirection Direction = GradientDirection::Vertical;

    bool operator==(const Gradient&) const = default;
};

} // namespace Engine
