#include "engine/routine/Routine.h"

#include <stdexcept>

namespace Engine {

bool Detail::BeginWait(RoutineCoroutine handle) {
    RoutineTask* task = handle.promise().Task;
    if (!task) throw std::logic_error("A routine waited outside the routine scheduler");
    task->Leaf = handle;
    if (task->StopRequested) {
        // Stopped: suspend here for good; the scheduler frees the frames.
        task->Kind = WaitKind::Stopped;
        return false;
    }
    return true;
}

bool Detail::WaitForWaitable::await_suspend(RoutineCoroutine handle) {
    if (!BeginWait(handle)) return true;
    if (!_waitable || _waitable->IsWaitOver()) return false;
    RoutineTask* task = handle.promise().Task;
    task->Kind = WaitKind::Waitable;
    task->Waitable = _waitable;
    return true;
}

bool Routine::await_suspend(Detail::RoutineCoroutine parent) {
    if (!Detail::BeginWait(parent)) return true;
    if (!_handle || _handle.done()) return false;
    Detail::RoutineTask* task = parent.promise().Task;
    Detail::RoutinePromise& child = _handle.promise();
    if (child.Task) throw std::logic_error("A routine can be started or awaited only once");
    child.Task = task;
    child.Parent = parent;
    task->Leaf = _handle;
    // First step at once; deeper waits record themselves on the task.
    _handle.resume();
    if (!_handle.done()) return true;
    task->Leaf = parent;
    if (task->StopRequested) {
        task->Kind = Detail::WaitKind::Stopped;
        return true;
    }
    return false;
}

void Routine::await_resume() {
    if (_handle && _handle.promise().Exception) std::rethrow_exception(_handle.promise().Exception);
}

} // namespace Engine
