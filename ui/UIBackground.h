#pragma once
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace Engine {
class Canvas;
class Image;
}

namespace CorvaneLab {

// Sizes a background picture to cover the whole canvas whatever the screen's aspect, keeping the
// picture's own aspect (it overflows on one axis) plus a little padding against gaps at the edges.
class UIBackground : public Engine::Component {
public:
    UIBackground() = default;
    UIBackground(const UIBackground& other) = default;
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<UIBackground>(*this); }

    Engine::Image* Image = nullptr;
    Engine::Canvas* Scaler = nullptr;
    float SafePadding = 4.0f;
    bool EnabledInEditMode = true;

    void Start() override { Fit(); }
    void Fit();
    // The size for a screen of sw x sh pixels, a canvas of reference height R and a picture of w x h.
    static Engine::Vec2 CoverSize(float sw, float sh, float referenceHeight, float w, float h, float padding);
};

} // namespace CorvaneLab
