#pragma once
#include <cmath>

namespace Engine {

// Amplitude envelope: smooth rise, optional hold, then a curved fall to silence.
// A larger Curve makes the fall quicker at first, like a struck or plucked sound.
struct Envelope {
    float Attack = 0.005f;
    float Hold = 0.0f;
    float Decay = 0.2f;
    float Curve = 2.0f;

    float Length() const { return Attack + Hold + Decay; }

    float At(float t) const {
        if (t < 0.0f) return 0.0f;
        if (t < Attack) {
            const float s = t / Attack;
            return s * s * (3.0f - 2.0f * s);
        }
        t -= Attack;
        if (t < Hold) return 1.0f;
        t -= Hold;
        if (Decay <= 0.0f || t >= Decay) return 0.0f;
        return std::pow(1.0f - t / Decay, Curve);
    }
};

} // namespace Engine
