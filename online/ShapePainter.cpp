/*
 * Rasterizes shapes given as distance functions, negative inside and positive outside. The static
 * builders return such functions, and Union, Intersect and Subtract combine them into new ones.
 * Nothing is drawn until Fill or FillVertical samples the function at each pixel centre, turns the
 * distance into coverage and blends the colour into the bitmap. Fills stack in call order, later
 * ones on top.
 */
#include "online/ShapePainter.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace CorvaneLab {

namespace {
constexpr float Pi = std::numbers::pi_v<float>;

// Source-over blending with colours not multiplied by alpha, hence the division by outA. Over an
// empty pixel the source colour is kept with alpha a; at a = 0.5 over an opaque pixel the result
// is the average of both.
void Blend(std::uint32_t& pixel, const Engine::Color& colour, float coverage) {
    const float a = std::clamp(colour.A * coverage, 0.0f, 1.0f);
    if (a <= 0.0f) return;
    const float dr = static_cast<float>(pixel & 0xFF) / 255.0f, dg = static_cast<float>((pixel >> 8) & 0xFF) / 255.0f,
                db = static_cast<float>((pixel >> 16) & 0xFF) / 255.0f, da = static_cast<float>(pixel >> 24) / 255.0f;
    const float outA = a + da * (1 - a);
    auto mix = [&](float s, float d) { return outA > 0 ? (s * a + d * da * (1 - a)) / outA : 0.0f; };
    auto byte = [](float v) { return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); };
    pixel = Engine::Bitmap::Pack(byte(mix(colour.R, dr)), byte(mix(colour.G, dg)), byte(mix(colour.B, db)), byte(outA));
}
} // namespace

// Sizes below 1 are raised to 1. The shorter side sets the scale from unit distance to pixels: 160
// for a 160 by 180 picture.
ShapePainter::ShapePainter(int width, int height)
    : _bitmap(std::max(width, 1), std::max(height, 1)), _pixelsPerUnit(static_cast<float>(std::min(std::max(width, 1), std::max(height, 1)))) {}

void ShapePainter::Fill(const Distance& shape, const Engine::Color& colour) { FillVertical(shape, colour, colour, 0, 1); }

void ShapePainter::FillVertical(const Distance& shape, const Engine::Color& top, const Engine::Color& bottom, float fromY,
                                float toY) {
    const float w = static_cast<float>(_bitmap.Width), h = static_cast<float>(_bitmap.Height);
    for (int y = 0; y < _bitmap.Height; ++y) {
        const float uy = (static_cast<float>(y) + 0.5f) / h;
        // Rows above fromY take the top colour and rows below toY the bottom one. An empty or
        // reversed range gives the top colour throughout.
        const float t = toY > fromY ? std::clamp((uy - fromY) / (toY - fromY), 0.0f, 1.0f) : 0.0f;
        const Engine::Color colour{top.R + (bottom.R - top.R) * t, top.G + (bottom.G - top.G) * t,
                                   top.B + (bottom.B - top.B) * t, top.A + (bottom.A - top.A) * t};
        for (int x = 0; x < _bitmap.Width; ++x) {
            const float d = shape((static_cast<float>(x) + 0.5f) / w, uy);
            // A centre right on the edge gets 0.5; half a pixel inside gives 1 and half a pixel
            // outside 0. At 100 pixels per unit, d = 0.002 gives 0.5 - 0.2 = 0.3.
            const float coverage = std::clamp(0.5f - d * _pixelsPerUnit, 0.0f, 1.0f);
            if (coverage > 0) Blend(_bitmap.At(x, y), colour, coverage);
        }
    }
}

ShapePainter::Distance ShapePainter::Circle(float cx, float cy, float r) {
    return [=](float x, float y) { return std::hypot(x - cx, y - cy) - r; };
}

ShapePainter::Distance ShapePainter::Ellipse(float cx, float cy, float rx, float ry) {
    // Scaled circle distance: exact enough for the small ratios drawn here.
    return [=](float x, float y) {
        const float nx = (x - cx) / rx, ny = (y - cy) / ry;
        // Zero still falls exactly on the outline, but distances along the longer axis come out
        // too small, which softens the edge there. Both radii must be above zero.
        return (std::hypot(nx, ny) - 1.0f) * std::min(rx, ry);
    };
}

ShapePainter::Distance ShapePainter::Arc(float cx, float cy, float r, float fromDegrees, float toDegrees, float w) {
    const float a0 = fromDegrees * Pi / 180, a1 = toDegrees * Pi / 180;
    const float x0 = cx + r * std::cos(a0), y0 = cy + r * std::sin(a0), x1 = cx + r * std::cos(a1), y1 = cy + r * std::sin(a1);
    return [=](float x, float y) {
        // The angle from atan2 is raised by full turns until it reaches the start: for an arc from
        // 200 to 340 degrees, -90 becomes 270 and lies inside. It is never lowered, so the start
        // must be -180 or more and the end not below the start.
        float angle = std::atan2(y - cy, x - cx);
        while (angle < a0) angle += 2 * Pi;
        if (angle <= a1) return std::abs(std::hypot(x - cx, y - cy) - r) - w / 2;
        // Beyond the sweep the nearer end point counts, which makes the round caps.
        return std::min(std::hypot(x - x0, y - y0), std::hypot(x - x1, y - y1)) - w / 2;
    };
}

ShapePainter::Distance ShapePainter::Capsule(float ax, float ay, float bx, float by, float w) {
    return [=](float x, float y) {
        const float px = x - ax, py = y - ay, dx = bx - ax, dy = by - ay;
        // Projects the point on the segment and clamps it to the ends. The tiny minimum avoids
        // dividing by zero when both ends coincide; the shape is then a circle of diameter w.
        const float t = std::clamp((px * dx + py * dy) / std::max(dx * dx + dy * dy, 1e-9f), 0.0f, 1.0f);
        return std::hypot(px - dx * t, py - dy * t) - w / 2;
    };
}

ShapePainter::Distance ShapePainter::RoundedBox(float cx, float cy, float hx, float hy, float radius) {
    return [=](float x, float y) {
        // The radius is taken out here and subtracted again below, so hx and hy are the full half
        // sizes, rounding included.
        const float qx = std::abs(x - cx) - hx + radius, qy = std::abs(y - cy) - hy + radius;
        return std::hypot(std::max(qx, 0.0f), std::max(qy, 0.0f)) + std::min(std::max(qx, qy), 0.0f) - radius;
    };
}

ShapePainter::Distance ShapePainter::Heart(float cx, float cy, float size) {
    // Two lobes over a point turned 45 degrees.
    const float r = size * 0.3f;
    Distance lobes = Union(Circle(cx - r * 0.78f, cy - r * 0.35f, r), Circle(cx + r * 0.78f, cy - r * 0.35f, r));
    Distance point = [=](float x, float y) {
        const float dx = std::abs(x - cx), dy = y - (cy - r * 0.3f);
        return (dx + std::abs(dy - size * 0.22f)) * 0.7071f - size * 0.34f;
    };
    // Only the diamond's part below this line is kept; its upper corner would otherwise fill the
    // notch between the lobes.
    return Union(lobes, Intersect(point, [=](float, float y) { return (cy - r * 0.4f) - y; }));
}

ShapePainter::Distance ShapePainter::Polygon(float cx, float cy, float r, int corners, float degrees) {
    const float step = 2 * Pi / static_cast<float>(corners);
    const float turn = degrees * Pi / 180;
    return [=](float x, float y) {
        float best = -1e9f;
        for (int i = 0; i < corners; ++i) {
            // The direction of edge i's normal, halfway between two corners. The result is the
            // largest distance to an edge line; r reaches the corners, so for a triangle the edges
            // lie at r * cos(60) = 0.5 r.
            const float a = turn + step * (static_cast<float>(i) + 0.5f);
            best = std::max(best, (x - cx) * std::cos(a) + (y - cy) * std::sin(a) - r * std::cos(step / 2));
        }
        return best;
    };
}

ShapePainter::Distance ShapePainter::Star(float cx, float cy, float outer, float inner, int points, float degrees) {
    const float turn = degrees * Pi / 180;
    const float step = Pi / static_cast<float>(points);
    return [=](float x, float y) {
        // Inside when within the polygon of the star's 2n corners: approximated by the radial profile.
        float angle = std::atan2(y - cy, x - cx) - turn;
        // The double fmod brings negative angles into 0 to 2 * step as well. With 5 points that is
        // a 72 degree sector, running from one point to the next.
        angle = std::fmod(std::fmod(angle, 2 * step) + 2 * step, 2 * step);
        const float t = std::abs(angle - step) / step; // 1 at a point, 0 between two points
        const float radius = inner + (outer - inner) * t;
        // The radial gap is never shorter than the true distance to the outline; the factor scales
        // it down and leaves the outline in place.
        return (std::hypot(x - cx, y - cy) - radius) * 0.8f;
    };
}

ShapePainter::Distance ShapePainter::Union(Distance a, Distance b) {
    return [a = std::move(a), b = std::move(b)](float x, float y) { return std::min(a(x, y), b(x, y)); };
}

ShapePainter::Distance ShapePainter::Intersect(Distance a, Distance b) {
    return [a = std::move(a), b = std::move(b)](float x, float y) { return std::max(a(x, y), b(x, y)); };
}

ShapePainter::Distance ShapePainter::Subtract(Distance a, Distance b) {
    // Negating b turns it inside out, so what remains is inside a and outside b.
    return [a = std::move(a), b = std::move(b)](float x, float y) { return std::max(a(x, y), -b(x, y)); };
}

} // namespace CorvaneLab
