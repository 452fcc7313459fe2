#pragma once
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/input/EventHandlers.h"

namespace Engine {

class Graphic;

enum class ButtonTransition : int { None = 0, ColorTint = 1 };
enum class SelectionState : int { Normal = 0, Pressed = 1, Disabled = 2 };

// A clickable control: a tap on it (or on anything below it that does not take the tap itself) raises
// OnClick while it is interactable (its own flag and every alpha group above it). With the colour-tint
// transition its target graphic is darkened while pressed and greyed while disabled.
class Button : public Component, public IPointerDownHandler, public IPointerUpHandler, public IPointerClickHandler {
public:
    Button() = default;
    // A copy keeps the settings; listeners and the target graphic (looked up again) are not copied.
    Button(const Button& other);
    std::unique_ptr<Component> Clone() const override { return std::make_unique<Button>(*this); }

    Event<> OnClick;

    bool Interactable() const { return _interactable; }
    void SetInteractable(bool interactable);
    bool IsInteractable() const;
    // The graphic the transition acts on; the object's own graphic when not set.
    Graphic* TargetGraphic() const;
    void SetTargetGraphic(Graphic* graphic);
    ButtonTransition Transition() const { return _transition; }
    void SetTransition(ButtonTransition transition);
    Color NormalTint() const { return _normalTint; }
    Color PressedTint() const { return _pressedTint; }
    Color DisabledTint() const { return _disabledTint; }
    void SetTints(const Color& normal, const Color& pressed, const Color& disabled);
    SelectionState CurrentState() const { return _state; }

    void OnEnable() override;
    void Update(float deltaTime) override;
    void OnPointerDown(PointerEventData& data) override;
    void OnPointerUp(PointerEventData& data) override;
    void OnPointerClick(PointerEventData& data) override;

protected:
    // Runs the click (raises OnClick). Derived buttons add their own rules here.
    virtual void Press(PointerEventData& data);
    // Called whenever the state changes, after the colour-tint transition.
    virtual void DoStateTransition(SelectionState state, bool instant);
    void EvaluateState(bool instant);

private:
    bool _interactable = true;
    Graphic* _targetGraphic = nullptr;
    ButtonTransition _transition = ButtonTransition::ColorTint;
    Color _normalTint = Color::White();
    Color _pressedTint{0.78f, 0.78f, 0.78f, 1.0f};
    Color _disabledTint{0.78f, 0.78f, 0.78f, 1.0f};
    SelectionState _state = SelectionState::Normal;
    bool _pressed = false;
    bool _stateKnown = false;
};

} // namespace Engine
