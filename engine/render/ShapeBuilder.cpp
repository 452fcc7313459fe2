/*
 * Turns rectangles into coloured triangles appended to a mesh. Outlines are traced as rings with
 * equal numbers of points, so that neighbouring rings can be joined by strips of quads. AppendRect
 * nests its rings from the transparent feather inwards and closes the middle with a fan;
 * AppendRectWithHole leaves the middle empty. Points are worked out in local units and go through
 * toPixels as they are stored. Indices count from the mesh's current size, so several shapes can
 * share one mesh.
 */
#include "engine/render/ShapeBuilder.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace Engine {

namespace {

constexpr float kPi = 3.14159265358979f;

struct LocalPoint {
    float X;
    float Y;
};

SDL_Color ToSdl(const Color& c) {
    return SDL_Color{ColorOps::ToByte(c.R), ColorOps::ToByte(c.G), ColorOps::ToByte(c.B), ColorOps::ToByte(c.A)};
}

} // namespace

bool ShapeBuilder::AppendRect(Mesh& mesh, const Affine2D& toPixels, float x0, float y0, float x1, float y1,
                              const ShapeStyle& style) {
    const float w = x1 - x0;
    const float h = y1 - y0;
    // Negated tests, so that a NaN size is refused along with empty and inverted ones.
    if (!(w > 0.0f) || !(h > 0.0f)) return false;
    const float pxX = toPixels.AxisXLength();
    const float pxY = toPixels.AxisYLength();
    // Leaving here also keeps both scales above zero for the divisions that follow; a rectangle
    // turned edge-on ends here.
    if (w * pxX < 0.25f || h * pxY < 0.25f) return false;
    if (style.Tint.A <= 0.0f && (style.BorderWidth <= 0.0f || style.BorderColor.A <= 0.0f)) return false;

    // Half a pixel in local units, per axis because the scales may differ: at 2 pixels per unit it
    // is 0.25.
    const float fx = style.Feather ? 0.5f / pxX : 0.0f;
    const float fy = style.Feather ? 0.5f / pxY : 0.0f;
    const float r = std::clamp(style.CornerRadius, 0.0f, std::min(w, h) * 0.5f);
    const float bw = std::clamp(style.BorderWidth, 0.0f, std::min(w, h) * 0.5f);
    // The feather counts as a radius too, since a square corner still gets a small outer arc. A
    // radius of 12 pixels gives 6 segments a corner, hence rings of 28 points.
    const float radiusPx = std::max(r, std::max(fx, fy)) * std::max(pxX, pxY);
    const int segments = std::clamp(static_cast<int>(std::ceil(radiusPx / 2.0f)), 1, 16);

    struct Corner {
        float X, Y, Sx, Sy, Start;
    };
    // Sx and Sy point outwards, and Start is the angle where the corner's quarter turn begins. The
    // order runs counter-clockwise with y up, so that each arc leads on to the next.
    const Corner corners[4] = {{x0, y0, -1, -1, kPi},
                               {x1, y0, 1, -1, 1.5f * kPi},
                               {x1, y1, 1, 1, 0.0f},
                               {x0, y1, -1, 1, 0.5f * kPi}};

    // Outline of the rounded rectangle moved inwards by (dx, dy) (outwards when negative).
    auto ring = [&](float dx, float dy) {
        std::vector<LocalPoint> points;
        points.reserve(4 * (segments + 1));
        for (const Corner& c : corners) {
            const float cx = c.X - c.Sx * r;
            const float cy = c.Y - c.Sy * r;
            for (int i = 0; i <= segments; ++i) {
                const float t = c.Start + (0.5f * kPi) * static_cast<float>(i) / static_cast<float>(segments);
                const float rx = r - dx;
                const float ry = r - dy;
                // An inset larger than the radius leaves no arc, and a negative radius would bend
                // it backwards. The points gather on the square corner instead: r 2 and dx 5 at x0
                // give x0 + 5. The point count stays the same for strip.
                const float px = rx >= 0.0f ? cx + std::cos(t) * rx : c.X - c.Sx * dx;
                const float py = ry >= 0.0f ? cy + std::sin(t) * ry : c.Y - c.Sy * dy;
                points.push_back({px, py});
            }
        }
        return points;
    };

    auto fillColorAt = [&](float x, float y) {
        Color c = style.Tint;
        if (style.Fill) {
            // With y up, a vertical gradient starts at y1, the top: in a rectangle from 0 to 10, y
            // 2.5 gives t 0.75. The clamp serves the feather ring, which lies outside the
            // rectangle.
            float t = style.Fill->Direction == GradientDirection::Vertical ? (y1 - y) / h : (x - x0) / w;
            t = std::clamp(t, 0.0f, 1.0f);
            c = ColorOps::Multiply(c, Math::Lerp(style.Fill->Start, style.Fill->End, t));
        }
        return c;
    };
    const Color border = style.BorderColor;

    auto emit = [&](float x, float y, const Color& color) {
        SDL_Vertex v;
        toPixels.Apply(x, y, v.position.x, v.position.y);
        v.color = ToSdl(color);
        if (style.Textured) {
            // Clamped so that the outer feather ring repeats the edge of the texture sub-rectangle
            // instead of reaching beyond it. V0 belongs to the top, y1.
            const float u = std::clamp((x - x0) / w, 0.0f, 1.0f);
            const float vv = std::clamp((y1 - y) / h, 0.0f, 1.0f);
            v.tex_coord.x = style.U0 + u * (style.U1 - style.U0);
            v.tex_coord.y = style.V0 + vv * (style.V1 - style.V0);
        } else {
            v.tex_coord = {0.0f, 0.0f};
        }
        mesh.Vertices.push_back(v);
        return static_cast<int>(mesh.Vertices.size() - 1);
    };
    // Emits a ring; colourOf picks each point's colour.
    auto emitRing = [&](const std::vector<LocalPoint>& pts, auto colourOf) {
        const int first = static_cast<int>(mesh.Vertices.size());
        for (const LocalPoint& p : pts) emit(p.X, p.Y, colourOf(p));
        return first;
    };
    const int count = 4 * (segments + 1);
    // Joins two rings, given by their first vertices, with two triangles per step. Both must hold
    // count points in the same order; the modulo closes the loop.
    auto strip = [&](int a, int b) {
        for (int i = 0; i < count; ++i) {
            const int j = (i + 1) % count;
            mesh.Indices.insert(mesh.Indices.end(), {a + i, b + i, b + j, a + i, b + j, a + j});
        }
    };

    const bool hasBorder = bw > 0.0f && style.BorderColor.A > 0.0f;
    auto edgeColour = [&](const LocalPoint& p) { return hasBorder ? border : fillColorAt(p.X, p.Y); };

    const std::vector<LocalPoint> inner = ring(fx, fy);
    int innerFirst = emitRing(inner, edgeColour);
    if (style.Feather) {
        // Half a pixel outside the outline, in the same colour at alpha 0, so the ramp is a pixel
        // wide and centred on the true edge.
        const int outerFirst =
            emitRing(ring(-fx, -fy), [&](const LocalPoint& p) { return edgeColour(p).WithAlpha(0.0f); });
        strip(outerFirst, innerFirst);
    }
    int fillFirst = innerFirst;
    if (hasBorder) {
        // At least the feather's inset, so that a border thinner than half a pixel does not put
        // this ring outside the previous one.
        const std::vector<LocalPoint> borderInner = ring(std::max(bw, fx), std::max(bw, fy));
        const int b = emitRing(borderInner, [&](const LocalPoint&) { return border; });
        strip(innerFirst, b);
        // The same points again in the fill's colour: sharing the border's vertices would blend
        // the border into the whole fill.
        fillFirst = emitRing(borderInner, [&](const LocalPoint& p) { return fillColorAt(p.X, p.Y); });
    }
    // A fan from the centre is enough because the outline is convex. With a transparent tint only
    // the border and its feather remain.
    if (style.Tint.A > 0.0f) {
        const float cx = (x0 + x1) * 0.5f;
        const float cy = (y0 + y1) * 0.5f;
        const int centre = emit(cx, cy, fillColorAt(cx, cy));
        for (int i = 0; i < count; ++i) {
            const int j = (i + 1) % count;
            mesh.Indices.insert(mesh.Indices.end(), {centre, fillFirst + i, fillFirst + j});
        }
    }
    return true;
}

bool ShapeBuilder::AppendRectWithHole(Mesh& mesh, const Affine2D& toPixels, float x0, float y0, float x1, float y1,
                                      float hx0, float hy0, float hx1, float hy1, float holeRadius, float softness,
                                      const ShapeStyle& style) {
    if (!(x1 > x0) || !(y1 > y0) || style.Tint.A <= 0.0f) return false;
    hx0 = std::clamp(hx0, x0, x1);
    hx1 = std::clamp(hx1, x0, x1);
    hy0 = std::clamp(hy0, y0, y1);
    hy1 = std::clamp(hy1, y0, y1);
    // A hole that is empty, inverted or wholly outside collapses under the clamps and leaves a
    // plain rectangle, drawn with the full style.
    if (!(hx1 > hx0) || !(hy1 > hy0)) return AppendRect(mesh, toPixels, x0, y0, x1, y1, style);
    const float pxScale = std::max(toPixels.AxisXLength(), toPixels.AxisYLength());
    // At least a pixel of fade, so the hole's edge is smooth.
    const float soft = std::max(softness, pxScale > 0.0f ? 1.0f / pxScale : 0.0f);
    const float maxRadius = std::min(hx1 - hx0, hy1 - hy0) * 0.5f;
    const float r = std::clamp(holeRadius, 0.0f, maxRadius);
    const int segments = std::clamp(static_cast<int>(std::ceil((r + soft) * pxScale / 2.0f)), 1, 16);
    const float w = x1 - x0;
    const float h = y1 - y0;

    auto colourAt = [&](float x, float y) {
        Color c = style.Tint;
        if (style.Fill) {
            float t = style.Fill->Direction == GradientDirection::Vertical ? (y1 - y) / h : (x - x0) / w;
            c = ColorOps::Multiply(c, Math::Lerp(style.Fill->Start, style.Fill->End, std::clamp(t, 0.0f, 1.0f)));
        }
        return c;
    };
    auto emit = [&](float x, float y, float alphaScale) {
        SDL_Vertex v;
        toPixels.Apply(x, y, v.position.x, v.position.y);
        Color c = colourAt(x, y);
        c.A *= alphaScale;
        v.color = ToSdl(c);
        v.tex_coord = {0.0f, 0.0f};
        mesh.Vertices.push_back(v);
    };
    struct Corner {
        float Sx, Sy, Start;
    };
    const Corner corners[4] = {{-1, -1, kPi}, {1, -1, 1.5f * kPi}, {1, 1, 0.0f}, {-1, 1, 0.5f * kPi}};
    const int count = 4 * (segments + 1);
    // Outline of the hole grown by `grow` (radius r + grow, never below zero).
    auto holeRing = [&](float grow, float alphaScale) {
        const int first = static_cast<int>(mesh.Vertices.size());
        for (const Corner& c : corners) {
            const float cornerX = c.Sx < 0 ? hx0 : hx1;
            const float cornerY = c.Sy < 0 ? hy0 : hy1;
            const float cx = cornerX - c.Sx * r;
            const float cy = cornerY - c.Sy * r;
            const float radius = std::max(r + grow, 0.0f);
            for (int i = 0; i <= segments; ++i) {
                const float t = c.Start + (0.5f * kPi) * static_cast<float>(i) / static_cast<float>(segments);
                float px = cx + std::cos(t) * radius;
                float py = cy + std::sin(t) * radius;
                if (r + grow < 0.0f) {
                    px = cornerX - c.Sx * (-grow - r);
                    py = cornerY - c.Sy * (-grow - r);
                }
                // Growing the ring can push it past the rectangle when the hole touches its edge;
                // the clamp holds it inside.
                emit(std::clamp(px, x0, x1), std::clamp(py, y0, y1), alphaScale);
            }
        }
        return first;
    };
    auto strip = [&](int a, int b) {
        for (int i = 0; i < count; ++i) {
            const int j = (i + 1) % count;
            mesh.Indices.insert(mesh.Indices.end(), {a + i, b + i, b + j, a + i, b + j, a + j});
        }
    };
    // The outer rectangle as a ring with the same number of points (each corner repeated).
    const int outer = static_cast<int>(mesh.Vertices.size());
    for (const Corner& c : corners) {
        for (int i = 0; i <= segments; ++i) emit(c.Sx < 0 ? x0 : x1, c.Sy < 0 ? y0 : y1, 1.0f);
    }
    // The fade straddles the hole's edge: with a left edge at 10 and soft 4, alpha is full at 8
    // and zero at 12. Nothing is drawn inside the clear ring.
    const int solidEdge = holeRing(soft * 0.5f, 1.0f);
    const int clearEdge = holeRing(-soft * 0.5f, 0.0f);
    strip(outer, solidEdge);
    strip(solidEdge, clearEdge);
    return true;
}

} // namespace Engine
