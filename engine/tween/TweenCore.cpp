#include "engine/tween/TweenCore.h"

#include <cmath>
#include <limits>

#include "engine/tween/TweenManager.h"

namespace Engine::Detail {
namespace {
constexpr double kTimeEpsilon = 1e-6;
}

TweenCore::TweenCore(TweenManager* manager) : EaseType(TweenManager::DefaultEase()), _manager(manager) {}

TweenCore::~TweenCore() {
    if (Target && _manager) _manager->ReleaseTarget(Target);
}

double TweenCore::FullDuration() const {
    if (Loops < 0) return -1.0;
    return Delay + Duration() * static_cast<double>(Loops < 1 ? 1 : Loops);
}

void TweenCore::SetTarget(const Object* target) {
    if (Target == target) return;
    if (Target && _manager) _manager->ReleaseTarget(Target);
    Target = target;
    if (Target && _manager) _manager->RetainTarget(Target);
}

double TweenCore::QuietFor() const {
    if (!IsActive() || Paused) return std::numeric_limits<double>::infinity();
    if (Elapsed < Delay - kTimeEpsilon) return Delay - Elapsed;
    if (OnUpdateCallback) return 0.0;
    return QuietAfterDelay(Elapsed - Delay);
}

float TweenCore::EasedProgress(double localTime) const {
    const double d = Duration();
    const double p = d > 0.0 ? localTime / d : 1.0;
    return Eases::Evaluate(EaseType, static_cast<float>(p));
}

bool TweenCore::Advance(double dt) {
    if (!IsActive() || Paused) return false;
    Elapsed += dt;
    return Apply(false);
}

bool TweenCore::Apply(bool forceEnd) {
    if (!IsActive()) return false;
    const double full = FullDuration();
    // The epsilon absorbs rounding in summed frame times: ten steps of 0.1 add up to slightly less
    // than 1.0. Endless loops have full = -1, so only forceEnd ends them.
    const bool end = forceEnd || (full >= 0.0 && Elapsed >= full - kTimeEpsilon);
    if (!end && Elapsed < Delay - kTimeEpsilon) return false;
    if (!_started) {
        _started = true;
        Startup();
        if (OnStartCallback) OnStartCallback();
        if (!IsActive()) return false;
    }
    const double d = Duration();
    double local = 0.0;
    if (end) {
        const int loops = Loops < 1 ? 1 : Loops;
        local = (Loop == LoopType::Yoyo && loops % 2 == 0) ? 0.0 : d;
    } else if (d > 0.0) {
        const double t = std::max(0.0, Elapsed - Delay);
        // Endless loops with Delay 0.5, d 1 and Elapsed 1.75 give t 1.25, index 1 and local 0.25,
        // which Yoyo mirrors to 0.75.
        const double index = std::floor(t / d);
        local = t - index * d;
        if (Loop == LoopType::Yoyo && static_cast<long long>(index) % 2 == 1) local = d - local;
    }
    Render(local, end);
    if (!IsActive()) return false; // a callback killed us
    if (OnUpdateCallback) OnUpdateCallback();
    if (!end || !IsActive()) return false;
    _complete = true;
    if (Target && _manager) _manager->ReleaseTarget(Target);
    Target = nullptr;
    if (OnCompleteCallback) {
        // Move out first: the callback may replace or drop it.
        auto callback = std::move(OnCompleteCallback);
        OnCompleteCallback = nullptr;
        callback();
    }
    return true;
}

void TweenCore::Complete() {
    if (!IsActive()) return;
    Elapsed = FullDuration() >= 0.0 ? FullDuration() : Delay + Duration();
    Apply(true);
}

void TweenCore::Kill(bool complete) {
    if (!IsActive()) return;
    if (complete) {
        Complete();
        return;
    }
    FinishKill();
}

bool TweenCore::KillTarget(const Object* target) {
    if (Target != target || !IsActive()) return false;
    FinishKill();
    return true;
}

void TweenCore::FinishKill() {
    // Set first, so that a Kill or Complete called from the hooks below returns at once.
    _killed = true;
    if (Target && _manager) _manager->ReleaseTarget(Target);
    Target = nullptr;
    OnKilled();
    OnCompleteCallback = nullptr;
    if (OnKillCallback) {
        auto callback = std::move(OnKillCallback);
        OnKillCallback = nullptr;
        callback();
    }
}

} // namespace Engine::Detail
