#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/tween/Tween.h"
#include "engine/ui/PaintContext.h"

namespace Engine {

class RectTransform;

// Something drawn in its object's rectangle (images, texts). Graphics are what pointer rays hit.
class Graphic : public Component {
public:
    Graphic() = default;
    Graphic(const Graphic& other) = default;

    Color GetColor() const { return _color; }
    void SetColor(const Color& colour);
    // Keeps the colour, sets its alpha.
    void SetAlpha(float alpha);
    // A multiplier on top of the colour, owned by controls (a button's pressed or disabled look).
    Color StateTint() const { return _stateTint; }
    void SetStateTint(const Color& tint);
    // Colour times state tint: what is drawn.
    Color EffectiveColor() const;
    bool RaycastTarget() const { return _raycastTarget; }
    void SetRaycastTarget(bool target) { _raycastTarget = target; }

    RectTransform* GetRectTransform() const;

    virtual void Paint(PaintContext& context) = 0;
    // Point in local space (relative to the pivot); the whole rectangle by default.
    virtual bool HitTest(Vec2 local) const;

    Tween DoColor(const Color& colour, double duration);
    Tween DoFade(float alpha, double duration);

protected:
    Color _color = Color::White();
    Color _stateTint = Color::White();
    bool _raycastTarget = true;
};

} // namespace Engine
