#include "table/UndercutShowcaseControl.h"

#include "engine/core/Object.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/AlphaGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "rules/GameSettings.h"
#include "table/TableContext.h"
#include "table/TableGame.h"
#include "table/UIControllerData.h"

namespace CorvaneLab {

Engine::Sequence UndercutShowcaseControl::Show() {
    Engine::Tweens::CompleteById(AnimationId);
    // The resting place is read before anything moves: the container may be the control itself.
    if (Rt) {
        if (!_defaultAnchoredPosition) _defaultAnchoredPosition = Rt->AnchoredPosition();
        Rt->SetAnchoredPosition(*_defaultAnchoredPosition);
    }
    const float restX = ContainerRt && ContainerRt == Rt && _defaultAnchoredPosition ? _defaultAnchoredPosition->X : 0.0f;
    if (ContainerRt) ContainerRt->SetAnchoredPosition({restX + MoveOffset, ContainerRt->AnchoredPosition().Y});
    if (_table.Data.UndercutAppearance) {
        const UndercutShowcaseAppearance& a = *_table.Data.UndercutAppearance;
        ApplyColors(a.BackgroundGradient, a.BorderColor, a.RewardTextColor);
        if (PanelGradient) PanelGradient->SetGradientColors(a.PanelGradient.StartColor, a.PanelGradient.EndColor);
        if (UndercutText) UndercutText->SetColor(a.UndercutTextColor);
    }
    SetValueText(std::to_string(_table.Game.Settings().UndercutReward));
    if (UndercutText) UndercutText->SetText(_table.Game.Texts().CallTerm(ActionNames::Undercut));
    GetObject()->SetActive(true);
    Engine::Sequence s = Engine::Tweens::NewSequence();
    s.SetId(AnimationId);
    if (CG) {
        CG->SetAlpha(0);
        s.Insert(0, CG->DoFade(1, AnimationDuration));
    }
    if (ContainerRt) s.Insert(0, ContainerRt->DoAnchorPosX(restX, AnimationDuration));
    return s;
}

Engine::Tween UndercutShowcaseControl::Hide(bool animate) {
    Engine::Object* self = GetObject();
    if (!animate || CG == nullptr) {
        if (CG) CG->SetAlpha(0);
        self->SetActive(false);
        return {};
    }
    return CG->DoFade(0, AnimationDuration).SetId(AnimationId).OnComplete([self] { self->SetActive(false); });
}

} // namespace CorvaneLab
