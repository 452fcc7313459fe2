#pragma once
#include "engine/core/Component.h"

namespace Engine {
class AlphaGroup;
class Canvas;
class RectTransform;
}

namespace CorvaneLab {

// Base of objects drawn on a layer of their own: the layer's canvas, the rectangle and the alpha
// group. Rt and Cg left unset are taken from the object when it wakes, DrawLayer from the canvas above.
class CanvasObject : public Engine::Component {
public:
    CanvasObject() = default;
    CanvasObject(const CanvasObject& other) : Engine::Component(other) {}

    Engine::Canvas* DrawLayer = nullptr;
    Engine::RectTransform* Rt = nullptr;
    Engine::AlphaGroup* Cg = nullptr;

    void Awake() override;
};

} // namespace CorvaneLab
