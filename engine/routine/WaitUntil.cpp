/*
 * Tests a condition at the await itself and stores it on the task only if the routine must wait.
 */
#include "engine/routine/WaitUntil.h"

namespace Engine {

bool WaitUntil::await_suspend(Detail::RoutineCoroutine handle) {
    if (!Detail::BeginWait(handle)) return true;
    // Returning false resumes the routine at once; an empty std::function takes this path because
    // calling it would throw.
    if (!_predicate || _predicate()) return false;
    Detail::RoutineTask* task = handle.promise().Task;
    task->Kind = Detail::WaitKind::Predicate;
    task->Predicate = _predicate;
    return true;
}

bool WaitWhile::await_suspend(Detail::RoutineCoroutine handle) {
    if (!Detail::BeginWait(handle)) return true;
    if (!_predicate || !_predicate()) return false;
    Detail::RoutineTask* task = handle.promise().Task;
    task->Kind = Detail::WaitKind::Predicate;
    // Both classes share the Predicate kind, so this one stores a negated callable that owns its
    // copy.
    task->Predicate = [predicate = _predicate] { return !predicate(); };
    return true;
}

} // namespace Engine
