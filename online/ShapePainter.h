#pragma once
#include <functional>

#include "engine/core/Math.h"
#include "engine/render/Bitmap.h"

namespace CorvaneLab {

// Paints small vector pictures (emojis, tier badges) on a bitmap: every shape is a signed distance in
// unit coordinates (0..1 across the picture, y down), filled with one-pixel anti-aliased edges and
// blended over what is already there.
class ShapePainter {
public:
    using Distance = std::function<float(float x, float y)>;

    ShapePainter(int width, int height);

    Engine::Bitmap& Result() { return _bitmap; }

    void Fill(const Distance& shape, const Engine::Color& colour);
    // A fill whose colour runs from `top` to `bottom` across the given unit rows.
    void FillVertical(const Distance& shape, const Engine::Color& top, const Engine::Color& bottom, float fromY, float toY);

    static Distance Circle(float cx, float cy, float r);
    static Distance Ellipse(float cx, float cy, float rx, float ry);
    // A stroke of width w along the arc of radius r about (cx, cy) between two angles (degrees, 0 to the
    // right, counter-clockwise as drawn with y down: 90 is below the centre), with round caps.
    static Distance Arc(float cx, float cy, float r, float fromDegrees, float toDegrees, float w);
    static Distance Capsule(float ax, float ay, float bx, float by, float w);
    static Distance RoundedBox(float cx, float cy, float hx, float hy, float radius);
    static Distance Heart(float cx, float cy, float size);
    // A regular polygon (n corners) turned by the angle, and a star with n points.
    static Distance Polygon(float cx, float cy, float r, int corners, float degrees);
    static Distance Star(float cx, float cy, float outer, float inner, int points, float degrees);
    static Distance Union(Distance a, Distance b);
    static Distance Intersect(Distance a, Distance b);
    static Distance Subtract(Distance a, Distance b);

private:
    Engine::Bitmap _bitmap;
    float _pixelsPerUnit;
};

} // namespace CorvaneLab
