#include "table/BottomTipControl.h"

#include "engine/core/Object.h"
#include "engine/routine/WaitSeconds.h"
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
    if (IsShown() && !_timed) return {};
    // A tip that stays takes the place of one shown for a time.
    _timed = false;
    ++_timedShowings;
    const UIController* table = UIController::Instance();
    if (Text) Text->SetText(table ? table->Services().Translate(term) : term);
    return TipFades::Show(GetObject(), CG, ShowHideAnimationDuration, AnimationId);
}

Engine::Tween BottomTipControl::ShowFor(const std::string& text, double seconds) {
    if (Text) Text->SetText(text);
    _timed = true;
    const int showing = ++_timedShowings;
    // Shown first: a routine starts only on an active object.
    Engine::Tween shown = TipFades::Show(GetObject(), CG, ShowHideAnimationDuration, AnimationId);
    StartRoutine(HideAfter(seconds, showing));
    return shown;
}

Engine::Routine BottomTipControl::HideAfter(double seconds, int showing) {
    co_await Engine::WaitSeconds(seconds);
    // A later timed tip keeps its own time.
    if (showing != _timedShowings) co_return;
    _timed = false;
    Hide(true);
}

Engine::Tween BottomTipControl::Hide(bool animate) {
    return TipFades::Hide(GetObject(), CG, ShowHideAnimationDuration, AnimationId, animate);
}

} // namespace CorvaneLab
