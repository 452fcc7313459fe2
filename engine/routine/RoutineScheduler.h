#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <unordered_map>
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
    // Whether this scheduler still exists (components may outlive the App in tests).
    static bool IsAlive(const RoutineScheduler* scheduler);

    void SetClock(const Clock* clock) { _clock = clock; }
    double Now() const;
    std::int64_t Frame() const;

    // Takes over a routine (which ran its first step when it was called). owner groups routines for
    // StopOwner; holder is kept alive until the routine ends.
    RoutineHandle Start(Routine routine, const void* owner = nullptr, std::shared_ptr<void> holder = nullptr);
    void Update();

    // Stops every routine of owner at its next wait and frees their frames.
    void StopOwner(const void* owner);
    // The owner goes away: stops its routines and forgets it.
    void ForgetOwner(const void* owner);
    // How many stops happened so far (all schedulers).
    static std::uint64_t StopCount();
    void Stop(Detail::RoutineTask* task);
    void StopAll();

    std::size_t RunningCount() const;
    std::size_t RunningCount(const void* owner) const;
    // Idle policy: true when some routine must be looked at next frame (frame or condition waits);
    // otherwise NextDueTime gives the earliest timed wait.
    bool NeedsNextFrame() const;
    std::optional<double> NextDueTime() const;
    // The real loop's finer view: frame waits need the next frame; a condition only changes when
    // something happens (input, a message, a tween, another routine), so while nothing does it is
    // looked at now and then. ResumedThisFrame: some routine ran since BeginFrame (a chain of routines
    // that wake one another settles at the frame rate).
    bool WaitsForFrame() const;
    bool WaitsForCondition() const;
    bool ResumedThisFrame() const { return _resumedThisFrame; }
    void BeginFrame() { _resumedThisFrame = false; }

private:
    bool IsReady(const Detail::RoutineTask& task) const;
    void Resume(Detail::RoutineTask& task);
    void AfterRun(Detail::RoutineTask& task);
    void Finish(Detail::RoutineTask& task);
    void Compact();

    const Clock* _clock;
    std::vector<std::unique_ptr<Detail::RoutineTask>> _tasks;
    std::uint64_t _nextOrder = 0;
    std::unordered_map<const void*, std::uint64_t> _stoppedAt; // owner -> StopCount after its last stop
    int _updating = 0;
    bool _resumedThisFrame = false;
    RoutineScheduler* _previous = nullptr;
};

} // namespace Engine
