#pragma once
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/ui/LayoutGroup.h"

namespace Engine {
class RectTransform;
}

namespace CorvaneLab {

// Keeps a layout made at a reference size whole inside its parent whatever the parent's shape: the
// rectangle takes the reference size grown along the parent's longer side and is scaled uniformly so
// that it covers the parent exactly. A parent at least as large as the reference on both sides (a
// canvas that expands) leaves it unscaled. Placed again every frame and in the layout pass.
class ReferenceContentFitter : public Engine::Component, public Engine::ILayoutSelfController {
public:
    ReferenceContentFitter() = default;
    ReferenceContentFitter(const ReferenceContentFitter& other) = default;
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<ReferenceContentFitter>(*this); }

    Engine::Vec2 ReferenceSize{1920.0f, 1080.0f};
    Engine::RectTransform* Area = nullptr;

    void Start() override { SetLayout(); }
    void Update(float) override { SetLayout(); }
    void SetLayout() override;

    struct Fit {
        Engine::Vec2 Size;
        float Scale = 1.0f;
    };
    // The size and scale that put `reference` inside `parent` (both in the parent's units).
    static Fit FitInto(Engine::Vec2 parent, Engine::Vec2 reference);
};

} // namespace CorvaneLab
