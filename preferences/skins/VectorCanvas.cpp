/*
 * Turns paths into blended pixels. Rasterize feeds a path's edges to an AreaAccumulator and
 * returns a pixel box with its coverage values; the fills walk that box and pass covered pixels to
 * Blend, which applies the clip masks and composites over the bitmap. PushClip uses the same
 * rasterising step but keeps the coverage as a mask, so clips have soft edges too. Clips affect
 * only what is drawn while they are on the stack.
 */
#include "preferences/skins/VectorCanvas.h"

#include <algorithm>
#include <cmath>

namespace CorvaneLab {

namespace {
// Clamps, then rounds to nearest: 0.5 gives 127.5 + 0.5 = 128.
std::uint8_t ToByte(float v) { return static_cast<std::uint8_t>(Engine::Math::Clamp01(v) * 255.0f + 0.5f); }

// Signed-area accumulation (the method of font-rs): every edge adds, to the cells it crosses, the
// area it sweeps; a running sum along each row then gives the exact covered fraction of each pixel.
// Work grows with the edges' length and the box, not with the number of edges a row crosses.
class AreaAccumulator {
public:
    // Two spare cells per row, because an edge clamped to x = width still writes to cells width
    // and width + 1.
    AreaAccumulator(int originX, int width, int height)
        : _originX(originX), _width(width), _height(height), _cells(static_cast<size_t>(width + 2) * height, 0.0f) {}

    void Line(Engine::Vec2 a, Engine::Vec2 b) {
        // A horizontal edge sweeps no area, and would divide by zero in the slope below.
        if (a.Y == b.Y) return;
        // Downward edges count positive and upward ones negative, so the two sides of a shape
        // cancel in the running sum to its right.
        float dir = 1.0f;
        if (a.Y > b.Y) {
            std::swap(a, b);
            dir = -1.0f;
        }
        const float dxdy = (b.X - a.X) / (b.Y - a.Y);
        const float yStart = std::max(a.Y, 0.0f);
        const int rowEnd = std::min(_height, static_cast<int>(std::ceil(b.Y)));
        // Moves x along the edge to the first row at or below 0, so parts above the canvas are
        // skipped without bending the edge.
        float x = a.X + (yStart - a.Y) * dxdy - _originX;
        for (int row = static_cast<int>(yStart); row < rowEnd; ++row) {
            // Height of the edge inside this row: from Y 2.25 to 3.5 it is 0.75 in row 2 and 0.5
            // in row 3.
            const float dy = std::min(static_cast<float>(row + 1), b.Y) - std::max(static_cast<float>(row), a.Y);
            if (dy <= 0.0f) continue;
            const float xNext = x + dxdy * dy;
            const float d = dy * dir;
            float* line = &_cells[static_cast<size_t>(row) * (_width + 2)];
            const float x0 = std::clamp(std::min(x, xNext), 0.0f, static_cast<float>(_width));
            const float x1 = std::clamp(std::max(x, xNext), 0.0f, static_cast<float>(_width));
            const float x0Floor = std::floor(x0);
            const int x0i = static_cast<int>(x0Floor);
            const float x1Ceil = std::ceil(x1);
            const int x1i = static_cast<int>(x1Ceil);
            // The edge stays within one pixel column. A vertical edge at x = 3.25 over a full row
            // adds 0.75 to cell 3 and 0.25 to cell 4, so the running sum reads 0.75, then 1 from
            // there on.
            if (x1i <= x0i + 1) {
                const float xmf = 0.5f * (x0 + x1) - x0Floor;
                line[x0i] += d - d * xmf;
                line[x0i + 1] += d * xmf;
            } else {
                // The edge crosses several columns, and s is the share of its height spent in each
                // full one. From x 1.5 to 2.5 the cells get 0.125, 0.75 and 0.125, for sums of
                // 0.125, 0.875 and 1. Whatever the span, the additions must total d, or the error
                // would smear along the rest of the row.
                const float s = 1.0f / (x1 - x0);
                const float x0f = x0 - x0Floor;
                const float a0 = 0.5f * s * (1.0f - x0f) * (1.0f - x0f);
                const float x1f = x1 - x1Ceil + 1.0f;
                const float am = 0.5f * s * x1f * x1f;
                line[x0i] += d * a0;
                if (x1i == x0i + 2) {
                    line[x0i + 1] += d * (1.0f - a0 - am);
                } else {
                    const float a1 = s * (1.5f - x0f);
                    line[x0i + 1] += d * (a1 - a0);
                    for (int xi = x0i + 2; xi < x1i - 1; ++xi) line[xi] += d * s;
                    const float a2 = a1 + static_cast<float>(x1i - x0i - 3) * s;
                    line[x1i - 1] += d * (1.0f - a2 - am);
                }
                line[x1i] += d * am;
            }
            x = xNext;
        }
    }

    // Coverage of one row, from its running sum.
    template <class Sink>
    void Row(int row, VectorCanvas::FillRule rule, Sink&& sink) const {
        const float* line = &_cells[static_cast<size_t>(row) * (_width + 2)];
        float sum = 0.0f;
        for (int x = 0; x < _width; ++x) {
            sum += line[x];
            // The sign only tells the contour's direction, so a shape drawn either way is filled.
            float c = std::abs(sum);
            if (rule == VectorCanvas::FillRule::EvenOdd) {
                // Folds the winding into 0..1: 2 becomes 0 (a hole) and 1.25 becomes 0.75.
                c = std::fmod(c, 2.0f);
                if (c > 1.0f) c = 2.0f - c;
            }
            sink(x + _originX, std::min(1.0f, c));
        }
    }

private:
    int _originX, _width, _height;
    std::vector<float> _cells;
};
} // namespace

VectorCanvas::VectorCanvas(int width, int height) : _bitmap(std::max(0, width), std::max(0, height)) {}

// Contours with fewer than three points enclose nothing and are left out of both the bounds and
// the edges.
VectorCanvas::Box VectorCanvas::Rasterize(const VectorPath& path, FillRule rule, std::vector<float>& coverage) const {
    float minX = 1e30f, minY = 1e30f, maxX = -1e30f, maxY = -1e30f;
    for (const auto& contour : path.Contours()) {
        if (contour.size() < 3) continue;
        for (const auto& p : contour) {
            minX = std::min(minX, p.X);
            maxX = std::max(maxX, p.X);
            minY = std::min(minY, p.Y);
            maxY = std::max(maxY, p.Y);
        }
    }
    Box box;
    // The bounds are still inverted when no contour qualified, so the default empty box is
    // returned.
    if (minX > maxX) return box;
    box.X0 = std::max(0, static_cast<int>(std::floor(minX)));
    box.Y0 = std::max(0, static_cast<int>(std::floor(minY)));
    box.X1 = std::min(_bitmap.Width, static_cast<int>(std::ceil(maxX)) + 1);
    box.Y1 = std::min(_bitmap.Height, static_cast<int>(std::ceil(maxY)) + 1);
    if (box.Empty()) return box;
    // The accumulator spans the path's own width (parts left of the canvas still set the winding of
    // what lies right of them), but only the rows of the canvas.
    const int originX = static_cast<int>(std::floor(minX));
    const int width = static_cast<int>(std::ceil(maxX)) + 1 - originX;
    AreaAccumulator area(originX, width, box.Y1);
    for (const auto& contour : path.Contours()) {
        if (contour.size() < 3) continue;
        // The modulo joins the last point to the first, so a contour is filled as closed even if
        // Close was not called.
        for (size_t i = 0; i < contour.size(); ++i) area.Line(contour[i], contour[(i + 1) % contour.size()]);
    }
    const int w = box.X1 - box.X0;
    coverage.assign(static_cast<size_t>(w) * (box.Y1 - box.Y0), 0.0f);
    for (int row = box.Y0; row < box.Y1; ++row) {
        float* out = &coverage[static_cast<size_t>(row - box.Y0) * w];
        // Row reports every column of the path's width; those off the canvas are needed for the
        // sum but have no slot in the output.
        area.Row(row, rule, [&](int x, float c) {
            if (x >= box.X0 && x < box.X1) out[x - box.X0] = c;
        });
    }
    return box;
}

// Masks multiply, so a pixel half covered by each of two clips lets through 0.25.
float VectorCanvas::ClipAt(int x, int y) const {
    float c = 1.0f;
    for (const auto& mask : _clips) c *= mask[static_cast<size_t>(y) * _bitmap.Width + x];
    return c;
}

void VectorCanvas::Blend(int x, int y, const Engine::Color& color, float coverage) {
    if (x < 0 || y < 0 || x >= _bitmap.Width || y >= _bitmap.Height) return;
    const float sa = Engine::Math::Clamp01(color.A * coverage * (_clips.empty() ? 1.0f : ClipAt(x, y)));
    if (sa <= 0.0f) return;
    std::uint32_t& px = _bitmap.At(x, y);
    if (sa >= 0.999f) {
        px = Engine::Bitmap::Pack(ToByte(color.R), ToByte(color.G), ToByte(color.B), 255);
        return;
    }
    // Pixels hold red in the lowest byte, then green, blue and alpha.
    const float dr = (px & 0xFF) / 255.0f, dg = ((px >> 8) & 0xFF) / 255.0f, db = ((px >> 16) & 0xFF) / 255.0f;
    const std::uint32_t dstAlpha = px >> 24;
    if (dstAlpha == 255) { // opaque underneath: no division needed
        const float k = 1.0f - sa;
        px = Engine::Bitmap::Pack(ToByte(color.R * sa + dr * k), ToByte(color.G * sa + dg * k), ToByte(color.B * sa + db * k), 255);
        return;
    }
    // The stored colour is not premultiplied, so the weighted sum is divided by the resulting
    // alpha. With sa and da both 0.5, oa is 0.75 and the weights are 0.5 for the new colour and
    // 0.25 for the old.
    const float da = dstAlpha / 255.0f;
    const float oa = sa + da * (1.0f - sa);
    if (oa <= 0.0f) return;
    const float k = da * (1.0f - sa);
    px = Engine::Bitmap::Pack(ToByte((color.R * sa + dr * k) / oa), ToByte((color.G * sa + dg * k) / oa),
                              ToByte((color.B * sa + db * k) / oa), ToByte(oa));
}

void VectorCanvas::Fill(const VectorPath& path, const Engine::Color& color, FillRule rule) {
    std::vector<float> coverage;
    const Box box = Rasterize(path, rule, coverage);
    const int w = box.X1 - box.X0;
    // The direct write bypasses Blend and with it the clip masks, so it is allowed only while no
    // clip is active.
    const bool opaque = color.A >= 0.999f && _clips.empty();
    const std::uint32_t packed = Engine::Bitmap::Pack(ToByte(color.R), ToByte(color.G), ToByte(color.B), 255);
    for (int y = box.Y0; y < box.Y1; ++y) {
        const float* row = &coverage[static_cast<size_t>(y - box.Y0) * w];
        for (int x = box.X0; x < box.X1; ++x) {
            const float c = row[x - box.X0];
            if (c <= 0.0f) continue;
            if (opaque && c >= 0.999f) _bitmap.At(x, y) = packed; // the inside of a solid shape
            else Blend(x, y, color, c);
        }
    }
}

void VectorCanvas::Fill(const VectorPath& path, const Paint& paint, FillRule rule) {
    std::vector<float> coverage;
    const Box box = Rasterize(path, rule, coverage);
    const int w = box.X1 - box.X0;
    for (int y = box.Y0; y < box.Y1; ++y)
        for (int x = box.X0; x < box.X1; ++x) {
            const float c = coverage[static_cast<size_t>(y - box.Y0) * w + (x - box.X0)];
            // The paint is sampled at the pixel's centre, so column 3 asks for x = 3.5. An empty
            // paint throws at the first covered pixel.
            if (c > 0.0f) Blend(x, y, paint(x + 0.5f, y + 0.5f), c);
        }
}

void VectorCanvas::FillLinear(const VectorPath& path, Engine::Vec2 from, const Engine::Color& a, Engine::Vec2 to,
                              const Engine::Color& b) {
    const Engine::Vec2 d = to - from;
    // The floor avoids dividing by zero when both ends coincide; the whole path then gets colour
    // a.
    const float len2 = std::max(1e-6f, d.X * d.X + d.Y * d.Y);
    Fill(path, [&](float x, float y) {
        // Projects the point onto the gradient's axis: from (0, 0) to (0, 100), a pixel centre at
        // y = 24.5 gives t = 0.245 whatever its x.
        const float t = Engine::Math::Clamp01(((x - from.X) * d.X + (y - from.Y) * d.Y) / len2);
        return Engine::Math::Lerp(a, b, t);
    });
}

void VectorCanvas::PushClip(const VectorPath& path) {
    std::vector<float> coverage;
    const Box box = Rasterize(path, FillRule::NonZero, coverage);
    // Starts at zero, so all pixels outside the path's box are hidden, and a path that misses the
    // canvas hides everything.
    std::vector<float> mask(static_cast<size_t>(_bitmap.Width) * _bitmap.Height, 0.0f);
    const int w = box.X1 - box.X0;
    for (int y = box.Y0; y < box.Y1; ++y)
        for (int x = box.X0; x < box.X1; ++x)
            mask[static_cast<size_t>(y) * _bitmap.Width + x] = coverage[static_cast<size_t>(y - box.Y0) * w + (x - box.X0)];
    _clips.push_back(std::move(mask));
}

void VectorCanvas::PopClip() {
    // An extra pop does nothing.
    if (!_clips.empty()) _clips.pop_back();
}

} // namespace CorvaneLab
