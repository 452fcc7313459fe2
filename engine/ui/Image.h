#pragma once
#include <memory>
#include <optional>

#include "engine/render/Gradient.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Graphic.h"

namespace Engine {

class RectTransform;

// An area left out of an image (in the image's local space), e.g. where a dimming overlay keeps the
// table clear. Its edge fades over Softness units; pointer rays pass through it.
struct ImageHole {
    Rect Area;
    float CornerRadius = 0.0f;
    float Softness = 0.0f;
    bool operator==(const ImageHole&) const = default;
};

// A picture or a plain shape: the sprite (none: a solid rectangle in the colour), tinted by the colour
// and an optional two-colour gradient, with rounded corners and an optional inner border.
// A sprite that paints nothing is drawn as the plain rectangle, never as a hole.
class Image : public Graphic {
public:
    Image() = default;
    Image(const Image& other) = default;
    std::unique_ptr<Component> Clone() const override { return std::make_unique<Image>(*this); }

    const SpritePtr& GetSprite() const { return _sprite; }
    void SetSprite(SpritePtr sprite);
    const std::optional<Gradient>& GetGradient() const { return _gradient; }
    void SetGradient(std::optional<Gradient> gradient);
    // Applies the two colours of a gradient, keeping its direction (the vertical default when none).
    void SetGradientColors(const Color& start, const Color& end);
    float CornerRadius() const { return _cornerRadius; }
    void SetCornerRadius(float radius);
    float BorderWidth() const { return _borderWidth; }
    Color BorderColor() const { return _borderColor; }
    void SetBorder(float width, const Color& colour);
    // Fits the sprite inside the rectangle keeping its aspect.
    bool PreserveAspect() const { return _preserveAspect; }
    void SetPreserveAspect(bool preserve);

    const std::optional<ImageHole>& Hole() const { return _hole; }
    void SetHole(std::optional<ImageHole> hole);
    // A hole over another rectangle as it is on screen now (its bounds in this image's space), grown by
    // padding; call again when the target moves.
    void SetHoleAround(const RectTransform& target, float padding = 0.0f, float cornerRadius = 0.0f,
                       float softness = 0.0f);

    void Paint(PaintContext& context) override;
    bool HitTest(Vec2 local) const override;

private:
    std::optional<ImageHole> _hole;
    SpritePtr _sprite;
    std::optional<Gradient> _gradient;
    float _cornerRadius = 0.0f;
    float _borderWidth = 0.0f;
    Color _borderColor = Color::Black();
    bool _preserveAspect = false;
};

} // namespace Engine
