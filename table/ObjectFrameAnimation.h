#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "table/FrameStepper.h"

namespace Engine {
class Object;
}

namespace CorvaneLab {

// Shows one object of a list at a time, stepping through them.
class ObjectFrameAnimation : public Engine::Component {
public:
    explicit ObjectFrameAnimation(std::vector<Engine::Object*> objects = {}, double changeInterval = 0.25)
        : _objects(std::move(objects)), _changeInterval(changeInterval) {}

    void Update(float deltaTime) override;
    std::optional<double> NextUpdateDue() const override;
    int CurrentObjectIndex() const { return _stepper.Index(); }

private:
    std::vector<Engine::Object*> _objects;
    double _changeInterval;
    FrameStepper _stepper;
};

} // namespace CorvaneLab
