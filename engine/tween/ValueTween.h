/*
 * Moves a value from start to end by handing interpolated values to a setter. The start is read
 * once, in Startup, unless SetFrom supplied it, so a delayed tween begins from the value found
 * when its delay is over.
 */
#pragma once
#include <cmath>
#include <functional>
#include <type_traits>
#include <utility>

#include "engine/core/Math.h"
#include "engine/tween/TweenCore.h"

namespace Engine::Detail {

// A tween of one value of type T through a getter/setter pair.
template <typename T>
class ValueTween final : public TweenCore {
public:
    ValueTween(TweenManager* manager, std::function<T()> getter, std::function<void(T)> setter, T endValue,
               double duration)
        : TweenCore(manager), _getter(std::move(getter)), _setter(std::move(setter)), _end(endValue),
          _duration(duration < 0.0 ? 0.0 : duration) {}

    void SetFrom(T from) {
        _start = from;
        _hasFrom = true;
    }
    // At duration 0, EasedProgress evaluates the ease at 1 instead of dividing by zero.
    double Duration() const override { return _duration; }

protected:
    void Startup() override {
        if (!_hasFrom && _getter) _start = _getter();
    }
    void Render(double localTime, bool /*isEnd*/) override {
        if (!_setter) return;
        const float p = EasedProgress(localTime);
        if constexpr (std::is_same_v<T, int>) {
            // Rounds to the nearest integer: from 0 to 10, an eased p of 0.26 gives 3, where a
            // plain cast would give 2.
            _setter(static_cast<int>(std::lround(Math::Lerp(static_cast<float>(_start), static_cast<float>(_end), p))));
        } else {
            _setter(Math::Lerp(_start, _end, p));
        }
    }

private:
    std::function<T()> _getter;
    std::function<void(T)> _setter;
    T _start{};
    T _end;
    bool _hasFrom = false;
    double _duration;
};

} // namespace Engine::Detail
