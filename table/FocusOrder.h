#pragma once
#include <optional>
#include <vector>

#include "engine/core/Math.h"

namespace CorvaneLab {

// The order keyboard focus walks through things on screen.
class FocusOrder {
public:
    // Indices of the points (window pixels, y down) in reading order: rows from the top, each row
    // from the left; points less than rowTolerance apart vertically share a row.
    static std::vector<int> ReadingOrder(const std::vector<Engine::Vec2>& points, float rowTolerance);
    // One step from current among count places: Tab-like (wraps round), or clamped at the ends.
    // Without a current place the first step lands on the first (forward) or last (backward) place.
    static std::optional<int> Step(int count, std::optional<int> current, int direction, bool wrap);
};

} // namespace CorvaneLab
