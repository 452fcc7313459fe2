/*
 * Forwards the chaining calls of a tween handle to its shared core, so copies of a handle act on
 * the same tween. With an empty handle the setters and controls do nothing, which lets a chain run
 * without checks.
 */
#include "engine/tween/Tween.h"

#include "engine/tween/TweenManager.h"

namespace Engine {

Tween& Tween::SetEase(Ease ease) {
    // Default is resolved at this call, so changing the project default later leaves this tween as
    // it is.
    if (_core) _core->EaseType = ease == Ease::Default ? TweenManager::DefaultEase() : ease;
    return *this;
}
Tween& Tween::SetDelay(double seconds) {
    if (_core) _core->Delay = seconds < 0.0 ? 0.0 : seconds;
    return *this;
}
Tween& Tween::SetId(int id) {
    if (_core) {
        _core->Id = id;
        // A separate flag marks the id as set, so any integer can serve as an id.
        _core->HasId = true;
    }
    return *this;
}
Tween& Tween::SetTarget(const Object* target) {
    if (_core && _core->IsActive()) _core->SetTarget(target);
    return *this;
}
Tween& Tween::SetLoops(int loops, Detail::TweenCore::LoopType type) {
    if (_core) {
        // Zero loops means one play; negative counts pass through unchanged.
        _core->Loops = loops == 0 ? 1 : loops;
        _core->Loop = type;
    }
    return *this;
}
Tween& Tween::OnComplete(std::function<void()> callback) {
    if (_core) _core->OnCompleteCallback = std::move(callback);
    return *this;
}
Tween& Tween::OnUpdate(std::function<void()> callback) {
    if (_core) _core->OnUpdateCallback = std::move(callback);
    return *this;
}
Tween& Tween::OnKill(std::function<void()> callback) {
    if (_core) _core->OnKillCallback = std::move(callback);
    return *this;
}
Tween& Tween::OnStart(std::function<void()> callback) {
    if (_core) _core->OnStartCallback = std::move(callback);
    return *this;
}
Tween& Tween::Pause() {
    if (_core) _core->Paused = true;
    return *this;
}
Tween& Tween::Play() {
    if (_core) _core->Paused = false;
    return *this;
}
void Tween::Kill(bool complete) {
    if (_core) _core->Kill(complete);
}
void Tween::Complete() {
    if (_core) _core->Complete();
}
// The result shares ownership of the core, so a waiter can outlive the handle; it is null for an
// empty handle.
std::shared_ptr<const IWaitable> Tween::GetWaitable() const { return _core; }

} // namespace Engine
