#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/IWaitable.h"
#include "engine/tween/Ease.h"

namespace Engine {

class Object;
class TweenManager;

namespace Detail {

// State shared by every kind of tween; handles (Tween, Sequence) point at it.
class TweenCore : public IWaitable, public std::enable_shared_from_this<TweenCore> {
public:
    enum class LoopType : std::uint8_t { Restart = 0, Yoyo = 1 };

    explicit TweenCore(TweenManager* manager);
    ~TweenCore() override;

    bool IsWaitOver() const override { return _complete || _killed; }

    // One loop's length, without delay.
    virtual double Duration() const = 0;
    // delay + Duration * loops; negative for infinite loops.
    double FullDuration() const;
    // Applies the values for Elapsed (delay included); forceEnd jumps to the end. Returns true when it
    // reached its end now (OnComplete ran).
    bool Apply(bool forceEnd);
    // Advances by dt; returns true when it reached its end (completed).
    bool Advance(double dt);
    // Jump to the end: every pending step and callback runs, then OnComplete.
    void Complete();
    // Stops at once; with complete, completes first.
    void Kill(bool complete = false);
    // Kills this tween (and nested steps) when bound to target. Returns true when this whole tween died.
    virtual bool KillTarget(const Object* target);
    // Seconds from now during which advancing this tween changes no value and runs no callback (it
    // waits out its delay, is paused, or is an interval): the frame loop may sleep that long. Zero
    // while it moves something.
    double QuietFor() const;

    TweenManager* Manager() const { return _manager; }
    bool IsKilled() const { return _killed; }
    bool IsComplete() const { return _complete; }
    bool IsActive() const { return !_killed && !_complete; }

    // Settings, public for the handles.
    std::function<void()> OnCompleteCallback;
    std::function<void()> OnUpdateCallback;
    std::function<void()> OnKillCallback;
    std::function<void()> OnStartCallback;
    Ease EaseType = Ease::Default;
    double Delay = 0.0;
    int Loops = 1;
    LoopType Loop = LoopType::Restart;
    int Id = 0;
    bool HasId = false;
    bool Paused = false;
    bool InSequence = false;
    std::uint64_t BornGeneration = 0;
    double Elapsed = 0.0;
    const Object* Target = nullptr;

    void SetTarget(const Object* target);

    void DetachManager() { _manager = nullptr; }

protected:
    // First time the tween's own time reaches its start (after its delay): capture start values.
    virtual void Startup() {}
    // Local time within one loop (0..Duration()).
    virtual void Render(double localTime, bool isEnd) = 0;
    virtual void OnKilled() {}
    // As QuietFor, once the delay is over; `local` is the time past the delay.
    virtual double QuietAfterDelay(double /*local*/) const { return 0.0; }
    float EasedProgress(double localTime) const;

    bool _started = false;

private:
    void FinishKill();

    TweenManager* _manager;
    bool _killed = false;
    bool _complete = false;
};

} // namespace Detail
} // namespace Engine
