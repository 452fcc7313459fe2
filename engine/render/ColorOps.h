/*
 * Constexpr helpers on Color that tint, unpack 24-bit RGB into 0..1 floats and round a channel
 * back to a byte.
 */
#pragma once
#include <algorithm>
#include <cstdint>

#include "engine/core/Math.h"

namespace Engine::ColorOps {

// Component-wise product (tint times gradient, times group alpha).
constexpr Color Multiply(const Color& a, const Color& b) { return {a.R * b.R, a.G * b.G, a.B * b.B, a.A * b.A}; }
// 0xRRGGBB.
constexpr Color FromRgb(std::uint32_t rgb, float alpha = 1.0f) {
    // 0xFF8000 gives about (1, 0.502, 0).
    return {((rgb >> 16) & 0xFF) / 255.0f, ((rgb >> 8) & 0xFF) / 255.0f, (rgb & 0xFF) / 255.0f, alpha};
}
// Adding 0.5 rounds to nearest: 0.5 becomes 128.
constexpr std::uint8_t ToByte(float v) { return static_cast<std::uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); }

} // namespace Engine::ColorOps
