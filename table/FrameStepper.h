#pragma once
#include <optional>

namespace CorvaneLab {

// The timing of the frame animators: the first step comes at once and shows index 1; later steps come
// once more than the interval has passed, wrapping at the end.
class FrameStepper {
public:
    // The new index when a step is due at `now`, else none.
    std::optional<int> Step(double now, double interval, int count) {
        if (count <= 0) return std::nullopt;
        if (_lastSetAt && now - *_lastSetAt <= interval) return std::nullopt;
        _index = (_index + 1) % count;
        _lastSetAt = now;
        return _index;
    }
    // When the next step is due: at once before the first, else just after the interval.
    double NextStepAt(double now, double interval) const {
        return _lastSetAt ? *_lastSetAt + interval + 1e-4 : now;
    }
    int Index() const { return _index; }
    void Reset() {
        _index = 0;
        _lastSetAt.reset();
    }

private:
    int _index = 0;
    std::optional<double> _lastSetAt;
};

} // namespace CorvaneLab
