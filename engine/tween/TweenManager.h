#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/Math.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"

namespace Engine {

class Object;

// Owns and advances the running tweens (the tween step of the frame). A tween created during a frame
// starts counting from that frame's time, so durations are exact on the virtual clock.
class TweenManager {
public:
    TweenManager();
    ~TweenManager();
    TweenManager(const TweenManager&) = delete;
    TweenManager& operator=(const TweenManager&) = delete;

    // The most recently created manager that is still alive; a spare idle one when there is none.
    static TweenManager& Current();

    // Project-wide default ease (Ease::Default resolves to it). OutQuad until set.
    static void SetDefaultEase(Ease ease);
    static Ease DefaultEase();

    // Every value tween made from now on (moves, fades, counts) lasts this fraction of the duration
    // asked for; intervals keep theirs, they are pauses rather than motion. 1 until set.
    void SetMotionScale(double scale) { _motionScale = scale > 0 ? scale : 1.0; }
    double MotionScale() const { return _motionScale; }

    // Tweens over getter/setter pairs.
    Tween To(std::function<float()> getter, std::function<void(float)> setter, float endValue, double duration);
    Tween To(std::function<Vec2()> getter, std::function<void(Vec2)> setter, Vec2 endValue, double duration);
    Tween To(std::function<Vec3()> getter, std::function<void(Vec3)> setter, Vec3 endValue, double duration);
    Tween To(std::function<Color()> getter, std::function<void(Color)> setter, Color endValue, double duration);
    Tween ToInt(std::function<int()> getter, std::function<void(int)> setter, int endValue, double duration);
    Tween FromTo(std::function<void(float)> setter, float from, float to, double duration);
    Tween FromTo(std::function<void(Vec2)> setter, Vec2 from, Vec2 to, double duration);
    Tween FromTo(std::function<void(Vec3)> setter, Vec3 from, Vec3 to, double duration);
    Tween FromTo(std::function<void(Color)> setter, Color from, Color to, double duration);
    // Typewriter: endText appears character by character (UTF-8 aware) over the text it replaces.
    Tween Text(std::function<std::string()> getter, std::function<void(std::string)> setter, std::string endText,
               double duration);
    // Counts from -> to, formatting each value (plain number by default).
    Tween Number(std::function<void(std::string)> setter, int from, int to, double duration,
                 std::function<std::string(int)> format = nullptr);
    // Nothing but time: a delay to wait for or to chain callbacks on.
    Tween Interval(double duration);
    Sequence NewSequence();

    void BeginFrame();
    void Update(double deltaTime);

    // Top-level tweens with that id. Return how many were affected.
    int CompleteById(int id);
    int KillById(int id, bool complete = false);
    int KillAll(bool complete = false);
    int CompleteAll();
    // Kills tweens bound to target (and the nested steps bound to it).
    int KillTarget(const Object* target);
    bool IsTweening(int id) const;

    std::size_t ActiveCount() const;
    bool HasActive() const { return ActiveCount() > 0; }
    // Seconds during which advancing the tweens changes nothing (the least QuietFor of the running
    // ones; infinite when none runs): the frame loop may sleep that long.
    double QuietFor() const;

    // Internal: tweens register themselves.
    void Add(const std::shared_ptr<Detail::TweenCore>& tween);
    void RetainTarget(const Object* target);
    void ReleaseTarget(const Object* target);
    bool IsTarget(const Object* target) const;

private:
    double _motionScale = 1.0;
    void Compact();

    std::vector<std::shared_ptr<Detail::TweenCore>> _active;
    std::unordered_map<const Object*, int> _targets;
    std::uint64_t _generation = 0;
    bool _framed = false;
    int _updating = 0;
    TweenManager* _previous = nullptr;
};

} // namespace Engine
