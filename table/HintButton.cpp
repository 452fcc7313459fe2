#include "table/HintButton.h"

#include "engine/core/Object.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/RectTransform.h"
#include "table/AccessibilityControl.h"
#include "table/GameScreen.h"
#include "table/TipFades.h"
#include "table/TableContext.h"
#include "table/TableWidgets.h"

namespace CorvaneLab {

bool HintButton::IsShown() const { return GetObject()->ActiveSelf(); }

Engine::Tween HintButton::Show() { return TipFades::Show(GetObject(), CG, ShowHideAnimationDuration, AnimationId); }

Engine::Tween HintButton::Hide(bool animate) {
    return TipFades::Hide(GetObject(), CG, ShowHideAnimationDuration, AnimationId, animate);
}

void HintButton::Bump() {
    if (!IsShown() || BumpAnimator == nullptr) return;
    // A bump is motion for its own sake: reduced motion leaves it out.
    if (AccessibilityControl::IsOn(SettingNames::ReducedMotion)) return;
    // Begins at full size, so the steps run from 1 to 1.18 and back to 1.
    BumpAnimator->SetLocalScale(1.0f);
    Engine::RectTransform* rt = BumpAnimator;
    Engine::Sequence s = Engine::Tweens::NewSequence();
    s.Append(rt->DoScale(1.18f, 0.12));
    s.Append(rt->DoScale(1.0f, 0.18));
}

void HintButton::OnPointerClick(Engine::PointerEventData& /*data*/) {
    _table.Widgets.GameScreen().OnHint();
}

} // namespace CorvaneLab
