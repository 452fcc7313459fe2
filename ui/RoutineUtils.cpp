#include "ui/RoutineUtils.h"

#include "common/CommonLogger.h"
#include "engine/core/Component.h"
#include "engine/routine/WaitSeconds.h"

namespace CorvaneLab {
namespace {
// Parameters are copied into the frame, so the action lives as long as the routine.
Engine::Routine RunAfter(std::function<void()> action, float delay) {
    co_await Engine::WaitSeconds(delay);
    if (action) action();
}
} // namespace

Engine::RoutineHandle RoutineUtils::Schedule(Engine::Component* owner, std::function<void()> action, float delay) {
    if (!owner) {
        CommonLogger::LogWarn("[RoutineUtils] Schedule without an owner component");
        return {};
    }
    return owner->StartRoutine(RunAfter(std::move(action), delay));
}

} // namespace CorvaneLab
