#include "table/CardsPlayedTipControl.h"

#include "engine/core/Object.h"
#include "engine/routine/WaitSeconds.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "table/RemainingCardsControl.h"
#include "table/TipFades.h"
#include "table/GameScreen.h"
#include "table/RemainingCardsControl.h"
#include "table/TableContext.h"
#include "table/TableGame.h"
#include "table/TableWidgets.h"
#include "table/UIControllerData.h"

namespace CorvaneLab {

namespace {
// How often a shown tip looks whether it must give way; it shows only for a few seconds.
constexpr double CheckInterval = 0.1;
} // namespace

void CardsPlayedTipControl::Awake() {
    const UIControllerData& data = _table.Data;
    if (Gradient && data.TipBackgroundGradient)
        Gradient->SetGradientColors(data.TipBackgroundGradient->StartColor, data.TipBackgroundGradient->EndColor);
    if (Text) Text->SetColor(data.TipTextColor);
    ShowDuration = data.CardsPlayedTipShowDuration;
}

bool CardsPlayedTipControl::IsShown() const { return GetObject()->ActiveSelf(); }

bool CardsPlayedTipControl::CanShow() const {
    if (Button == nullptr || !Button->GetObject()->ActiveInHierarchy()) return false;
    return !(IsOtherTipShown && IsOtherTipShown());
}

bool CardsPlayedTipControl::ShouldGo() const { return !IsShown() || !CanShow(); }

Engine::Tween CardsPlayedTipControl::Show() {
    if (IsShown()) return {};
    if (Button) {
        // Beside the button wherever the layout has put it.
        auto* own = Engine::RectTransform::Of(GetObject());
        const float x = Button->AnchoredPosition().X - Button->Size().X / 2 - Gap - own->Size().X / 2;
        own->SetAnchoredPosition({x, Button->AnchoredPosition().Y});
    }
    Engine::Tween shown = TipFades::Show(GetObject(), CG, ShowHideAnimationDuration, AnimationId);
    StartRoutine(HideWhenDue());
    return shown;
}

Engine::Routine CardsPlayedTipControl::HideWhenDue() {
    double shownFor = 0;
    while (shownFor < ShowDuration && !ShouldGo()) {
        co_await Engine::WaitSeconds(CheckInterval);
        shownFor += CheckInterval;
    }
    Hide(true);
}

Engine::Tween CardsPlayedTipControl::Hide(bool animate) {
    return TipFades::Hide(GetObject(), CG, ShowHideAnimationDuration, AnimationId, animate);
}

void CardsPlayedTipControl::OnOuterClick() {
    _table.Game.Sound().PlaySound(Sfx::CommonTap);
    Hide(true);
    _table.Widgets.GameScreen().UpdateLastActiveAt();
}

void CardsPlayedTipControl::OnButtonClick() {
    OnOuterClick();
    if (!_table.Widgets.RemainingCardsControl().IsShowing())
        _table.Game.Triggers().Trigger(StateTrigger::ToggleCardsTooltip);
}

} // namespace CorvaneLab
