/*
 * Styles the tip from the table's data and fades it in and out. Show and Hide pass the same
 * AnimationId to TipFades. A click outside only closes the tip, while a click on the button closes
 * it and may go on to toggle the cards tooltip.
 */
#include "table/CardsPlayedTipControl.h"

#include "engine/core/Object.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "table/RemainingCardsControl.h"
#include "table/TipFades.h"
#include "table/UIController.h"

namespace CorvaneLab {

void CardsPlayedTipControl::Awake() {
    const UIController* table = UIController::Instance();
    if (table == nullptr) return;
    // Without a gradient in the data the image keeps its own colours.
    if (Gradient && table->Data.TipBackgroundGradient)
        Gradient->SetGradientColors(table->Data.TipBackgroundGradient->StartColor,
                                    table->Data.TipBackgroundGradient->EndColor);
    if (Text) Text->SetColor(table->Data.TipTextColor);
}

bool CardsPlayedTipControl::IsShown() const { return GetObject()->ActiveSelf(); }

Engine::Tween CardsPlayedTipControl::Show() {
    return TipFades::Show(GetObject(), CG, ShowHideAnimationDuration, AnimationId);
}

Engine::Tween CardsPlayedTipControl::Hide(bool animate) {
    return TipFades::Hide(GetObject(), CG, ShowHideAnimationDuration, AnimationId, animate);
}

void CardsPlayedTipControl::OnOuterClick() {
    UIController* table = UIController::Instance();
    if (table) table->Services().PlaySound(Sfx::CommonTap);
    Hide(true);
    if (table) table->RecordActivity();
}

void CardsPlayedTipControl::OnButtonClick() {
    OnOuterClick();
    UIController* table = UIController::Instance();
    if (table == nullptr) return;
    // The tooltip is toggled only when the remaining-cards panel is absent or not showing, so the
    // two are not opened over each other from here.
    if (table->RemainingCardsControl == nullptr || !table->RemainingCardsControl->IsShowing())
        table->Triggers().Trigger(StateTrigger::ToggleCardsTooltip);
}

} // namespace CorvaneLab
