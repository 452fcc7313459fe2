#include "engine/routine/RoutineScheduler.h"

#include <algorithm>
#include <limits>
#include <stdexcept>

#include "engine/core/Clock.h"
#include "engine/core/CoreLog.h"

namespace Engine {
namespace {
RoutineScheduler* g_currentScheduler = nullptr;
std::uint64_t g_stopCount = 0;
constexpr double kTimeEpsilon = 1e-6;
// A routine that ends lets routines waiting for it go on in the same frame; bounded so that a chain
// of hand-offs cannot spin forever.
constexpr int kMaxPasses = 16;
} // namespace

static std::vector<const RoutineScheduler*>& LiveSchedulers() {
    static std::vector<const RoutineScheduler*> live;
    return live;
}

RoutineScheduler::RoutineScheduler(const Clock* clock) : _clock(clock), _previous(g_currentScheduler) {
    g_currentScheduler = this;
    LiveSchedulers().push_back(this);
}

RoutineScheduler::~RoutineScheduler() {
    StopAll();
    std::erase(LiveSchedulers(), this);
    if (g_currentScheduler == this) g_currentScheduler = _previous;
}

bool RoutineScheduler::IsAlive(const RoutineScheduler* scheduler) {
    const auto& live = LiveSchedulers();
    return scheduler && std::find(live.begin(), live.end(), scheduler) != live.end();
}

RoutineScheduler* RoutineScheduler::Current() { return g_currentScheduler; }

double RoutineScheduler::Now() const { return _clock ? _clock->Time() : 0.0; }
std::int64_t RoutineScheduler::Frame() const { return _clock ? _clock->FrameCount() : 0; }

RoutineHandle RoutineScheduler::Start(Routine routine, const void* owner, std::shared_ptr<void> holder) {
    Detail::RoutineCoroutine root = routine.Release();
    if (!root) return {};
    auto state = std::make_shared<Detail::RoutineState>();
    if (root.done()) {
        // Ended within its first step.
        Detail::ReportUnobserved(root.promise());
        root.destroy();
        holder.reset();
        state->Done = true;
        return RoutineHandle(state);
    }
    Detail::RoutinePromise& promise = root.promise();
    if (!promise.Provisional || promise.Parent) {
        throw std::logic_error("A routine can be started or awaited only once");
    }
    std::unique_ptr<Detail::RoutineTask> task = std::move(promise.Provisional);
    Detail::RoutineTask* raw = task.get();
    raw->Scheduler = this;
    raw->Owner = owner;
    raw->State = state;
    raw->State->Task = raw;
    raw->Holder = std::move(holder);
    raw->Order = _nextOrder++;
    _tasks.push_back(std::move(task));
    RoutineHandle handle(state);
    // Its owner stopped its routines while this one ran its first step: it stops at this wait too.
    if (owner) {
        auto it = _stoppedAt.find(owner);
        if (it != _stoppedAt.end() && it->second > raw->CreatedAtStop) Stop(raw);
    }
    if (_updating == 0) Compact();
    return handle;
}

bool RoutineScheduler::IsReady(const Detail::RoutineTask& task) const {
    if (task.Finished || task.Running || task.StopRequested) return false;
    switch (task.Kind) {
    case Detail::WaitKind::Frame:
        return Frame() > task.WaitFrame;
    case Detail::WaitKind::Seconds:
        return Frame() > task.WaitFrame && Now() >= task.WaitDue - kTimeEpsilon;
    case Detail::WaitKind::Predicate:
        return !task.Predicate || task.Predicate();
    case Detail::WaitKind::Waitable:
        return !task.Waitable || task.Waitable->IsWaitOver();
    case Detail::WaitKind::None:
    case Detail::WaitKind::Stopped:
        return false;
    }
    return false;
}

void RoutineScheduler::Resume(Detail::RoutineTask& task) {
    _resumedThisFrame = true;
    task.Running = true;
    Detail::RoutineCoroutine current = task.Leaf;
    task.Kind = Detail::WaitKind::None;
    task.Predicate = nullptr;
    task.Waitable.reset();
    current.resume();
    // Ended routines hand over to the routine waiting for them, from this loop (not nested).
    while (current.done() && !task.StopRequested) {
        Detail::RoutineCoroutine parent = current.promise().Parent;
        if (!parent) break;
        task.Leaf = parent;
        current = parent;
        current.resume();
    }
    task.Running = false;
    AfterRun(task);
}

void RoutineScheduler::AfterRun(Detail::RoutineTask& task) {
    if (task.Finished) return;
    if (task.Root.done() || task.StopRequested) Finish(task);
}

void RoutineScheduler::Finish(Detail::RoutineTask& task) {
    if (task.Finished) return;
    task.Finished = true;
    if (task.Root) {
        if (task.Root.done() && task.Root.promise().Exception) {
            // Nobody awaits the outermost routine: report, and the frame loop goes on.
            CoreLog::ReportException(task.Root.promise().Exception, "a routine");
        }
        // Frees the whole chain: each frame owns the routine it waits for.
        Detail::RoutineCoroutine root = std::exchange(task.Root, {});
        root.destroy();
    }
    task.Leaf = {};
    task.Kind = Detail::WaitKind::None;
    task.Predicate = nullptr;
    task.Waitable.reset();
    task.Holder.reset();
    if (task.State) {
        task.State->Done = true;
        task.State->Task = nullptr;
    }
}

void RoutineScheduler::Update() {
    ++_updating;
    for (int pass = 0; pass < kMaxPasses; ++pass) {
        bool finishedAny = false;
        for (std::size_t i = 0; i < _tasks.size(); ++i) {
            Detail::RoutineTask& task = *_tasks[i];
            // Again while ready: awaiting a routine made earlier takes over its wait, which may be over.
            for (int k = 0; k < kMaxPasses && IsReady(task); ++k) Resume(task);
            finishedAny = finishedAny || task.Finished;
        }
        if (!finishedAny) break;
    }
    --_updating;
    if (_updating == 0) Compact();
}

void RoutineScheduler::Stop(Detail::RoutineTask* task) {
    if (!task || task->Finished) return;
    task->StopRequested = true;
    // A running routine stops at its next wait (AfterRun frees it then).
    if (!task->Running) Finish(*task);
    if (_updating == 0) Compact();
}

std::uint64_t RoutineScheduler::StopCount() { return g_stopCount; }
std::uint64_t Detail::CurrentStopCount() { return g_stopCount; }

void RoutineScheduler::ForgetOwner(const void* owner) {
    StopOwner(owner);
    _stoppedAt.erase(owner);
}

void RoutineScheduler::StopOwner(const void* owner) {
    _stoppedAt[owner] = ++g_stopCount;
    std::vector<Detail::RoutineTask*> matching;
    for (auto& task : _tasks) {
        if (task->Owner == owner && !task->Finished) matching.push_back(task.get());
    }
    ++_updating; // keep the tasks in place while frames are freed
    for (Detail::RoutineTask* task : matching) {
        task->StopRequested = true;
        if (!task->Running) Finish(*task);
    }
    --_updating;
    if (_updating == 0) Compact();
}

void RoutineScheduler::StopAll() {
    std::vector<Detail::RoutineTask*> all;
    for (auto& task : _tasks) {
        if (!task->Finished) all.push_back(task.get());
    }
    ++_updating;
    for (Detail::RoutineTask* task : all) {
        task->StopRequested = true;
        if (!task->Running) Finish(*task);
    }
    --_updating;
    if (_updating == 0) Compact();
}

void RoutineScheduler::Compact() {
    std::erase_if(_tasks, [](const auto& task) { return task->Finished; });
}

std::size_t RoutineScheduler::RunningCount() const {
    return static_cast<std::size_t>(
        std::count_if(_tasks.begin(), _tasks.end(), [](const auto& t) { return !t->Finished; }));
}

std::size_t RoutineScheduler::RunningCount(const void* owner) const {
    return static_cast<std::size_t>(std::count_if(
        _tasks.begin(), _tasks.end(), [owner](const auto& t) { return !t->Finished && t->Owner == owner; }));
}

bool RoutineScheduler::NeedsNextFrame() const {
    for (const auto& t : _tasks) {
        if (t->Finished) continue;
        // Waitables (tweens, other routines) only end while something else runs in a frame, and the
        // routine step of that frame sees it; conditions and frame waits need the next frame.
        if (t->Kind == Detail::WaitKind::Frame || t->Kind == Detail::WaitKind::Predicate) return true;
    }
    return false;
}

bool RoutineScheduler::WaitsForFrame() const {
    return std::any_of(_tasks.begin(), _tasks.end(),
                       [](const auto& t) { return !t->Finished && t->Kind == Detail::WaitKind::Frame; });
}

bool RoutineScheduler::WaitsForCondition() const {
    return std::any_of(_tasks.begin(), _tasks.end(),
                       [](const auto& t) { return !t->Finished && t->Kind == Detail::WaitKind::Predicate; });
}

std::optional<double> RoutineScheduler::NextDueTime() const {
    std::optional<double> next;
    for (const auto& t : _tasks) {
        if (t->Finished || t->Kind != Detail::WaitKind::Seconds) continue;
        if (!next || t->WaitDue < *next) next = t->WaitDue;
    }
    return next;
}

} // namespace Engine
