#include "engine/render/ExactCopy.h"

#include <algorithm>

namespace Engine {

namespace {

inline std::uint32_t Div255(std::uint32_t x) { return (x * 32897u) >> 23; } // exact for x <= 255 * 255

// SDL_HasIntersectionF.
bool Overlaps(const SDL_FRect& a, const SDL_FRect& b) {
    if (a.w <= 0.0f || a.h <= 0.0f || b.w <= 0.0f || b.h <= 0.0f) return false;
    float lo = std::max(a.x, b.x), hi = std::min(a.x + a.w, b.x + b.w);
    if (hi <= lo) return false;
    lo = std::max(a.y, b.y);
    hi = std::min(a.y + a.h, b.y + b.h);
    return hi > lo;
}

template <bool Abgr, bool Blend, bool TargetAlpha>
void Row(std::uint32_t* out, const std::uint32_t* in, int count, std::uint32_t mr, std::uint32_t mg, std::uint32_t mb,
         std::uint32_t ma) {
    constexpr int rShift = Abgr ? 0 : 16, bShift = Abgr ? 16 : 0;
    for (int i = 0; i < count; ++i) {
        const std::uint32_t texel = in[i];
        std::uint32_t r = Div255(((texel >> rShift) & 0xFF) * mr);
        std::uint32_t g = Div255(((texel >> 8) & 0xFF) * mg);
        std::uint32_t b = Div255(((texel >> bShift) & 0xFF) * mb);
        const std::uint32_t a = Div255((texel >> 24) * ma);
        if constexpr (Blend) {
            const std::uint32_t d = out[i];
            const std::uint32_t keep = 255 - a;
            // SDL premultiplies only what is not opaque; for a == 255 both forms agree anyway.
            r = Div255(r * a) + Div255(keep * ((d >> 16) & 0xFF));
            g = Div255(g * a) + Div255(keep * ((d >> 8) & 0xFF));
            b = Div255(b * a) + Div255(keep * (d & 0xFF));
            if constexpr (TargetAlpha) {
                out[i] = ((a + Div255(keep * (d >> 24))) << 24) | (r << 16) | (g << 8) | b;
            } else {
                out[i] = (r << 16) | (g << 8) | b;
            }
        } else {
            out[i] = (TargetAlpha ? a << 24 : 0u) | (r << 16) | (g << 8) | b;
        }
    }
}

template <bool Abgr, bool Blend>
void Rows(const ExactTriangles::Target& target, const ExactCopy::Source& texture, int sx, int sy, int dx, int dy, int w, int h,
          SDL_Color m) {
    const auto* in = reinterpret_cast<const std::uint8_t*>(texture.Pixels) + static_cast<std::ptrdiff_t>(sy) * texture.Pitch + sx * 4;
    auto* out = reinterpret_cast<std::uint8_t*>(target.Pixels) + static_cast<std::ptrdiff_t>(dy) * target.Pitch + dx * 4;
    for (int y = 0; y < h; ++y, in += texture.Pitch, out += target.Pitch) {
        const auto* from = reinterpret_cast<const std::uint32_t*>(in);
        auto* to = reinterpret_cast<std::uint32_t*>(out);
        if (target.HasAlpha) Row<Abgr, Blend, true>(to, from, w, m.r, m.g, m.b, m.a);
        else Row<Abgr, Blend, false>(to, from, w, m.r, m.g, m.b, m.a);
    }
}

} // namespace

bool ExactCopy::Copy(const ExactTriangles::Target& target, const Source& texture, const SDL_Rect& source,
                     const SDL_FRect& destination, SDL_Color m) {
    // Without modulation SDL takes its other blitters, with arithmetic of their own.
    if (m.r == 255 && m.g == 255 && m.b == 255 && m.a == 255) return false;
    // SDL_RenderCopyF: the source is clamped to the texture (the destination is not adjusted), and
    // nothing is drawn when either misses.
    SDL_Rect src{0, 0, texture.Width, texture.Height};
    if (!SDL_IntersectRect(&source, &src, &src)) return true;
    if (!Overlaps(destination, SDL_FRect{0.0f, 0.0f, static_cast<float>(target.Width), static_cast<float>(target.Height)})) {
        return true;
    }
    SDL_Rect dst{static_cast<int>(destination.x), static_cast<int>(destination.y), static_cast<int>(destination.w),
                 static_cast<int>(destination.h)};
    if (src.w != dst.w || src.h != dst.h) return false; // scaled: SDL's own path
    // SDL_UpperBlit's clipping against the picture's clip.
    int sx = src.x, sy = src.y, w = src.w, h = src.h;
    const SDL_Rect& clip = target.Clip;
    if (int d = clip.x - dst.x; d > 0) {
        w -= d;
        dst.x += d;
        sx += d;
    }
    if (int d = dst.x + w - clip.x - clip.w; d > 0) w -= d;
    if (int d = clip.y - dst.y; d > 0) {
        h -= d;
        dst.y += d;
        sy += d;
    }
    if (int d = dst.y + h - clip.y - clip.h; d > 0) h -= d;
    if (w <= 0 || h <= 0) return true;
    if (texture.Abgr) {
        if (texture.Blend) Rows<true, true>(target, texture, sx, sy, dst.x, dst.y, w, h, m);
        else Rows<true, false>(target, texture, sx, sy, dst.x, dst.y, w, h, m);
    } else {
        if (texture.Blend) Rows<false, true>(target, texture, sx, sy, dst.x, dst.y, w, h, m);
        else Rows<false, false>(target, texture, sx, sy, dst.x, dst.y, w, h, m);
    }
    return true;
}

} // namespace Engine
