#pragma once
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Affine2D.h"

namespace CorvaneLab {

// An outline of straight and curved segments, flattened to polygons as it is built. Points pass
// through the current transform first, so a shape drawn in its own unit space lands in pixels and
// curves are split finely enough for the size they end up at.
class VectorPath {
public:
    using Contour = std::vector<Engine::Vec2>;

    VectorPath() = default;
    explicit VectorPath(const Engine::Affine2D& transform) : _transform(transform) {}

    void SetTransform(const Engine::Affine2D& transform) { _transform = transform; }
    const Engine::Affine2D& Transform() const { return _transform; }

    VectorPath& MoveTo(float x, float y);
    VectorPath& LineTo(float x, float y);
    VectorPath& QuadTo(float cx, float cy, float x, float y);
    VectorPath& CubicTo(float c1x, float c1y, float c2x, float c2y, float x, float y);
    VectorPath& Close();

    VectorPath& AddRect(float x, float y, float width, float height);
    VectorPath& AddRoundedRect(float x, float y, float width, float height, float radius);
    VectorPath& AddEllipse(float cx, float cy, float rx, float ry);
    VectorPath& AddCircle(float cx, float cy, float r) { return AddEllipse(cx, cy, r, r); }
    // A straight band of the given width between two points (a stroked line with flat ends).
    VectorPath& AddLine(float x0, float y0, float x1, float y1, float width);
    // The same path reversed, which punches a hole when filled with the non-zero rule.
    VectorPath& AddReversed(const VectorPath& other);

    const std::vector<Contour>& Contours() const { return _contours; }
    bool Empty() const { return _contours.empty(); }

private:
    Engine::Vec2 Map(float x, float y) const;
    Contour& Current();

    Engine::Affine2D _transform;
    std::vector<Contour> _contours;
    Engine::Vec2 _last{};     // in path space
    Engine::Vec2 _start{};    // in path space
    bool _open = false;
};

} // namespace CorvaneLab
