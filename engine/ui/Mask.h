#pragma once
#include <memory>

#include "engine/core/Component.h"

namespace Engine {

// Clips everything below its object to the object's rectangle (its screen-aligned bounds), for drawing
// and for pointer rays alike. The object's own graphic is drawn unless ShowMaskGraphic is off.
class Mask : public Component {
public:
    Mask() = default;
    Mask(const Mask& other) = default;
    std::unique_ptr<Component> Clone() const override { return std::make_unique<Mask>(*this); }

    bool ShowMaskGraphic = true;
};

} // namespace Engine
