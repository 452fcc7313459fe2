/*
 * Records outlines as lists of points, flattening curves as they are added. Each point goes
 * through the transform in force at that moment, while the pen position and contour start stay in
 * untransformed coordinates. The shape helpers are built from the same move, line and curve calls,
 * and each ends by closing its contour.
 */
#include "preferences/skins/VectorPath.h"

#include <algorithm>
#include <cmath>

namespace CorvaneLab {

namespace {
// About one segment per 2.5 pixels: a length of 50 gives 22, and the result stays within 2 to 96.
// Callers pass the length of the control polygon, which is never shorter than the curve.
int SegmentsFor(float pixelLength) { return std::clamp(static_cast<int>(pixelLength / 2.5f) + 2, 2, 96); }
float Distance(Engine::Vec2 a, Engine::Vec2 b) { return (a - b).Length(); }
} // namespace

Engine::Vec2 VectorPath::Map(float x, float y) const {
    Engine::Vec2 out;
    _transform.Apply(x, y, out.X, out.Y);
    return out;
}

// Drawing after Close, or before any MoveTo, opens a new contour at the pen position, so a
// finished contour is not extended.
VectorPath::Contour& VectorPath::Current() {
    if (!_open) MoveTo(_last.X, _last.Y);
    return _contours.back();
}

VectorPath& VectorPath::MoveTo(float x, float y) {
    _contours.emplace_back();
    _contours.back().push_back(Map(x, y));
    _last = _start = {x, y};
    _open = true;
    return *this;
}

VectorPath& VectorPath::LineTo(float x, float y) {
    Current().push_back(Map(x, y));
    _last = {x, y};
    return *this;
}

VectorPath& VectorPath::QuadTo(float cx, float cy, float x, float y) {
    auto& contour = Current();
    // Control points are mapped before flattening, so the segment count follows the size in
    // pixels, not in the caller's units.
    const Engine::Vec2 p0 = Map(_last.X, _last.Y), p1 = Map(cx, cy), p2 = Map(x, y);
    const int n = SegmentsFor(Distance(p0, p1) + Distance(p1, p2));
    // Starts at 1 because the contour already holds the curve's start point; i = n lands on the
    // end point.
    for (int i = 1; i <= n; ++i) {
        const float t = static_cast<float>(i) / n, u = 1.0f - t;
        contour.push_back(p0 * (u * u) + p1 * (2 * u * t) + p2 * (t * t));
    }
    _last = {x, y};
    return *this;
}

VectorPath& VectorPath::CubicTo(float c1x, float c1y, float c2x, float c2y, float x, float y) {
    auto& contour = Current();
    const Engine::Vec2 p0 = Map(_last.X, _last.Y), p1 = Map(c1x, c1y), p2 = Map(c2x, c2y), p3 = Map(x, y);
    const int n = SegmentsFor(Distance(p0, p1) + Distance(p1, p2) + Distance(p2, p3));
    for (int i = 1; i <= n; ++i) {
        const float t = static_cast<float>(i) / n, u = 1.0f - t;
        contour.push_back(p0 * (u * u * u) + p1 * (3 * u * u * t) + p2 * (3 * u * t * t) + p3 * (t * t * t));
    }
    _last = {x, y};
    return *this;
}

// Adds no closing point; it only returns the pen to the start and makes the next drawing call open
// a new contour.
VectorPath& VectorPath::Close() {
    _last = _start;
    _open = false;
    return *this;
}

VectorPath& VectorPath::AddRect(float x, float y, float width, float height) {
    MoveTo(x, y).LineTo(x + width, y).LineTo(x + width, y + height).LineTo(x, y + height);
    return Close();
}

VectorPath& VectorPath::AddRoundedRect(float x, float y, float width, float height, float radius) {
    // At most half the shorter side, so opposite corners can't overlap: a 30 by 10 rectangle with
    // radius 8 gets 5.
    const float r = std::clamp(radius, 0.0f, std::min(width, height) * 0.5f);
    if (r <= 0.0f) return AddRect(x, y, width, height);
    // Circular arcs as cubics (kappa = 0.5523).
    const float k = r * (1.0f - 0.5522847f);
    MoveTo(x + r, y);
    LineTo(x + width - r, y);
    CubicTo(x + width - k, y, x + width, y + k, x + width, y + r);
    LineTo(x + width, y + height - r);
    CubicTo(x + width, y + height - k, x + width - k, y + height, x + width - r, y + height);
    LineTo(x + r, y + height);
    CubicTo(x + k, y + height, x, y + height - k, x, y + height - r);
    LineTo(x, y + r);
    CubicTo(x, y + k, x + k, y, x + r, y);
    return Close();
}

VectorPath& VectorPath::AddEllipse(float cx, float cy, float rx, float ry) {
    const float kx = rx * 0.5522847f, ky = ry * 0.5522847f;
    MoveTo(cx + rx, cy);
    CubicTo(cx + rx, cy + ky, cx + kx, cy + ry, cx, cy + ry);
    CubicTo(cx - kx, cy + ry, cx - rx, cy + ky, cx - rx, cy);
    CubicTo(cx - rx, cy - ky, cx - kx, cy - ry, cx, cy - ry);
    CubicTo(cx + kx, cy - ry, cx + rx, cy - ky, cx + rx, cy);
    return Close();
}

VectorPath& VectorPath::AddLine(float x0, float y0, float x1, float y1, float width) {
    const float dx = x1 - x0, dy = y1 - y0;
    const float length = std::sqrt(dx * dx + dy * dy);
    // A line without length has no direction to offset from, so nothing is added.
    if (length <= 0.0f) return *this;
    // Half the width, at right angles to the line: from (0, 0) to (10, 0) with width 2 this is (0,
    // 1), giving corners at y = 1 and y = -1.
    const float nx = -dy / length * width * 0.5f, ny = dx / length * width * 0.5f;
    MoveTo(x0 + nx, y0 + ny).LineTo(x1 + nx, y1 + ny).LineTo(x1 - nx, y1 - ny).LineTo(x0 - nx, y0 - ny);
    return Close();
}

// The points are copied as already mapped by the other path, so this path's transform is not
// applied to them. Reversing the order flips the winding, so inside a contour of the original
// direction the sum is 1 - 1 = 0, a hole.
VectorPath& VectorPath::AddReversed(const VectorPath& other) {
    for (const auto& contour : other._contours) {
        _contours.emplace_back(contour.rbegin(), contour.rend());
    }
    _open = false;
    return *this;
}

} // namespace CorvaneLab
