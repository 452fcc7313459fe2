/*
 * Sorts screen points into rows for keyboard focus and moves an index one place forward or back.
 * Both functions work on their arguments alone and keep no state.
 */
#include "table/FocusOrder.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace CorvaneLab {

std::vector<int> FocusOrder::ReadingOrder(const std::vector<Engine::Vec2>& points, float rowTolerance) {
    std::vector<int> order(points.size());
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) { return points[a].Y < points[b].Y; });
    // Rows grow from their first (topmost) point, so a slanted line of buttons stays one row.
    std::vector<int> row(points.size(), 0);
    int rows = 0;
    float rowTop = 0;
    for (std::size_t k = 0; k < order.size(); ++k) {
        const float y = points[order[k]].Y;
        // With a tolerance of 20, heights 100, 115 and 125 give two rows: 115 joins 100, but 125
        // lies 25 below that row's top and starts the next.
        if (k == 0 || y - rowTop >= rowTolerance) {
            if (k > 0) ++rows;
            rowTop = y;
        }
        row[order[k]] = rows;
    }
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
        return row[a] != row[b] ? row[a] < row[b] : points[a].X < points[b].X;
    });
    return order;
}

std::optional<int> FocusOrder::Step(int count, std::optional<int> current, int direction, bool wrap) {
    if (count <= 0) return std::nullopt;
    if (!current || *current < 0 || *current >= count) return direction >= 0 ? 0 : count - 1;
    const int next = *current + (direction >= 0 ? 1 : -1);
    // Adding count keeps a step back from 0 positive: with 5 places, (-1 + 5) % 5 is 4.
    if (wrap) return (next + count) % count;
    return std::clamp(next, 0, count - 1);
}

} // namespace CorvaneLab
