#pragma once
#include "engine/core/Component.h"
#include "engine/tween/Tween.h"

namespace Engine {
class AlphaGroup;
class Image;
class Text;
}

namespace CorvaneLab {

// The tip that points at the panel of cards not seen yet.
class CardsPlayedTipControl : public Engine::Component {
public:
    Engine::AlphaGroup* CG = nullptr;
    double ShowHideAnimationDuration = 0.15;
    int AnimationId = 13564;
    Engine::Image* Gradient = nullptr;
    Engine::Text* Text = nullptr;

    void Awake() override;
    Engine::Tween Show();
    Engine::Tween Hide(bool animate);
    bool IsShown() const;
    void OnOuterClick();
    void OnButtonClick();
};

} // namespace CorvaneLab
