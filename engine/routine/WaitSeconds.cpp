/*
 * Parks the routine with both its current frame and a due time: 0.5 seconds begun at time 10.0
 * gives 10.5.
 */
#include "engine/routine/WaitSeconds.h"

#include "engine/routine/RoutineScheduler.h"

namespace Engine {

bool WaitSeconds::await_suspend(Detail::RoutineCoroutine handle) {
    if (!Detail::BeginWait(handle)) return true;
    Detail::RoutineTask* task = handle.promise().Task;
    task->Kind = Detail::WaitKind::Seconds;
    task->WaitFrame = Detail::TaskFrame(*task);
    task->WaitDue = Detail::TaskNow(*task) + _seconds;
    return true;
}

} // namespace Engine
