#pragma once
#include <chrono>
#include <cstdint>

namespace Engine {

// The frame clock. Virtual: advanced by fixed steps (tests, headless runs), so every duration is exact.
// Real: the App measures the wall clock between frames. Either way game code only reads it.
class Clock {
public:
    enum class Mode { Virtual = 0, Real = 1 };

    explicit Clock(Mode mode = Mode::Virtual, double fixedStep = 1.0 / 60.0);

    Mode GetMode() const { return _mode; }
    bool IsVirtual() const { return _mode == Mode::Virtual; }
    // Seconds since start at the beginning of the current frame.
    double Time() const { return _time; }
    // Seconds between the previous frame and this one.
    float DeltaTime() const { return static_cast<float>(_deltaTime); }
    double DeltaTimeExact() const { return _deltaTime; }
    // Frames begun so far; the first frame is 1.
    std::int64_t FrameCount() const { return _frameCount; }
    double FixedStep() const { return _fixedStep; }
    void SetFixedStep(double step) { _fixedStep = step; }
    // Wall-clock seconds since the clock was made (both modes).
    double RealTimeSinceStartup() const;

    // Begins the next frame dt seconds later. Called by the App only.
    void Advance(double dt);

private:
    Mode _mode;
    double _fixedStep;
    double _time = 0.0;
    double _deltaTime = 0.0;
    std::int64_t _frameCount = 0;
    std::chrono::steady_clock::time_point _startedAt;
};

} // namespace Engine
