#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/render/Sprite.h"
#include "table/FrameStepper.h"

namespace Engine {
class Image;
}

namespace CorvaneLab {

// Flips through pictures, such as a tapping finger.
class TapSpriteAnimation : public Engine::Component {
public:
    explicit TapSpriteAnimation(double changeInterval) : _changeInterval(changeInterval) {}

    Engine::Image* Image = nullptr;
    std::vector<Engine::SpritePtr> Sprites;

    void Update(float deltaTime) override;
    std::optional<double> NextUpdateDue() const override;
    int CurrentSpriteIndex() const { return _stepper.Index(); }

private:
    FrameStepper _stepper;
    double _changeInterval;
};

} // namespace CorvaneLab
