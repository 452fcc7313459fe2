#pragma once
#include <cstdint>

namespace Engine {

// Deterministic noise (xorshift): the same seed gives the same sound on every machine.
class NoiseSource {
public:
    explicit NoiseSource(std::uint32_t seed) : _state(seed ? seed : 0x9E3779B9u) {}

    float White() {
        _state ^= _state << 13;
        _state ^= _state >> 17;
        _state ^= _state << 5;
        return static_cast<float>(_state) * (2.0f / 4294967295.0f) - 1.0f;
    }

    // Softer, darker noise (Paul Kellet's economy pink filter).
    float Pink() {
        const float w = White();
        _b0 = 0.99765f * _b0 + w * 0.0990460f;
        _b1 = 0.96300f * _b1 + w * 0.2965164f;
        _b2 = 0.57000f * _b2 + w * 1.0526913f;
        return (_b0 + _b1 + _b2 + w * 0.1848f) * 0.2f;
    }

    float Brown() {
        _brown = (_brown + 0.02f * White()) / 1.02f;
        return _brown * 3.5f;
    }

private:
    std::uint32_t _state;
    float _b0 = 0, _b1 = 0, _b2 = 0, _brown = 0;
};

} // namespace Engine
