/*
 * Parks the awaiting routine by recording a Frame wait and the task's current frame on its
 * RoutineTask.
 */
#include "engine/routine/WaitFrame.h"

#include "engine/routine/RoutineScheduler.h"

namespace Engine {

bool WaitFrame::await_suspend(Detail::RoutineCoroutine handle) {
    if (!Detail::BeginWait(handle)) return true;
    Detail::RoutineTask* task = handle.promise().Task;
    task->Kind = Detail::WaitKind::Frame;
    task->WaitFrame = Detail::TaskFrame(*task);
    return true;
}

} // namespace Engine
