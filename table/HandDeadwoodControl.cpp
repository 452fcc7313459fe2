#include "table/HandDeadwoodControl.h"

#include "engine/core/Object.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/AlphaGroup.h"
#include "engine/ui/RectTransform.h"
#include "table/TableContext.h"
#include "table/UIControllerData.h"

namespace CorvaneLab {

void HandDeadwoodControl::Setup(const std::vector<Engine::Vec2>& deadwoodCardPositions) {
    if (deadwoodCardPositions.empty() || Rt == nullptr) return;
    // Works from the last card's target and not its present place, since the cards may still be
    // moving. An empty row leaves the badge where it was.
    Rt->SetAnchoredPosition(deadwoodCardPositions.back() + PositionOffset);
}

Engine::Tween HandDeadwoodControl::Show(int deadwoodValue) {
    Engine::Tweens::CompleteById(AnimationId);
    ApplyColors(_table.Data.HandDeadwoodBackgroundGradient, _table.Data.HandDeadwoodBorderColor,
                _table.Data.HandDeadwoodTextColor);
    UpdateValue(deadwoodValue);
    GetObject()->SetActive(true);
    if (CG == nullptr) return {};
    CG->SetAlpha(0);
    return CG->DoFade(1, AnimationDuration).SetId(AnimationId);
}

void HandDeadwoodControl::UpdateValue(int deadwoodValue) { SetValueText(std::to_string(deadwoodValue)); }

Engine::Tween HandDeadwoodControl::Hide(bool animate) {
    Engine::Object* self = GetObject();
    if (!animate || CG == nullptr) {
        if (CG) CG->SetAlpha(0);
        self->SetActive(false);
        return {};
    }
    return CG->DoFade(0, AnimationDuration).SetId(AnimationId).OnComplete([self] { self->SetActive(false); });
}

} // namespace CorvaneLab
