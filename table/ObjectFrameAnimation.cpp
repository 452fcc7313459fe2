/*
 * Lets a FrameStepper choose which object of the list is active, touching the objects only when it
 * reports an index.
 */
#include "table/ObjectFrameAnimation.h"

#include "engine/core/Object.h"
#include "engine/core/Time.h"

namespace CorvaneLab {

void ObjectFrameAnimation::Update(float /*deltaTime*/) {
    const auto index = _stepper.Step(Engine::Time::Now(), _changeInterval, static_cast<int>(_objects.size()));
    if (!index) return;
    for (std::size_t i = 0; i < _objects.size(); ++i)
        if (_objects[i]) _objects[i]->SetActive(static_cast<int>(i) == *index);
}

std::optional<double> ObjectFrameAnimation::NextUpdateDue() const {
    // Fewer than two objects leave nothing to alternate, so no time is given.
    if (_objects.size() < 2) return std::nullopt;
    return _stepper.NextStepAt(Engine::Time::Now(), _changeInterval);
}

} // namespace CorvaneLab
