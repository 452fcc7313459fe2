#pragma once
#include <cmath>

namespace Engine {

// A 2D affine map: x' = A*x + C*y + Tx, y' = B*x + D*y + Ty.
struct Affine2D {
    float A = 1, B = 0, C = 0, D = 1, Tx = 0, Ty = 0;

    static Affine2D Identity() { return {}; }
    static Affine2D Translation(float x, float y) { return {1, 0, 0, 1, x, y}; }
    static Affine2D Scale(float sx, float sy) { return {sx, 0, 0, sy, 0, 0}; }

    void Apply(float x, float y, float& outX, float& outY) const {
        outX = A * x + C * y + Tx;
        outY = B * x + D * y + Ty;
    }
    // this after other: (this * other)(p) = this(other(p)).
    Affine2D operator*(const Affine2D& o) const {
        return {A * o.A + C * o.B, B * o.A + D * o.B, A * o.C + C * o.D, B * o.C + D * o.D,
                A * o.Tx + C * o.Ty + Tx, B * o.Tx + D * o.Ty + Ty};
    }
    float Determinant() const { return A * D - B * C; }
    bool IsInvertible() const { return std::fabs(Determinant()) > 1e-6f; }
    // Identity when the map is degenerate (an element seen exactly edge-on).
    Affine2D Inverse() const {
        const float det = Determinant();
        if (std::fabs(det) <= 1e-6f) return {};
        const float inv = 1.0f / det;
        Affine2D r{D * inv, -B * inv, -C * inv, A * inv, 0, 0};
        r.Tx = -(r.A * Tx + r.C * Ty);
        r.Ty = -(r.B * Tx + r.D * Ty);
        return r;
    }
    // Length in output units of one unit along the local x / y axis.
    float AxisXLength() const { return std::sqrt(A * A + B * B); }
    float AxisYLength() const { return std::sqrt(C * C + D * D); }
};

} // namespace Engine
