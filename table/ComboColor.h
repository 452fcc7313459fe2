#pragma once
#include "engine/core/Math.h"

namespace CorvaneLab {

// Colours of one meld on the table: the face tint and the highlight frame.
struct ComboColor {
    Engine::Color OverlayColor = Engine::Color::White();
    Engine::Color HighlightColor = Engine::Color::White();

    bool operator==(const ComboColor&) const = default;
};

} // namespace CorvaneLab
