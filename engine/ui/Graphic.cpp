/*
 * Keeps a base colour and a separate state tint, multiplies them for drawing, and touches
 * UiRevision when a setter really changes one. The tweens run through the same setters.
 */
#include "engine/ui/Graphic.h"

#include "engine/core/Object.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiRevision.h"

namespace Engine {

void Graphic::SetColor(const Color& colour) {
    if (_color == colour) return;
    _color = colour;
    UiRevision::Touch();
}

void Graphic::SetStateTint(const Color& tint) {
    if (_stateTint == tint) return;
    _stateTint = tint;
    UiRevision::Touch();
}

Color Graphic::EffectiveColor() const {
    return {_color.R * _stateTint.R, _color.G * _stateTint.G, _color.B * _stateTint.B, _color.A * _stateTint.A};
}

void Graphic::SetAlpha(float alpha) { SetColor(_color.WithAlpha(alpha)); }

RectTransform* Graphic::GetRectTransform() const { return GetComponent<RectTransform>(); }

bool Graphic::HitTest(Vec2 local) const {
    const RectTransform* rect = GetRectTransform();
    // Without a RectTransform nothing is hit.
    return rect && rect->GetRect().Contains(local);
}

Tween Graphic::DoColor(const Color& colour, double duration) {
    // The lambdas capture this, so the tween must not step after the graphic is gone.
    return Tweens::To([this] { return GetColor(); }, [this](Color c) { SetColor(c); }, colour, duration)
        .SetTarget(GetObject());
}

Tween Graphic::DoFade(float alpha, double duration) {
    // SetAlpha rereads the current colour at each step, so RGB changes made during the fade
    // survive.
    return Tweens::To([this] { return GetColor().A; }, [this](float a) { SetAlpha(a); }, alpha, duration)
        .SetTarget(GetObject());
}

} // namespace Engine
