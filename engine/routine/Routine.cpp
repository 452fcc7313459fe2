/*
 * Ties coroutine frames to tasks, so that one record holds the pending wait of a whole chain of
 * nested routines. A wait first passes BeginWait, which finds or makes the task and marks the
 * waiting frame as its leaf; the awaiter then fills in what it waits for. When one routine awaits
 * another, the child's provisional task is merged into the parent's and dropped.
 */
#include "engine/routine/Routine.h"

#include <stdexcept>

#include "engine/core/CoreLog.h"
#include "engine/routine/RoutineScheduler.h"

namespace Engine {

double Detail::TaskNow(const RoutineTask& task) { return task.Scheduler ? task.Scheduler->Now() : 0.0; }
std::int64_t Detail::TaskFrame(const RoutineTask& task) { return task.Scheduler ? task.Scheduler->Frame() : 0; }

Detail::RoutineTask* Detail::EnsureTask(RoutineCoroutine handle) {
    RoutinePromise& promise = handle.promise();
    if (!promise.Task) {
        auto task = std::make_unique<RoutineTask>();
        task->Root = handle;
        task->Leaf = handle;
        // Gives TaskNow and TaskFrame a clock during the first step; Start sets the final
        // scheduler later.
        task->Scheduler = RoutineScheduler::Current();
        task->CreatedAtStop = promise.CreatedAtStop;
        promise.Task = task.get();
        promise.Provisional = std::move(task);
    }
    return promise.Task;
}

void Detail::ReportUnobserved(RoutinePromise& promise) {
    if (promise.Exception && !promise.ExceptionObserved) {
        promise.ExceptionObserved = true;
        CoreLog::ReportException(promise.Exception, "a routine");
    }
}

bool Detail::BeginWait(RoutineCoroutine handle) {
    RoutineTask* task = EnsureTask(handle);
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
    // False resumes the routine at once, so a null or finished waitable costs no frame.
    if (!_waitable || _waitable->IsWaitOver()) return false;
    RoutineTask* task = handle.promise().Task;
    task->Kind = WaitKind::Waitable;
    task->Waitable = _waitable;
    return true;
}

bool Routine::await_suspend(Detail::RoutineCoroutine parent) {
    if (!Detail::BeginWait(parent)) return true;
    Detail::RoutineTask* task = parent.promise().Task;
    // The child ran its first step when it was called; done already: go on at once.
    if (!_handle || _handle.done()) {
        task->Leaf = parent;
        return false;
    }
    Detail::RoutinePromise& child = _handle.promise();
    // Starting or awaiting a routine takes its Provisional away, so a missing one means a second
    // use.
    if (child.Parent || !child.Provisional) throw std::logic_error("A routine can be started or awaited only once");
    // Adopt the child's chain: its frames join our task and its pending wait becomes ours.
    Detail::RoutineTask& pending = *child.Provisional;
    task->Leaf = pending.Leaf;
    task->Kind = pending.Kind;
    task->WaitFrame = pending.WaitFrame;
    task->WaitDue = pending.WaitDue;
    task->Predicate = std::move(pending.Predicate);
    task->Waitable = std::move(pending.Waitable);
    // If A awaits B, which already waits in C, this points C and then B at A's task. It must come
    // before the reset below, which frees the task they pointed to.
    for (Detail::RoutineCoroutine h = pending.Leaf; h; h = h.promise().Parent) {
        h.promise().Task = task;
        if (h == _handle) break;
    }
    child.Parent = parent;
    child.Provisional.reset();
    return true;
}

void Routine::await_resume() {
    if (_handle && _handle.promise().Exception) {
        // Marked as observed so that Reset does not report it again.
        _handle.promise().ExceptionObserved = true;
        std::rethrow_exception(_handle.promise().Exception);
    }
}

} // namespace Engine
