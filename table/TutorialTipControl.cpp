#include "table/TutorialTipControl.h"

#include "engine/core/Object.h"
#include "engine/text/LocalizationComponent.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/AlphaGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "table/TableContext.h"
#include "table/UIControllerData.h"

namespace CorvaneLab {

void TutorialTipControl::Awake() {
    const UIControllerData& data = _table.Data;
    if (Gradient && data.TipBackgroundGradient)
        Gradient->SetGradientColors(data.TipBackgroundGradient->StartColor, data.TipBackgroundGradient->EndColor);
    if (Text) Text->SetColor(data.TipTextColor);
}

bool TutorialTipControl::IsVisible() const { return GetObject()->ActiveSelf(); }

std::string TutorialTipControl::CurrentTerm() const { return TipLocalize ? TipLocalize->Term() : std::string(); }

std::string TutorialTipControl::CurrentText() const { return TipLocalize ? TipLocalize->Translation() : std::string(); }

Engine::Tween TutorialTipControl::Show(const std::string& term, double showDuration, const std::string& value,
                                       bool restorePreviousTip) {
    if (TipLocalize == nullptr || CG == nullptr) return {};
    if (IsVisible() && CurrentTerm() == term) return {};
    // The running animation settles first: a pending restore brings its message back (which is then the
    // one to return to), a pending hide leaves nothing to return to.
    Engine::Tweens::CompleteById(AnimationId);
    // Read after the running animation was completed, as that can change both visibility and term.
    const bool canRestore = IsVisible() && !CurrentTerm().empty();
    const std::string previousTerm = canRestore ? CurrentTerm() : std::string();
    const std::string previousValue = TipLocalize->GetParameter("value").value_or(std::string());

    TipLocalize->SetTerm(term);
    if (!value.empty()) TipLocalize->SetParameter("value", value);
    CG->SetAlpha(0);
    GetObject()->SetActive(true);
    Engine::Tween fadeIn = CG->DoFade(1, ShowHideAnimationDuration);
    if (showDuration <= 0) return fadeIn.SetId(AnimationId);

    // With a show duration of 3 and fades of 0.2, the bubble is gone after 3.4 seconds; a
    // restoring tip instead swaps its text back at 3.2 and stays visible.
    Engine::Sequence sequence = Engine::Tweens::NewSequence();
    sequence.Append(fadeIn).AppendInterval(showDuration);
    if (!canRestore || !restorePreviousTip) {
        sequence.Append(CG->DoFade(0, ShowHideAnimationDuration));
        Engine::Object* object = GetObject();
        sequence.AppendCallback([object] { object->SetActive(false); });
    } else {
        Engine::LocalizationComponent* text = TipLocalize;
        // Holds copies of the strings, since the callback runs after this call has returned.
        sequence.AppendCallback([text, previousTerm, previousValue] {
            text->SetTerm(previousTerm);
            if (!previousValue.empty()) text->SetParameter("value", previousValue);
        });
    }
    // The id covers the whole chain, so completing it also runs the closing callback.
    return sequence.SetId(AnimationId);
}

Engine::Tween TutorialTipControl::Hide() {
    if (CG == nullptr) return {};
    Engine::Tweens::CompleteById(AnimationId);
    // A hide that was under way has just finished, leaving nothing to fade.
    if (!IsVisible()) return {};
    Engine::Object* object = GetObject();
    return CG->DoFade(0, ShowHideAnimationDuration).SetId(AnimationId).OnComplete([object] { object->SetActive(false); });
}

} // namespace CorvaneLab
