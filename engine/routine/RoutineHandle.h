#pragma once
#include <memory>

#include "engine/routine/RoutineTask.h"

namespace Engine {

// Remembers a started routine: ask whether it still runs, stop it, or `co_await handle` to wait for its
// end. An empty handle counts as done.
class RoutineHandle {
public:
    RoutineHandle() = default;
    explicit RoutineHandle(std::shared_ptr<Detail::RoutineState> state) : _state(std::move(state)) {}

    bool IsDone() const { return !_state || _state->Done; }
    bool IsRunning() const { return !IsDone(); }
    explicit operator bool() const { return IsRunning(); }
    // Stops the routine at its next wait and frees its frames.
    void Stop();
    void Reset() { _state.reset(); }

    std::shared_ptr<const IWaitable> GetWaitable() const;

private:
    std::shared_ptr<Detail::RoutineState> _state;
};

} // namespace Engine
