#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "engine/routine/Routine.h"
#include "engine/routine/RoutineHandle.h"

namespace Engine {

class Clock;

// Runs started routines. Update() (the routine step of the frame) resumes every routine whose wait is
// over, in start order; a routine that ends continues the routine waiting for it in the same step.
// An exception reaches the routine that awaits the one that threw; from an outermost routine it is
// reported through CoreLog::ReportException and the routine ends.
class RoutineScheduler {
public:
    explicit RoutineScheduler(const Clock* clock = nullptr);
    ~RoutineScheduler();
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;

    // The most recently created scheduler that is still alive.
    static RoutineScheduler* Current();

    void SetClock(const Clock* clock) { _clock = clock; }
    double Now() const;
    std::int64_t Frame() const;

    // Runs the routine at once up to its first wait. owner groups routines for StopOwner.
    RoutineHandle Start(Routine routine, const void* owner = nullptr, std::shared_ptr<void> holder = nullptr);
    void Update();

    // Stops every routine of owner at its next wait and frees their frames.
    void StopOwner(const void* owner);
    void Stop(Detail::RoutineTask* task);
    void StopAll();

    std::size_t RunningCount() const;
    std::size_t RunningCount(const void* owner) const;
    // Idle policy: true when some routine must be looked at next frame (frame or condition waits);
    // otherwise NextDueTime gives the earliest timed wait.
    bool NeedsNextFrame() const;
    std::optional<double> NextDueTime() const;

private:
    bool IsReady(const Detail::RoutineTask& task) const;
    void Resume(Detail::RoutineTask& task);
    void AfterRun(Detail::RoutineTask& task);
    void Finish(Detail::RoutineTask& task);
    void Compact();

    const Clock* _clock;
    std::vector<std::unique_ptr<Detail::RoutineTask>> _tasks;
    std::uint64_t _nextOrder = 0;
    int _updating = 0;
    RoutineScheduler* _previous = nullptr;
};

} // namespace Engine
