#pragma once
#include "engine/core/Component.h"

namespace Engine {
class AlphaGroup;
class RectTransform;
}

namespace CorvaneLab {

// Base of interface components that work on their own rectangle and alpha group.
class UIElementBase : public Engine::Component {
public:
    UIElementBase() = default;
    UIElementBase(const UIElementBase& other) : Engine::Component(other) {}

    // The component's rectangle.
    Engine::RectTransform* RectT() const;
    // Its alpha group; one is added to the object when it has none, so callers can always fade it.
    Engine::AlphaGroup* CG();

protected:
    Engine::AlphaGroup* _alphaGroup = nullptr;
};

} // namespace CorvaneLab
