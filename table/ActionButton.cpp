#include "table/ActionButton.h"

#include "engine/core/Object.h"
#include "engine/ui/AlphaGroup.h"
#include "engine/ui/Image.h"
#include "table/TableContext.h"
#include "table/TableGame.h"
#include "table/UIControllerData.h"

namespace CorvaneLab {

bool ActionButton::IsShown() const { return GetObject()->ActiveSelf(); }
bool ActionButton::IsGlowing() const { return Glow != nullptr && Glow->ActiveSelf(); }

Engine::Tween ActionButton::Show(bool animate) {
    HideGlow();
    // A show interrupts a hide that is still fading (its end would deactivate the button again).
    _fade.Kill();
    GetObject()->SetActive(true);
    if (AlphaGroup == nullptr) return {};
    if (!animate) {
        AlphaGroup->SetAlpha(1);
        return {};
    }
    AlphaGroup->SetAlpha(0);
    _fade = AlphaGroup->DoFade(1, AnimationDuration);
    return _fade;
}

Engine::Tween ActionButton::Hide(bool animate) {
    if (!IsShown()) return {};
    _fade.Kill();
    Engine::Object* self = GetObject();
    if (!animate || AlphaGroup == nullptr) {
        self->SetActive(false);
        return {};
    }
    // The fade out starts from full opacity, even when it cuts off a show that was only halfway.
    AlphaGroup->SetAlpha(1);
    _fade = AlphaGroup->DoFade(0, AnimationDuration).OnComplete([self] { self->SetActive(false); });
    return _fade;
}

void ActionButton::Setup() {
    if (Gradient == nullptr) return;
    if (const ActionButtonAppearance* appearance = _table.Data.GetActionButtonAppearance(Id))
        Gradient->SetGradientColors(appearance->Gradient.StartColor, appearance->Gradient.EndColor);
}

void ActionButton::ShowGlow() {
    if (Glow) Glow->SetActive(true);
}

void ActionButton::HideGlow() {
    if (Glow) Glow->SetActive(false);
}

void ActionButton::OnPointerClick(Engine::PointerEventData& /*data*/) {
    TableGame& game = _table.Game;
    game.Sound().PlaySound(Sfx::CommonTap);
    switch (Id) {
    case ActionNames::Pass: game.Triggers().Trigger(StateTrigger::Pass); break;
    case ActionNames::Knock: game.Triggers().Trigger(StateTrigger::Knock); break;
    case ActionNames::Gin: game.Triggers().Trigger(StateTrigger::Gin); break;
    case ActionNames::BigGin: game.Triggers().Trigger(StateTrigger::BigGin); break;
    default: break;
    }
}

} // namespace CorvaneLab
