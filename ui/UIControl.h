#pragma once
#include "engine/core/Component.h"

namespace Engine {
class AlphaGroup;
class RectTransform;
}

namespace CorvaneLab {

// Base of interface controls: the control's rectangle and alpha group. Left unset, both are taken from
// the control's own object when it wakes (a copy looks them up again on its own object).
class UIControl : public Engine::Component {
public:
    UIControl() = default;
    UIControl(const UIControl& other) : Engine::Component(other) {}

    Engine::RectTransform* Area = nullptr;
    Engine::AlphaGroup* AlphaGroup = nullptr;

    void Awake() override;
};

} // namespace CorvaneLab
