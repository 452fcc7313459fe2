/*
 * Shows a translated tip and fades it through TipFades. Awake takes the colours from the table
 * data, Show sets the text before its fade starts, and both fades work on the same object, alpha
 * group and animation id.
 */
#include "table/BottomTipControl.h"

#include "engine/core/Object.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "table/TipFades.h"
#include "table/UIController.h"

namespace CorvaneLab {

void BottomTipControl::Awake() {
    const UIController* table = UIController::Instance();
    if (table == nullptr) return;
    if (Gradient && table->Data.TipBackgroundGradient)
        Gradient->SetGradientColors(table->Data.TipBackgroundGradient->StartColor,
                                    table->Data.TipBackgroundGradient->EndColor);
    if (Text) Text->SetColor(table->Data.TipTextColor);
}

bool BottomTipControl::IsShown() const { return GetObject()->ActiveSelf(); }

Engine::Tween BottomTipControl::Show(const std::string& term) {
    // A tip already on screen keeps its text, so a different term needs a Hide first.
    if (IsShown()) return {};
    const UIController* table = UIController::Instance();
    if (Text) Text->SetText(table ? table->Services().Translate(term) : term);
    return TipFades::Show(GetObject(), CG, ShowHideAnimationDuration, AnimationId);
}

Engine::Tween BottomTipControl::Hide(bool animate) {
    return TipFades::Hide(GetObject(), CG, ShowHideAnimationDuration, AnimationId, animate);
}

} // namespace CorvaneLab
