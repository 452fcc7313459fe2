#include "table/TapSpriteAnimation.h"

#include "engine/core/Time.h"
#include "engine/ui/Image.h"

namespace CorvaneLab {

void TapSpriteAnimation::Update(float /*deltaTime*/) {
    const auto index = _stepper.Step(Engine::Time::Now(), _changeInterval, static_cast<int>(Sprites.size()));
    // No index means the current picture stays.
    if (index && Image) Image->SetSprite(Sprites[static_cast<std::size_t>(*index)]);
}

std::optional<double> TapSpriteAnimation::NextUpdateDue() const {
    // With fewer than two pictures nothing can change, so no update is requested.
    if (Sprites.size() < 2) return std::nullopt;
    return _stepper.NextStepAt(Engine::Time::Now(), _changeInterval);
}

} // namespace CorvaneLab
