#pragma once
#include <functional>

#include "engine/routine/RoutineHandle.h"

namespace Engine {
class Component;
}

namespace CorvaneLab {

// Delayed actions.
class RoutineUtils {
public:
    // Starts on owner a routine that waits delay seconds and then runs action once. It stops with its
    // component (destroyed or deactivated before the delay: the action never runs).
    static Engine::RoutineHandle Schedule(Engine::Component* owner, std::function<void()> action, float delay);
};

} // namespace CorvaneLab
