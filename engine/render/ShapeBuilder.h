#pragma once
#include <optional>

#include "engine/render/Affine2D.h"
#include "engine/render/ColorOps.h"
#include "engine/render/Gradient.h"
#include "engine/render/Mesh.h"

namespace Engine {

// What a rectangle looks like: fill (tint times an optional gradient), rounded corners, an optional
// border, an optional texture sub-rectangle.
struct ShapeStyle {
    Color Tint = Color::White();
    std::optional<Gradient> Fill;
    float CornerRadius = 0.0f;       // local units
    float BorderWidth = 0.0f;        // local units, drawn inside the rectangle
    Color BorderColor = Color::Black();
    bool Textured = false;
    float U0 = 0, V0 = 0, U1 = 1, V1 = 1;
    // Half-pixel alpha ramp on the outline: smooth edges on rotated and rounded shapes.
    bool Feather = true;
};

// Builds rectangle meshes. The rectangle is given in its own local space (y up); `toPixels` maps that
// space to output pixels (y down), so rotation, scale and edge-on turns come for free.
class ShapeBuilder {
public:
    // Appends the shape; returns false when it covers less than about a pixel (nothing appended).
    static bool AppendRect(Mesh& mesh, const Affine2D& toPixels, float x0, float y0, float x1, float y1,
                           const ShapeStyle& style);

    // A rectangle with a rounded hole cut out of it (an overlay that dims everything but one area).
    // The hole's edge fades over `softness` local units; the hole is clamped inside the rectangle.
    // Textures and borders are not used here.
    static bool AppendRectWithHole(Mesh& mesh, const Affine2D& toPixels, float x0, float y0, float x1, float y1,
                                   float hx0, float hy0, float hx1, float hy1, float holeRadius, float softness,
                                   const ShapeStyle& style);
};

} // namespace Engine
