#include "table/BottomTipControl.h"

#include "engine/core/Object.h"
#include "engine/routine/WaitSeconds.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "table/TipFades.h"
#include "table/TableContext.h"
#include "table/TableGame.h"
#include "table/UIControllerData.h"

namespace CorvaneLab {

void BottomTipControl::Awake() {
    const UIControllerData& data = _table.Data;
    if (Gradient && data.TipBackgroundGradient)
        Gradient->SetGradientColors(data.TipBackgroundGradient->StartColor, data.TipBackgroundGradient->EndColor);
    if (Text) Text->SetColor(data.TipTextColor);
}

bool BottomTipControl::IsShown() const { return GetObject()->ActiveSelf(); }

Engine::Tween BottomTipControl::Show(const std::string& term) {
    if (IsShown() && !_timed) return {};
    // A tip that stays takes the place of one shown for a time.
    _timed = false;
    ++_timedShowings;
    if (Text) Text->SetText(_table.Game.Texts().Translate(term));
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
