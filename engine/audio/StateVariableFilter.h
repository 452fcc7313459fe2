/*
 * Filters a signal one sample at a time with a cutoff that may move while it runs. SetCutoff turns
 * frequency and Q into coefficients, and Process applies them to two stored integrator states,
 * which SetCutoff leaves alone so a sweep stays continuous.
 */
#pragma once
#include <algorithm>
#include <cmath>

namespace Engine {

// Topology-preserving state-variable filter: stays stable while its cutoff sweeps every sample.
class StateVariableFilter {
public:
    enum class Mode { LowPass, BandPass, HighPass };

    StateVariableFilter(Mode mode, float sampleRate) : _mode(mode), _sampleRate(sampleRate) {}

    void SetCutoff(float hz, float q) {
        // The tangent below grows without bound towards half the sample rate, so the cutoff is
        // capped at 45% of it: 19845 Hz at 44100.
        const float nyquistSafe = std::clamp(hz, 10.0f, _sampleRate * 0.45f);
        _g = std::tan(3.14159265f * nyquistSafe / _sampleRate);
        // The floor on q limits _k to 20 and rules out a division by zero.
        _k = 1.0f / std::max(0.05f, q);
        _a1 = 1.0f / (1.0f + _g * (_g + _k));
        _a2 = _g * _a1;
        _a3 = _g * _a2;
    }

    float Process(float v0) {
        const float v3 = v0 - _ic2;
        const float v1 = _a1 * _ic1 + _a2 * v3;
        const float v2 = _ic2 + _a2 * _ic1 + _a3 * v3;
        _ic1 = 2.0f * v1 - _ic1;
        _ic2 = 2.0f * v2 - _ic2;
        switch (_mode) {
        case Mode::LowPass: return v2;
        case Mode::BandPass: return v1;
        case Mode::HighPass: return v0 - _k * v1 - v2;
        }
        return v2;
    }

private:
    Mode _mode;
    float _sampleRate;
    // With these starting values low-pass and band-pass give silence, so SetCutoff has to come
    // before the first Process.
    float _g = 0, _k = 1, _a1 = 1, _a2 = 0, _a3 = 0;
    float _ic1 = 0, _ic2 = 0;
};

} // namespace Engine
