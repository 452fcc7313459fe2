/*
 * Forwards free functions to whichever manager is current at the moment of the call, so game code
 * needs no manager of its own. The functions hold no state, and the handles they return come
 * straight from that manager.
 */
#pragma once
#include "engine/tween/TweenManager.h"

namespace Engine {

// Static access to the running App's tweens, for game code (DOTween-like).
namespace Tweens {
// Looked up on every call and not cached, because the current manager changes as managers are
// created and destroyed.
inline TweenManager& Manager() { return TweenManager::Current(); }

// The getter and setter move into the tween, which calls them later while it runs. Whatever they
// capture by reference or pointer must outlive the tween, or the tween must be killed first, for
// example through SetTarget.
inline Tween To(std::function<float()> getter, std::function<void(float)> setter, float endValue, double duration) {
    return Manager().To(std::move(getter), std::move(setter), endValue, duration);
}
inline Tween To(std::function<Vec2()> getter, std::function<void(Vec2)> setter, Vec2 endValue, double duration) {
    return Manager().To(std::move(getter), std::move(setter), endValue, duration);
}
inline Tween To(std::function<Vec3()> getter, std::function<void(Vec3)> setter, Vec3 endValue, double duration) {
    return Manager().To(std::move(getter), std::move(setter), endValue, duration);
}
inline Tween To(std::function<Color()> getter, std::function<void(Color)> setter, Color endValue, double duration) {
    return Manager().To(std::move(getter), std::move(setter), endValue, duration);
}
inline Tween ToInt(std::function<int()> getter, std::function<void(int)> setter, int endValue, double duration) {
    return Manager().ToInt(std::move(getter), std::move(setter), endValue, duration);
}
// The start value is fixed by this call, whereas To reads its own through the getter once any
// delay has passed.
inline Tween FromTo(std::function<void(float)> setter, float from, float to, double duration) {
    return Manager().FromTo(std::move(setter), from, to, duration);
}
inline Tween FromTo(std::function<void(Vec2)> setter, Vec2 from, Vec2 to, double duration) {
    return Manager().FromTo(std::move(setter), from, to, duration);
}
inline Tween FromTo(std::function<void(Vec3)> setter, Vec3 from, Vec3 to, double duration) {
    return Manager().FromTo(std::move(setter), from, to, duration);
}
inline Tween FromTo(std::function<void(Color)> setter, Color from, Color to, double duration) {
    return Manager().FromTo(std::move(setter), from, to, duration);
}
inline Tween Text(std::function<std::string()> getter, std::function<void(std::string)> setter, std::string endText,
                  double duration) {
    return Manager().Text(std::move(getter), std::move(setter), std::move(endText), duration);
}
inline Tween Number(std::function<void(std::string)> setter, int from, int to, double duration,
                    std::function<std::string(int)> format = nullptr) {
    return Manager().Number(std::move(setter), from, to, duration, std::move(format));
}
inline Sequence NewSequence() { return Manager().NewSequence(); }
inline Tween Interval(double duration) { return Manager().Interval(duration); }
inline int CompleteById(int id) { return Manager().CompleteById(id); }
// Searches the current manager only; tweens that belong to an earlier manager are not found.
inline int KillById(int id, bool complete = false) { return Manager().KillById(id, complete); }
inline int KillAll(bool complete = false) { return Manager().KillAll(complete); }
inline int CompleteAll() { return Manager().CompleteAll(); }
inline bool IsTweening(int id) { return Manager().IsTweening(id); }
// Goes to a static setting shared by all managers, so it holds even when none is running and
// survives a change of manager.
inline void SetDefaultEase(Ease ease) { TweenManager::SetDefaultEase(ease); }
} // namespace Tweens

} // namespace Engine
