#pragma once
#include <functional>

#include "engine/tween/Tween.h"

namespace Engine {

// A timeline of tweens, intervals and callbacks. Positions are in seconds from the sequence's start:
// Append places at the current end, Join at the start of the last placed step, Insert at a time.
// Tweens placed in a sequence are driven by it (they no longer run on their own).
class Sequence : public Tween {
public:
    Sequence() = default;
    explicit Sequence(std::shared_ptr<Detail::TweenCore> core) : Tween(std::move(core)) {}

    Sequence& Append(const Tween& tween);
    Sequence& Join(const Tween& tween);
    Sequence& Insert(double atTime, const Tween& tween);
    Sequence& Prepend(const Tween& tween);
    Sequence& AppendInterval(double seconds);
    Sequence& PrependInterval(double seconds);
    Sequence& AppendCallback(std::function<void()> callback);
    Sequence& InsertCallback(double atTime, std::function<void()> callback);

    // Chaining with the Sequence type kept.
    Sequence& SetId(int id) { Tween::SetId(id); return *this; }
    Sequence& SetDelay(double seconds) { Tween::SetDelay(seconds); return *this; }
    Sequence& SetTarget(const Object* target) { Tween::SetTarget(target); return *this; }
    // One completion callback per sequence: setting it again replaces the previous one.
    Sequence& OnComplete(std::function<void()> callback) { Tween::OnComplete(std::move(callback)); return *this; }
    Sequence& OnKill(std::function<void()> callback) { Tween::OnKill(std::move(callback)); return *this; }
    Sequence& Pause() { Tween::Pause(); return *this; }
    // Sequences play once: loop single tweens instead (a looping timeline would replay callbacks and
    // steps whose targets may be gone).
    Sequence& SetLoops(int loops, Detail::TweenCore::LoopType type = Detail::TweenCore::LoopType::Restart) = delete;
    Sequence& Play() { Tween::Play(); return *this; }
};

} // namespace Engine
