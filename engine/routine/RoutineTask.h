#pragma once
#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>

#include "engine/core/IWaitable.h"

namespace Engine {

class RoutineScheduler;

namespace Detail {

struct RoutinePromise;
using RoutineCoroutine = std::coroutine_handle<RoutinePromise>;

enum class WaitKind : std::uint8_t { None = 0, Frame = 1, Seconds = 2, Predicate = 3, Waitable = 4, Stopped = 5 };

// Shared between a running routine and its handles.
struct RoutineState final : IWaitable {
    bool Done = false;
    struct RoutineTask* Task = nullptr;
    bool IsWaitOver() const override { return Done; }
};

// One started routine: its outermost frame and the chain of routines it waits for. Only the innermost
// (leaf) frame waits; the scheduler resumes it and, when it ends, continues its parent from the
// scheduler loop, so the native stack does not grow with nesting.
struct RoutineTask {
    RoutineCoroutine Root;
    RoutineCoroutine Leaf;
    RoutineScheduler* Scheduler = nullptr;
    const void* Owner = nullptr;
    std::shared_ptr<RoutineState> State;
    std::shared_ptr<void> Holder; // keeps a started callable (lambda captures) alive

    WaitKind Kind = WaitKind::None;
    std::int64_t WaitFrame = 0;
    double WaitDue = 0.0;
    std::function<bool()> Predicate;
    std::shared_ptr<const IWaitable> Waitable;

    bool Running = false;
    bool StopRequested = false;
    bool Finished = false;
    std::uint64_t Order = 0;
    // Stop count of the scheduler when the routine was created: an owner stopped after that (while the
    // routine ran its first step, before it was handed to its owner) stops it too.
    std::uint64_t CreatedAtStop = 0;
};

// The current time and frame for a task's waits (zero when no scheduler runs).
double TaskNow(const RoutineTask& task);
std::int64_t TaskFrame(const RoutineTask& task);

} // namespace Detail
} // namespace Engine
