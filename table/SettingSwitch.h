#pragma once
#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/tween/Tween.h"

namespace Engine {
class Image;
class RectTransform;
}

namespace CorvaneLab {

class UIButton;

// An on/off switch of the settings popup: a round knob that slides to the right and turns OnColor
// when on, to the left and OffColor when off. Each switch animates under its own id; a new change
// first completes the running one.
class SettingSwitch : public Engine::Component {
public:
    Engine::Image* Circle = nullptr;
    Engine::RectTransform* CircleRt = nullptr;
    UIButton* Button = nullptr;
    Engine::Color OnColor{0.0f, 1.0f, 0.0f, 1.0f};
    Engine::Color OffColor{1.0f, 0.0f, 0.0f, 1.0f};
    float CircleAnchoredPositionOffset = 34;
    double CircleAnimationDuration = 0.2;
    // The colour change takes the popup's animation duration.
    double ColorAnimationDuration = 0.35;
    int AnimationId = 0;
    // What a tap does: flips the option and returns its new value.
    std::function<bool()> Toggle;

    void UpdateRender(bool on, bool animate);
    void OnClick();
    // Disabled switches show their value but take no taps (an option whose service is missing).
    void SetInteractable(bool interactable);
    bool IsOn() const { return _on; }

private:
    bool _on = false;
};

} // namespace CorvaneLab
