/*
 * Provides vector, colour and rectangle arithmetic, worked out component by component. The binary
 * operators return new values, and only the compound assignments change their object. The Lerp
 * overloads share one formula built on those operators. Results are not limited to a range except
 * in Clamp01, and operator== compares floats exactly, while Approximately allows a tolerance.
 */
#pragma once
#include <algorithm>
#include <cmath>

namespace Engine {

// Small value types shared by the engine and the game. Plain aggregates on purpose: cheap to copy,
// usable in constant expressions.
struct Vec2 {
    float X = 0.0f;
    float Y = 0.0f;

    constexpr Vec2 operator+(Vec2 o) const { return {X + o.X, Y + o.Y}; }
    constexpr Vec2 operator-(Vec2 o) const { return {X - o.X, Y - o.Y}; }
    constexpr Vec2 operator-() const { return {-X, -Y}; }
    constexpr Vec2 operator*(float s) const { return {X * s, Y * s}; }
    constexpr Vec2 operator/(float s) const { return {X / s, Y / s}; }
    constexpr Vec2& operator+=(Vec2 o) { X += o.X; Y += o.Y; return *this; }
    constexpr Vec2& operator-=(Vec2 o) { X -= o.X; Y -= o.Y; return *this; }
    constexpr Vec2& operator*=(float s) { X *= s; Y *= s; return *this; }
    constexpr bool operator==(const Vec2&) const = default;
    float Length() const { return std::sqrt(X * X + Y * Y); }
    static constexpr Vec2 Zero() { return {0.0f, 0.0f}; }
    static constexpr Vec2 One() { return {1.0f, 1.0f}; }
};

struct Vec3 {
    float X = 0.0f;
    float Y = 0.0f;
    float Z = 0.0f;

    constexpr Vec3 operator+(Vec3 o) const { return {X + o.X, Y + o.Y, Z + o.Z}; }
    constexpr Vec3 operator-(Vec3 o) const { return {X - o.X, Y - o.Y, Z - o.Z}; }
    constexpr Vec3 operator-() const { return {-X, -Y, -Z}; }
    constexpr Vec3 operator*(float s) const { return {X * s, Y * s, Z * s}; }
    constexpr Vec3 operator/(float s) const { return {X / s, Y / s, Z / s}; }
    constexpr Vec3& operator+=(Vec3 o) { X += o.X; Y += o.Y; Z += o.Z; return *this; }
    constexpr bool operator==(const Vec3&) const = default;
    float Length() const { return std::sqrt(X * X + Y * Y + Z * Z); }
    constexpr Vec2 XY() const { return {X, Y}; }
    static constexpr Vec3 Zero() { return {0.0f, 0.0f, 0.0f}; }
    static constexpr Vec3 One() { return {1.0f, 1.0f, 1.0f}; }
};

// RGBA with components in [0, 1].
struct Color {
    float R = 1.0f;
    float G = 1.0f;
    float B = 1.0f;
    float A = 1.0f;

    // Alpha is treated like the other channels, and sums or differences may leave [0, 1]; Lerp
    // relies on this, since b - a can be negative.
    constexpr Color operator+(const Color& o) const { return {R + o.R, G + o.G, B + o.B, A + o.A}; }
    constexpr Color operator-(const Color& o) const { return {R - o.R, G - o.G, B - o.B, A - o.A}; }
    constexpr Color operator*(float s) const { return {R * s, G * s, B * s, A * s}; }
    constexpr bool operator==(const Color&) const = default;
    constexpr Color WithAlpha(float a) const { return {R, G, B, a}; }
    // From 8-bit channels, e.g. FromBytes(0x1e, 0x6b, 0x3a).
    static constexpr Color FromBytes(int r, int g, int b, int a = 255) {
        // The float divisor avoids integer division: 51 gives 0.2, and 255 gives 1. Inputs outside
        // 0 to 255 are not clamped.
        return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f};
    }
    static constexpr Color White() { return {1.0f, 1.0f, 1.0f, 1.0f}; }
    static constexpr Color Black() { return {0.0f, 0.0f, 0.0f, 1.0f}; }
    // Its colour channels are black, so a Lerp from here to White passes through half-transparent
    // grey at t = 0.5.
    static constexpr Color Clear() { return {0.0f, 0.0f, 0.0f, 0.0f}; }
};

// Axis-aligned rectangle: position of the lower-left (minimum) corner and size.
struct Rect {
    float X = 0.0f;
    float Y = 0.0f;
    float Width = 0.0f;
    float Height = 0.0f;

    constexpr float XMax() const { return X + Width; }
    constexpr float YMax() const { return Y + Height; }
    constexpr Vec2 Center() const { return {X + Width * 0.5f, Y + Height * 0.5f}; }
    // All four edges count as inside, so a point on the border shared by two adjacent rectangles
    // is in both.
    constexpr bool Contains(Vec2 p) const { return p.X >= X && p.X <= X + Width && p.Y >= Y && p.Y <= Y + Height; }
    constexpr bool operator==(const Rect&) const = default;
};

namespace Math {

constexpr float Pi = 3.14159265358979323846f;

// t is not clamped, so values outside [0, 1] extrapolate: Lerp(10, 20, 1.5) gives 25.
constexpr float Lerp(float a, float b, float t) { return a + (b - a) * t; }
constexpr Vec2 Lerp(Vec2 a, Vec2 b, float t) { return a + (b - a) * t; }
constexpr Vec3 Lerp(Vec3 a, Vec3 b, float t) { return a + (b - a) * t; }
constexpr Color Lerp(const Color& a, const Color& b, float t) { return a + (b - a) * t; }
// NaN fails both comparisons and is returned unchanged.
constexpr float Clamp01(float v) { return v < 0.0f ? 0.0f : (v > 1.0f ? 1.0f : v); }
// The tolerance is absolute: near 1000, neighbouring floats are about 6e-5 apart, so with the
// default eps only equal values pass. Larger values need a larger eps.
inline bool Approximately(float a, float b, float eps = 1e-5f) { return std::fabs(a - b) <= eps; }

} // namespace Math

} // namespace Engine
