#include "preferences/skins/VectorCanvas.h"

#include <algorithm>
#include <cmath>

namespace CorvaneLab {

namespace {
constexpr int SubScanlines = 16;

struct Edge {
    float X0, Y0, X1, Y1;
    int Winding;
};

std::uint8_t ToByte(float v) { return static_cast<std::uint8_t>(std::lround(Engine::Math::Clamp01(v) * 255.0f)); }
} // namespace

VectorCanvas::VectorCanvas(int width, int height) : _bitmap(std::max(0, width), std::max(0, height)) {}

VectorCanvas::Box VectorCanvas::Rasterize(const VectorPath& path, FillRule rule, std::vector<float>& coverage) const {
    std::vector<Edge> edges;
    float minX = 1e30f, minY = 1e30f, maxX = -1e30f, maxY = -1e30f;
    for (const auto& contour : path.Contours()) {
        if (contour.size() < 3) continue;
        for (size_t i = 0; i < contour.size(); ++i) {
            const auto& a = contour[i];
            const auto& b = contour[(i + 1) % contour.size()];
            minX = std::min(minX, a.X);
            maxX = std::max(maxX, a.X);
            minY = std::min(minY, a.Y);
            maxY = std::max(maxY, a.Y);
            if (a.Y == b.Y) continue;
            if (a.Y < b.Y) edges.push_back({a.X, a.Y, b.X, b.Y, 1});
            else edges.push_back({b.X, b.Y, a.X, a.Y, -1});
        }
    }
    Box box;
    if (edges.empty()) return box;
    box.X0 = std::max(0, static_cast<int>(std::floor(minX)));
    box.Y0 = std::max(0, static_cast<int>(std::floor(minY)));
    box.X1 = std::min(_bitmap.Width, static_cast<int>(std::ceil(maxX)) + 1);
    box.Y1 = std::min(_bitmap.Height, static_cast<int>(std::ceil(maxY)) + 1);
    if (box.Empty()) return box;
    const int w = box.X1 - box.X0;
    coverage.assign(static_cast<size_t>(w) * (box.Y1 - box.Y0), 0.0f);
    std::sort(edges.begin(), edges.end(), [](const Edge& a, const Edge& b) { return a.Y0 < b.Y0; });

    std::vector<float> cover(static_cast<size_t>(w) + 2), delta(static_cast<size_t>(w) + 2);
    std::vector<std::pair<float, int>> crossings;
    std::vector<const Edge*> active;
    size_t nextEdge = 0;
    const float weight = 1.0f / SubScanlines;
    for (int row = box.Y0; row < box.Y1; ++row) {
        std::fill(cover.begin(), cover.end(), 0.0f);
        std::fill(delta.begin(), delta.end(), 0.0f);
        for (int s = 0; s < SubScanlines; ++s) {
            const float y = row + (s + 0.5f) * weight;
            while (nextEdge < edges.size() && edges[nextEdge].Y0 <= y) active.push_back(&edges[nextEdge++]);
            crossings.clear();
            for (size_t i = 0; i < active.size();) {
                const Edge* e = active[i];
                if (e->Y1 <= y) {
                    active[i] = active.back();
                    active.pop_back();
                    continue;
                }
                if (e->Y0 <= y) {
                    const float t = (y - e->Y0) / (e->Y1 - e->Y0);
                    crossings.emplace_back(e->X0 + (e->X1 - e->X0) * t, e->Winding);
                }
                ++i;
            }
            std::sort(crossings.begin(), crossings.end());
            int winding = 0;
            for (size_t i = 0; i < crossings.size(); ++i) {
                winding += crossings[i].second;
                const bool inside = rule == FillRule::NonZero ? winding != 0 : (winding & 1) != 0;
                if (!inside || i + 1 >= crossings.size()) continue;
                const float xa = std::clamp(crossings[i].first - box.X0, 0.0f, static_cast<float>(w));
                const float xb = std::clamp(crossings[i + 1].first - box.X0, 0.0f, static_cast<float>(w));
                if (xb <= xa) continue;
                const int ia = static_cast<int>(xa), ib = static_cast<int>(xb);
                if (ia == ib) {
                    cover[ia] += (xb - xa) * weight;
                } else {
                    cover[ia] += (ia + 1 - xa) * weight;
                    delta[ia + 1] += weight;
                    delta[ib] -= weight;
                    cover[ib] += (xb - ib) * weight;
                }
            }
        }
        float run = 0.0f;
        float* out = &coverage[static_cast<size_t>(row - box.Y0) * w];
        for (int x = 0; x < w; ++x) {
            run += delta[x];
            out[x] = std::min(1.0f, run + cover[x]);
        }
    }
    return box;
}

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
    const float dr = (px & 0xFF) / 255.0f, dg = ((px >> 8) & 0xFF) / 255.0f, db = ((px >> 16) & 0xFF) / 255.0f;
    const float da = ((px >> 24) & 0xFF) / 255.0f;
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
    for (int y = box.Y0; y < box.Y1; ++y)
        for (int x = box.X0; x < box.X1; ++x) {
            const float c = coverage[static_cast<size_t>(y - box.Y0) * w + (x - box.X0)];
            if (c > 0.0f) Blend(x, y, color, c);
        }
}

void VectorCanvas::Fill(const VectorPath& path, const Paint& paint, FillRule rule) {
    std::vector<float> coverage;
    const Box box = Rasterize(path, rule, coverage);
    const int w = box.X1 - box.X0;
    for (int y = box.Y0; y < box.Y1; ++y)
        for (int x = box.X0; x < box.X1; ++x) {
            const float c = coverage[static_cast<size_t>(y - box.Y0) * w + (x - box.X0)];
            if (c > 0.0f) Blend(x, y, paint(x + 0.5f, y + 0.5f), c);
        }
}

void VectorCanvas::FillLinear(const VectorPath& path, Engine::Vec2 from, const Engine::Color& a, Engine::Vec2 to,
                              const Engine::Color& b) {
    const Engine::Vec2 d = to - from;
    const float len2 = std::max(1e-6f, d.X * d.X + d.Y * d.Y);
    Fill(path, [&](float x, float y) {
        const float t = Engine::Math::Clamp01(((x - from.X) * d.X + (y - from.Y) * d.Y) / len2);
        return Engine::Math::Lerp(a, b, t);
    });
}

void VectorCanvas::PushClip(const VectorPath& path) {
    std::vector<float> coverage;
    const Box box = Rasterize(path, FillRule::NonZero, coverage);
    std::vector<float> mask(static_cast<size_t>(_bitmap.Width) * _bitmap.Height, 0.0f);
    const int w = box.X1 - box.X0;
    for (int y = box.Y0; y < box.Y1; ++y)
        for (int x = box.X0; x < box.X1; ++x)
            mask[static_cast<size_t>(y) * _bitmap.Width + x] = coverage[static_cast<size_t>(y - box.Y0) * w + (x - box.X0)];
    _clips.push_back(std::move(mask));
}

void VectorCanvas::PopClip() {
    if (!_clips.empty()) _clips.pop_back();
}

} // namespace CorvaneLab
