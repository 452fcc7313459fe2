#pragma once
#include <functional>
#include <memory>
#include <utility>

#include "engine/tween/Ease.h"
#include "engine/tween/TweenCore.h"

namespace Engine {

class Object;

// A handle to a running tween (copyable; all copies refer to the same tween). Made by Tweens::To and
// friends, configured by chaining, e.g.
//     Tweens::To(getter, setter, 1.0f, 0.3f).SetEase(Ease::OutBack).SetId(7).OnComplete(done);
// A routine waits for it with `co_await tween`. An empty handle does nothing and counts as complete.
class Tween {
public:
    Tween() = default;
    explicit Tween(std::shared_ptr<Detail::TweenCore> core) : _core(std::move(core)) {}

    bool IsValid() const { return static_cast<bool>(_core); }
    explicit operator bool() const { return IsValid(); }

    Tween& SetEase(Ease ease);
    Tween& SetDelay(double seconds);
    Tween& SetId(int id);
    // Binds the tween to a scene object: destroying the object kills the tween.
    Tween& SetTarget(const Object* target);
    // loops < 0: forever.
    Tween& SetLoops(int loops, Detail::TweenCore::LoopType type = Detail::TweenCore::LoopType::Restart);
    Tween& OnComplete(std::function<void()> callback);
    Tween& OnUpdate(std::function<void()> callback);
    Tween& OnKill(std::function<void()> callback);
    Tween& OnStart(std::function<void()> callback);
    Tween& Pause();
    Tween& Play();

    void Kill(bool complete = false);
    void Complete();

    // Still running (not completed, not killed).
    bool IsActive() const { return _core && _core->IsActive(); }
    bool IsPlaying() const { return IsActive() && !_core->Paused; }
    bool IsComplete() const { return !_core || _core->IsComplete(); }
    bool IsKilled() const { return _core && _core->IsKilled(); }
    double Duration() const { return _core ? _core->Duration() : 0.0; }
    double FullDuration() const { return _core ? _core->FullDuration() : 0.0; }
    double Elapsed() const { return _core ? _core->Elapsed : 0.0; }
    int Id() const { return _core && _core->HasId ? _core->Id : 0; }
    bool HasId() const { return _core && _core->HasId; }

    std::shared_ptr<const IWaitable> GetWaitable() const;
    const std::shared_ptr<Detail::TweenCore>& Core() const { return _core; }

protected:
    std::shared_ptr<Detail::TweenCore> _core;
};

} // namespace Engine
