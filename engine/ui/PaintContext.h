#pragma once
#include <cmath>
#include <cstdlib>
#include "engine/core/Math.h"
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
    // Pixels per local unit along each axis with turns left out (0: not known); a card turning about
    // its upright axis is narrower on screen than this.
    Vec2 UnturnedScale{0.0f, 0.0f};

    // Draws one rectangle given in local space; tint and border alphas are multiplied by Alpha here.
    void DrawRect(float x0, float y0, float x1, float y1, ShapeStyle style, SDL_Texture* texture = nullptr) {
        const ShapeStyle asGiven = style;
        style.Tint.A *= Alpha;
        style.BorderColor.A *= Alpha;
        style.Textured = texture != nullptr;
        if (texture && IsPlainBlit(style)) {
            // Upright, unturned and plain: a straight copy (most pictures and every text run).
            float px0 = 0, py0 = 0, px1 = 0, py1 = 0;
            ToPixels.Apply(x0, y1, px0, py0);
            ToPixels.Apply(x1, y0, px1, py1);
            int tw = 0;
            int th = 0;
            SDL_QueryTexture(texture, nullptr, nullptr, &tw, &th);
            const SDL_Rect source{static_cast<int>(style.U0 * tw + 0.5f), static_cast<int>(style.V0 * th + 0.5f),
                                  static_cast<int>((style.U1 - style.U0) * tw + 0.5f),
                                  static_cast<int>((style.V1 - style.V0) * th + 0.5f)};
            Render.DrawTexture(texture, SDL_FRect{px0, py0, px1 - px0, py1 - py0}, source, style.Tint);
            return;
        }
        if (!texture && DrawRoundedCopy(x0, y0, x1, y1, asGiven, nullptr)) return;
        Scratch.Clear();
        if (ShapeBuilder::AppendRect(Scratch, ToPixels, x0, y0, x1, y1, style)) Render.Draw(Scratch, texture);
    }

    // On a context that cuts rounded copies: an upright, plain, rounded rectangle (of a sprite, or of the
    // tint alone) drawn as a copy of a picture with its corners cut. False when it does not apply.
    bool DrawRoundedCopy(float x0, float y0, float x1, float y1, ShapeStyle style, const SpritePtr& sprite) {
        if (!Render.CutsRoundedCopies() || style.CornerRadius <= 0.0f || style.Fill ||
            (style.BorderWidth > 0.0f && style.BorderColor.A > 0.0f) || style.U0 != 0.0f || style.V0 != 0.0f ||
            style.U1 != 1.0f || style.V1 != 1.0f || ToPixels.B != 0.0f || ToPixels.C != 0.0f || ToPixels.A <= 0.0f ||
            ToPixels.D >= 0.0f)
            return false;
        float px0 = 0, py0 = 0, px1 = 0, py1 = 0;
        ToPixels.Apply(x0, y1, px0, py0);
        ToPixels.Apply(x1, y0, px1, py1);
        int w = static_cast<int>(std::lround(px1 - px0));
        const int h = static_cast<int>(std::lround(py1 - py0));
        if (w < 2 || h < 2) return false;
        float radius = style.CornerRadius * ToPixels.A;
        // Turning: the picture at its unturned width, copied narrower, instead of one painting for each
        // width the turn passes through.
        const float unturnedWidth = (x1 - x0) * UnturnedScale.X;
        const int unturned = static_cast<int>(std::lround(unturnedWidth));
        if (px1 - px0 < 0.998f * unturnedWidth && unturned > w &&
            std::abs(static_cast<int>(std::lround((y1 - y0) * UnturnedScale.Y)) - h) <= 1) {
            w = unturned;
            radius = style.CornerRadius * UnturnedScale.X;
        }
        // A plain shape's picture is held only when small (card shadows, chips); panels stay shapes.
        if (!sprite && w * h > 320 * 320) return false;
        SDL_Texture* cut = Render.RoundedTexture(sprite, w, h, radius);
        if (!cut) return false;
        int tw = 0, th = 0;
        SDL_QueryTexture(cut, nullptr, nullptr, &tw, &th);
        style.Tint.A *= Alpha;
        Render.DrawTexture(cut, SDL_FRect{px0, py0, px1 - px0, py1 - py0}, SDL_Rect{0, 0, tw, th}, style.Tint);
        return true;
    }

    // The rectangle with a (rounded, soft-edged) hole, untextured.
    void DrawRectWithHole(const Rect& outer, const Rect& hole, float holeRadius, float softness, ShapeStyle style) {
        style.Tint.A *= Alpha;
        Scratch.Clear();
        if (ShapeBuilder::AppendRectWithHole(Scratch, ToPixels, outer.X, outer.Y, outer.XMax(), outer.YMax(), hole.X, hole.Y,
                                             hole.XMax(), hole.YMax(), holeRadius, softness, style)) {
            Render.Draw(Scratch, nullptr);
        }
    }

    bool IsPlainBlit(const ShapeStyle& style) const {
        return !style.Fill && style.CornerRadius <= 0.0f && (style.BorderWidth <= 0.0f || style.BorderColor.A <= 0.0f) &&
               ToPixels.B == 0.0f && ToPixels.C == 0.0f && ToPixels.A > 0.0f && ToPixels.D < 0.0f;
    }
};

} // namespace Engine
