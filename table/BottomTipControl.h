#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/tween/Tween.h"

namespace Engine {
class AlphaGroup;
class Image;
class Text;
}

namespace CorvaneLab {

// A tip along the bottom of the table.
class BottomTipControl : public Engine::Component {
public:
    Engine::AlphaGroup* CG = nullptr;
    Engine::Image* Gradient = nullptr;
    Engine::Text* Text = nullptr;
    double ShowHideAnimationDuration = 0.15;
    int AnimationId = 26464;

    void Awake() override;
    // None when already shown.
    Engine::Tween Show(const std::string& term);
    Engine::Tween Hide(bool animate);
    bool IsShown() const;
};

} // namespace CorvaneLab
