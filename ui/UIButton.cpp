/*
 * Filters taps on a button before raising OnClick, at once or through a delayed routine, and dims
 * the target graphic when disabled. A tap must pass the spam check and then the screen transition
 * check; only an accepted one records its time.
 */
#include "ui/UIButton.h"

#include "engine/core/Time.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "ui/RoutineUtils.h"

namespace CorvaneLab {

// The last tap time is not copied, so a copy's first tap is not held back by the original's.
UIButton::UIButton(const UIButton& other)
    : Engine::IEventHandler(other),
      Engine::Button(other),
      SpamClickingProtection(other.SpamClickingProtection),
      SpamClickingThreshold(other.SpamClickingThreshold),
      InvokeDelay(other.InvokeDelay),
      DisabledAlpha(other.DisabledAlpha) {}

Engine::RectTransform* UIButton::Area() const { return GetComponent<Engine::RectTransform>(); }

UIButton::BusyQuery& UIButton::ScreenTransitionQuery() {
    static BusyQuery query;
    return query;
}

bool UIButton::IsScreenTransitionRunning() {
    const BusyQuery& query = ScreenTransitionQuery();
    return query && query();
}

void UIButton::Press(Engine::PointerEventData& /*data*/) {
    const double now = Engine::Time::Now();
    // With a threshold of 0.3, after an accepted tap at 10.0 one at 10.2 is ignored and one at
    // 10.4 passes.
    if (SpamClickingProtection && _lastClickedAt && now - *_lastClickedAt < SpamClickingThreshold) return;
    if (IsScreenTransitionRunning()) return;
    if (InvokeDelay <= 0.0f) {
        OnClick.Invoke();
    } else {
        RoutineUtils::Schedule(this, [this] { OnClick.Invoke(); }, InvokeDelay);
    }
    _lastClickedAt = now;
}

void UIButton::DoStateTransition(Engine::SelectionState state, bool /*instant*/) {
    if (Transition() == Engine::ButtonTransition::None) return;
    if (Engine::Graphic* target = TargetGraphic()) {
        target->SetAlpha(state == Engine::SelectionState::Disabled ? DisabledAlpha : 1.0f);
    }
}

} // namespace CorvaneLab
