/*
 * Turns pointer events and interactability into a visual state, and accepted clicks into OnClick.
 * Setters, pointer handlers, OnEnable and the per-frame Update end in EvaluateState, which
 * compares the derived state with the cached _state and returns early when nothing changed.
 * Setters that alter the look clear _stateKnown first, so the tint is applied again even when the
 * state stays the same.
 */
#include "engine/ui/Button.h"

#include "engine/core/Object.h"
#include "engine/ui/AlphaGroup.h"
#include "engine/ui/Graphic.h"

namespace Engine {

// Members left out of this list take their in-class defaults, so a copy starts unpressed with
// _stateKnown false, and its first EvaluateState applies a tint.
Button::Button(const Button& other)
    : IEventHandler(other),
      Component(other),
      IPointerDownHandler(other),
      IPointerUpHandler(other),
      IPointerClickHandler(other),
      _interactable(other._interactable),
      _transition(other._transition),
      _normalTint(other._normalTint),
      _pressedTint(other._pressedTint),
      _disabledTint(other._disabledTint) {}

void Button::SetInteractable(bool interactable) {
    if (_interactable == interactable) return;
    _interactable = interactable;
    EvaluateState(false);
}

bool Button::IsInteractable() const { return _interactable && AlphaGroup::IsInteractable(GetObject()); }

Graphic* Button::TargetGraphic() const { return _targetGraphic ? _targetGraphic : GetComponent<Graphic>(); }

void Button::SetTargetGraphic(Graphic* graphic) {
    _targetGraphic = graphic;
    _stateKnown = false;
    EvaluateState(true);
}

void Button::SetTransition(ButtonTransition transition) {
    _transition = transition;
    _stateKnown = false;
    EvaluateState(true);
}

void Button::SetTints(const Color& normal, const Color& pressed, const Color& disabled) {
    _normalTint = normal;
    _pressedTint = pressed;
    _disabledTint = disabled;
    _stateKnown = false;
    EvaluateState(true);
}

void Button::OnEnable() {
    _pressed = false;
    _stateKnown = false;
    EvaluateState(true);
}

// Polling picks up a change in an alpha group above, which goes through none of the setters here.
void Button::Update(float /*deltaTime*/) { EvaluateState(false); }

void Button::EvaluateState(bool instant) {
    SelectionState state = SelectionState::Normal;
    // Disabled wins over pressed, but _pressed is kept, so a button still held when it becomes
    // interactable again shows Pressed.
    if (!IsInteractable()) {
        state = SelectionState::Disabled;
    } else if (_pressed) {
        state = SelectionState::Pressed;
    }
    if (_stateKnown && state == _state) return;
    _state = state;
    _stateKnown = true;
    if (_transition == ButtonTransition::ColorTint) {
        if (Graphic* target = TargetGraphic()) {
            const Color tint = state == SelectionState::Disabled  ? _disabledTint
                               : state == SelectionState::Pressed ? _pressedTint
                                                                  : _normalTint;
            target->SetStateTint(tint);
        }
    }
    DoStateTransition(state, instant);
}

void Button::DoStateTransition(SelectionState /*state*/, bool /*instant*/) {}

void Button::OnPointerDown(PointerEventData& /*data*/) {
    _pressed = true;
    EvaluateState(false);
}

void Button::OnPointerUp(PointerEventData& /*data*/) {
    _pressed = false;
    EvaluateState(false);
}

void Button::OnPointerClick(PointerEventData& data) {
    // Asks afresh instead of reading _state, which may date from the last evaluation. A refused
    // click leaves data.Used untouched.
    if (!IsActiveAndEnabled() || !IsInteractable()) return;
    data.Used = true;
    Press(data);
}

void Button::Press(PointerEventData& /*data*/) { OnClick.Invoke(); }

} // namespace Engine
