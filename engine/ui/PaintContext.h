#pragma once
#include "engine/render/Affine2D.h"
#include "engine/render/Mesh.h"
#include "engine/render/RenderContext.h"
#include "engine/render/ShapeBuilder.h"

namespace Engine {

// What a graphic gets when it is drawn: the map from its local space to output pixels, the pixel
// density to rasterise at (turns and edge-on squeezes left out, so a turning card does not repaint), and
// the combined alpha of its groups.
struct PaintContext {
    RenderContext& Render;
    Affine2D ToPixels;
    float PixelScale = 1.0f;
    float Alpha = 1.0f;
    Mesh& Scratch;

    // Draws one rectangle given in local space; the tint's alpha is multiplied by Alpha here.
    void DrawRect(float x0, float y0, float x1, float y1, ShapeStyle style, SDL_Texture* texture = nullptr) {
        style.Tint.A *= Alpha;
        style.BorderColor.A *= 1.0f;
        style.Textured = texture != nullptr;
        Scratch.Clear();
        if (ShapeBuilder::AppendRect(Scratch, ToPixels, x0, y0, x1, y1, style)) Render.Draw(Scratch, texture);
    }
};

} // namespace Engine
