#pragma once
#include <memory>

#include "engine/core/Component.h"

namespace Engine {

// Sizes a child asks of its layout group. Negative values mean "not set".
class LayoutElement : public Component {
public:
    LayoutElement() = default;
    LayoutElement(const LayoutElement& other) = default;
    std::unique_ptr<Component> Clone() const override { return std::make_unique<LayoutElement>(*this); }

    float PreferredWidth = -1.0f;
    float PreferredHeight = -1.0f;
    float MinWidth = -1.0f;
    float MinHeight = -1.0f;
    // Share of the space left over (0: none).
    float FlexibleWidth = 0.0f;
    float FlexibleHeight = 0.0f;
    // The group leaves this child where it is.
    bool IgnoreLayout = false;
};

} // namespace Engine
