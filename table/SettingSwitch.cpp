/*
 * Draws an on/off value on the knob and passes taps to the Toggle callback. The option itself
 * lives outside: a tap shows whatever Toggle returned, and _on mirrors the last value drawn.
 */
#include "table/SettingSwitch.h"

#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "table/GamePopupContext.h"
#include "ui/UIButton.h"

namespace CorvaneLab {

void SettingSwitch::UpdateRender(bool on, bool animate) {
    _on = on;
    // Needed on both paths: a tween still running would go on changing the colour and position
    // that are set directly below.
    Engine::Tweens::CompleteById(AnimationId);
    const Engine::Color colour = on ? OnColor : OffColor;
    const float x = on ? CircleAnchoredPositionOffset : -CircleAnchoredPositionOffset;
    if (!animate || Circle == nullptr || CircleRt == nullptr) {
        if (Circle) Circle->SetColor(colour);
        if (CircleRt) CircleRt->SetAnchoredPosition({x, CircleRt->AnchoredPosition().Y});
        return;
    }
    Circle->DoColor(colour, ColorAnimationDuration).SetId(AnimationId);
    CircleRt->DoAnchorPosX(x, CircleAnimationDuration).SetId(AnimationId);
}

void SettingSwitch::OnClick() {
    GamePopupContext::PlaySound(Sfx::CommonTap);
    if (!Toggle) return;
    UpdateRender(Toggle(), true);
}

void SettingSwitch::SetInteractable(bool interactable) {
    if (Button) Button->SetInteractable(interactable);
}

} // namespace CorvaneLab
