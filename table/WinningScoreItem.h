#pragma once
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "table/GradientInfo.h"

namespace Engine {
class Image;
class Localization;
class Text;
}

namespace CorvaneLab {

class CornerShape;

// One segment of the winning score selector: the score it stands for, highlighted when current.
class WinningScoreItem : public Engine::Component {
public:
    Engine::Image* Gradient = nullptr;
    Engine::Text* Text = nullptr;
    CorvaneLab::CornerShape* CornerShape = nullptr;
    GradientInfo ActiveGradient = GradientInfo::Of(Engine::Color{1.0f, 0.87f, 0.48f, 1}, Engine::Color{0.88f, 0.6f, 0.12f, 1});
    GradientInfo InactiveGradient = GradientInfo::Of(Engine::Color{0.23f, 0.29f, 0.26f, 1}, Engine::Color{0.13f, 0.18f, 0.15f, 1});
    Engine::Color ActiveTextColor{0.29f, 0.16f, 0.0f, 1};
    Engine::Color InactiveTextColor{0.92f, 0.96f, 0.93f, 1};
    float CornerRadius = 25;
    // The language's texts, handed in by the builder.
    const Engine::Localization* Texts = nullptr;

    // `left` and `right` mark the ends of the row and affect only a CornerShape.
    void UpdateRender(std::int32_t score, bool left, bool right, bool active);
    void OnClick();

    std::int32_t Score() const { return _score; }
    bool IsActive() const { return _active; }

private:
    // Stays 0 until the first UpdateRender, and OnClick passes on whatever is here.
    std::int32_t _score = 0;
    bool _active = false;
};

} // namespace CorvaneLab
