#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace Engine {
class AlphaGroup;
class Image;
class RectTransform;
class Text;
}

namespace CorvaneLab {

struct GradientInfo;

// A round badge with a value: gradient background, border and text.
class PointCircleControl : public Engine::Component {
public:
    Engine::RectTransform* Rt = nullptr;
    Engine::AlphaGroup* CG = nullptr;
    Engine::Image* Gradient = nullptr;
    Engine::Image* Border = nullptr;
    Engine::Text* Text = nullptr;

    void ApplyColors(const GradientInfo& background, const Engine::Color& border, const Engine::Color& text);
    void SetValueText(const std::string& value);
};

} // namespace CorvaneLab
