/*
 * Connects a component to its scene and to the routine scheduler. Enable changes are stored first
 * and passed to the scene only once the component is created. Routines start through one check of
 * scheduler and object state, and the scheduler they went to is remembered so that stopping and
 * destruction can reach them.
 */
#include "engine/core/Component.h"

#include "engine/core/CoreLog.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/routine/RoutineScheduler.h"

namespace Engine {

Component::Component(const Component& other) : _enabled(other._enabled) {}

Component::~Component() {
    // The scheduler may be gone before the component, so the stored pointer is checked before it
    // is used.
    if (RoutineScheduler::IsAlive(_scheduler)) _scheduler->ForgetOwner(this);
}

Scene* Component::GetScene() const { return _object ? _object->GetScene() : nullptr; }

bool Component::IsActiveAndEnabled() const {
    return _enabled && !_destroyPending && _object && _object->ActiveInHierarchy();
}

void Component::SetEnabled(bool enabled) {
    if (_enabled == enabled) return;
    _enabled = enabled;
    Scene* scene = GetScene();
    if (!scene || !_created) return;
    // Enabling under an inactive object only stores the flag, whereas disabling is always passed
    // on to the scene.
    if (enabled && IsActiveAndEnabled()) {
        scene->EnableComponent(this);
    } else if (!enabled) {
        scene->DisableComponent(this);
    }
}

RoutineHandle Component::StartRoutine(Routine routine) {
    return StartRoutineWithHolder(std::move(routine), nullptr);
}

// The callable overload of StartRoutine asks this before it invokes the callable, so a refused
// start runs none of the routine's code.
bool Component::CanStartRoutines() const {
    if (!RoutineScheduler::Current()) {
        CoreLog::Error("StartRoutine: no routine scheduler is running");
        return false;
    }
    if (_destroyPending || !_object || !_object->ActiveInHierarchy()) {
        CoreLog::Warning("Routine could not be started because the object '" +
                         (_object ? _object->Name() : std::string("?")) + "' is inactive or destroyed");
        return false;
    }
    return true;
}

RoutineHandle Component::StartRoutineWithHolder(Routine routine, std::shared_ptr<void> holder) {
    if (!CanStartRoutines()) return {}; // the routine is freed at its wait
    _scheduler = RoutineScheduler::Current();
    return _scheduler->Start(std::move(routine), this, std::move(holder));
}

void Component::StopAllRoutines() {
    // Also when nothing was handed over yet: a routine still in its first step is stopped when it is.
    if (!RoutineScheduler::IsAlive(_scheduler)) _scheduler = RoutineScheduler::Current();
    if (_scheduler) _scheduler->StopOwner(this);
}

void Component::StopRoutine(RoutineHandle& handle) { handle.Stop(); }

} // namespace Engine
