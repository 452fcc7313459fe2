#include "engine/ui/Image.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/RectTransform.h"
#include "engine/ui/UiRevision.h"

namespace Engine {

void Image::SetSprite(SpritePtr sprite) {
    if (_sprite == sprite) return;
    _sprite = std::move(sprite);
    UiRevision::TouchPicture(static_cast<const Graphic*>(this));
}

void Image::SetGradient(std::optional<Gradient> gradient) {
    if (_gradient == gradient) return;
    _gradient = gradient;
    UiRevision::Touch();
}

void Image::SetGradientColors(const Color& start, const Color& end) {
    // Starting from the current gradient keeps the fields other than the two colours.
    Gradient g = _gradient.value_or(Gradient{});
    g.Start = start;
    g.End = end;
    SetGradient(g);
}

void Image::SetCornerRadius(float radius) {
    if (_cornerRadius == radius) return;
    _cornerRadius = radius;
    UiRevision::Touch();
}

void Image::SetBorder(float width, const Color& colour) {
    if (_borderWidth == width && _borderColor == colour) return;
    _borderWidth = width;
    _borderColor = colour;
    UiRevision::Touch();
}

void Image::SetPreserveAspect(bool preserve) {
    if (_preserveAspect == preserve) return;
    _preserveAspect = preserve;
    UiRevision::Touch();
}

void Image::SetHole(std::optional<ImageHole> hole) {
    if (_hole == hole) return;
    _hole = hole;
    UiRevision::Touch();
}

void Image::SetHoleAround(const RectTransform& target, float padding, float cornerRadius, float softness) {
    const RectTransform* own = GetRectTransform();
    if (!own) return;
    // The limits start inverted so that the first corner replaces all four. A rotated target
    // yields the axis-aligned box around its corners in this image's space.
    float minX = 1e30f, minY = 1e30f, maxX = -1e30f, maxY = -1e30f;
    for (const Vec2& corner : target.GetWorldCorners()) {
        const Vec2 p = own->InverseTransformPoint(corner);
        minX = std::min(minX, p.X);
        minY = std::min(minY, p.Y);
        maxX = std::max(maxX, p.X);
        maxY = std::max(maxY, p.Y);
    }
    // Padding moves the origin out once and widens the size twice: x from 10 to 30 with padding 5
    // gives X 5 and Width 30.
    SetHole(ImageHole{Engine::Rect{minX - padding, minY - padding, maxX - minX + 2 * padding, maxY - minY + 2 * padding},
                      cornerRadius, softness});
}

bool Image::HitTest(Vec2 local) const {
    if (!Graphic::HitTest(local)) return false;
    // The test uses the plain hole area, so its corner radius and softness do not affect which
    // points pass.
    return !(_hole && _hole->Area.Contains(local));
}

void Image::Paint(PaintContext& context) {
    const RectTransform* rt = GetRectTransform();
    if (!rt) return;
    Engine::Rect r = rt->GetRect();
    // This route returns early, so the sprite, corner radius and border play no part while a hole
    // is set.
    if (_hole) {
        ShapeStyle style;
        style.Tint = EffectiveColor();
        style.Fill = _gradient;
        context.DrawRectWithHole(r, _hole->Area, _hole->CornerRadius, _hole->Softness, style);
        return;
    }
    // The size checks prevent divisions by zero below. The fitted rectangle replaces r, so corners
    // and border follow the picture and not the full rectangle.
    if (_preserveAspect && _sprite && _sprite->Width > 0 && _sprite->Height > 0 && r.Width > 0 && r.Height > 0) {
        const float aspect = _sprite->Width / _sprite->Height;
        // A rectangle wider than the sprite is narrowed and centred: 200x100 with a square sprite
        // gives width 100 and moves X by 50. Otherwise the height shrinks the same way.
        if (r.Width / r.Height > aspect) {
            const float w = r.Height * aspect;
            r.X += (r.Width - w) * 0.5f;
            r.Width = w;
        } else {
            const float h = r.Width / aspect;
            r.Y += (r.Height - h) * 0.5f;
            r.Height = h;
        }
    }
    ShapeStyle style;
    style.Tint = EffectiveColor();
    style.Fill = _gradient;
    style.CornerRadius = _cornerRadius;
    style.BorderWidth = _borderWidth;
    style.BorderColor = _borderColor;
    // True means the drawing is done; false falls through to the texture route.
    if (_sprite && context.DrawRoundedCopy(r.X, r.Y, r.XMax(), r.YMax(), style, _sprite)) return;
    SDL_Texture* texture = nullptr;
    if (_sprite) {
        // The texture is requested at its size in output pixels, rounded to nearest: 50.3 units at
        // PixelScale 2 ask for 101.
        const int pw = static_cast<int>(std::lround(r.Width * context.PixelScale));
        const int ph = static_cast<int>(std::lround(r.Height * context.PixelScale));
        texture = context.Render.SpriteTexture(_sprite, pw, ph);
    }
    context.DrawRect(r.X, r.Y, r.XMax(), r.YMax(), style, texture);
}

} // namespace Engine
