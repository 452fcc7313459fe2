#pragma once
#include <cstddef>
#include <functional>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Bitmap.h"
#include "preferences/skins/VectorPath.h"

namespace CorvaneLab {

// A small anti-aliased rasteriser over an RGBA bitmap: fills paths with a colour or a per-pixel
// paint, under a stack of clip paths. Coverage is the exact area of each pixel inside the outline,
// which keeps curves smooth at any size. Overlapping contours of the same orientation unite (all
// shapes here are drawn clockwise); a reversed contour (VectorPath::AddReversed) cuts a hole.
// Deterministic.
class VectorCanvas {
public:
    enum class FillRule { NonZero, EvenOdd };
    using Paint = std::function<Engine::Color(float x, float y)>;

    VectorCanvas(int width, int height);

    int Width() const { return _bitmap.Width; }
    int Height() const { return _bitmap.Height; }
    const Engine::Bitmap& Target() const { return _bitmap; }
    Engine::Bitmap Take() { return std::move(_bitmap); }

    void Fill(const VectorPath& path, const Engine::Color& color, FillRule rule = FillRule::NonZero);
    void Fill(const VectorPath& path, const Paint& paint, FillRule rule = FillRule::NonZero);
    // Linear gradient from `from` (colour a) to `to` (colour b), clamped beyond both ends.
    void FillLinear(const VectorPath& path, Engine::Vec2 from, const Engine::Color& a, Engine::Vec2 to,
                    const Engine::Color& b);

    // Everything drawn afterwards is limited to the path (intersected with earlier clips).
    void PushClip(const VectorPath& path);
    void PopClip();

    // Blends a colour over one pixel with the given coverage (0..1), honouring the clip.
    void Blend(int x, int y, const Engine::Color& color, float coverage);

private:
    struct Box {
        int X0 = 0, Y0 = 0, X1 = 0, Y1 = 0; // half-open
        bool Empty() const { return X1 <= X0 || Y1 <= Y0; }
    };
    // Coverage of the path over its pixel box (row-major, box width a row).
    Box Rasterize(const VectorPath& path, FillRule rule, std::vector<float>& coverage) const;
    float ClipAt(int x, int y) const;

    Engine::Bitmap _bitmap;
    std::vector<std::vector<float>> _clips; // full-size masks
};

} // namespace CorvaneLab
