/*
 * Lets a handle stop or await its routine through shared state that outlives the task.
 */
#include "engine/routine/RoutineHandle.h"

#include "engine/routine/RoutineScheduler.h"

namespace Engine {

void RoutineHandle::Stop() {
    if (_state && !_state->Done && _state->Task) _state->Task->Scheduler->Stop(_state->Task);
}

std::shared_ptr<const IWaitable> RoutineHandle::GetWaitable() const { return _state; }

} // namespace Engine
