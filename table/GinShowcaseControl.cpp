#include "table/GinShowcaseControl.h"

#include "engine/core/Object.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/AlphaGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "rules/GameContext.h"
#include "rules/GameSettings.h"
#include "table/TableContext.h"
#include "table/TableGame.h"
#include "table/UIControllerData.h"

namespace CorvaneLab {

Engine::Tween GinShowcaseControl::Show(ActionNames actionId) {
    Engine::Tweens::CompleteById(AnimationId);
    const TableGame& game = _table.Game;
    const GinLayoutAppearance* appearance = _table.Data.GetGinLayoutAppearance(actionId);
    if (Rt) Rt->SetAnchoredPosition({0, 0});
    const GameContext* context = game.Context();
    const bool opponentCalled = context && context->GameSave() && !context->IsPlayersCall();
    if (ContainerRt) ContainerRt->SetAnchoredPosition({0, opponentCalled ? PositionOffset : -PositionOffset});
    if (appearance) {
        ApplyColors(appearance->CircleBackgroundGradient, appearance->CircleBorderColor, appearance->CircleTextColor);
        if (GinLocalizeText) GinLocalizeText->SetColor(appearance->GinTextColor);
    }
    const GameSettings& settings = game.Settings();
    SetValueText(std::to_string(actionId == ActionNames::BigGin ? settings.BigGinReward : settings.GinReward));
    if (GinLocalizeText) GinLocalizeText->SetText(game.Texts().CallTerm(actionId));
    GetObject()->SetActive(true);
    if (CG == nullptr) return {};
    CG->SetAlpha(0);
    return CG->DoFade(1, AnimationDuration).SetId(AnimationId);
}

Engine::Tween GinShowcaseControl::Hide(bool animate) {
    Engine::Object* self = GetObject();
    if (!animate || CG == nullptr) {
        if (CG) CG->SetAlpha(0);
        self->SetActive(false);
        return {};
    }
    // Switched off when the fade ends, as doing it now would hide the fade itself.
    return CG->DoFade(0, AnimationDuration).SetId(AnimationId).OnComplete([self] { self->SetActive(false); });
}

} // namespace CorvaneLab
