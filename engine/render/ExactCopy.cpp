/*
 * Draws a tinted or faded copy of a picture with integer arithmetic. Copy() decides whether it can
 * take the job, cuts the area down to the clip and picks a Rows() variant for the texture. Rows()
 * hands each line to Row(), which lets RowOfFours() do groups of four pixels where SSE2 is
 * available and finishes the rest itself. Both do the same arithmetic and must be changed
 * together, or pixels would differ by their place in the row.
 */
#include "engine/render/ExactCopy.h"

#include <algorithm>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace Engine {

namespace {

// 32897 / 2^23 is just above 1 / 255, so 254 gives 0 and 255 gives 1; the largest product, 65025 *
// 32897, still fits 32 bits.
inline std::uint32_t Div255(std::uint32_t x) { return (x * 32897u) >> 23; } // exact for x <= 255 * 255

// SDL_HasIntersectionF.
bool Overlaps(const SDL_FRect& a, const SDL_FRect& b) {
    if (a.w <= 0.0f || a.h <= 0.0f || b.w <= 0.0f || b.h <= 0.0f) return false;
    float lo = std::max(a.x, b.x), hi = std::min(a.x + a.w, b.x + b.w);
    // Touching edges don't count as overlap.
    if (hi <= lo) return false;
    lo = std::max(a.y, b.y);
    hi = std::min(a.y + a.h, b.y + b.h);
    return hi > lo;
}

#if defined(__SSE2__)
// x / 255 in each 16-bit lane, for x <= 255 * 255 (exact there, and no lane overflows).
inline __m128i Div255(__m128i x) {
    // Computes (x + 1 + (x >> 8)) >> 8: 254 gives 0, 255 gives 1, and 65025 gives 65280 >> 8 =
    // 255.
    return _mm_srli_epi16(_mm_add_epi16(_mm_add_epi16(x, _mm_set1_epi16(1)), _mm_srli_epi16(x, 8)), 8);
}

// The same arithmetic as the loop below, four pixels at a time in 16-bit lanes (channels in the
// target's order B, G, R, A); returns how many pixels it did.
template <bool Abgr, bool Blend, bool TargetAlpha>
int RowOfFours(std::uint32_t* out, const std::uint32_t* in, int count, std::uint32_t mr, std::uint32_t mg, std::uint32_t mb,
               std::uint32_t ma) {
    const __m128i zero = _mm_setzero_si128();
    const __m128i modulation = _mm_setr_epi16(static_cast<short>(mb), static_cast<short>(mg), static_cast<short>(mr), static_cast<short>(ma),
                                              static_cast<short>(mb), static_cast<short>(mg), static_cast<short>(mr), static_cast<short>(ma));
    const __m128i colourLanes = _mm_setr_epi16(-1, -1, -1, 0, -1, -1, -1, 0);
    const __m128i full = _mm_set1_epi16(255);
    const auto blend = [&](__m128i source, __m128i target) {
        if constexpr (Abgr) {
            // Swaps lanes 0 and 2 of each pixel, bringing R, G, B, A into the B, G, R, A order of
            // the target and the modulation.
            source = _mm_shufflehi_epi16(_mm_shufflelo_epi16(source, _MM_SHUFFLE(3, 0, 1, 2)), _MM_SHUFFLE(3, 0, 1, 2));
        }
        __m128i s = Div255(_mm_mullo_epi16(source, modulation));
        if constexpr (Blend) {
            const __m128i alpha = _mm_shufflehi_epi16(_mm_shufflelo_epi16(s, _MM_SHUFFLE(3, 3, 3, 3)), _MM_SHUFFLE(3, 3, 3, 3));
            const __m128i premultiplied = Div255(_mm_mullo_epi16(s, alpha));
            // Alpha keeps its plain value; only colour is multiplied by it.
            s = _mm_or_si128(_mm_and_si128(premultiplied, colourLanes), _mm_andnot_si128(colourLanes, s));
            // The sum stays within 255, as the source part is at most alpha and the target part at
            // most 255 - alpha.
            s = _mm_add_epi16(s, Div255(_mm_mullo_epi16(target, _mm_sub_epi16(full, alpha))));
        }
        if constexpr (!TargetAlpha) s = _mm_and_si128(s, colourLanes);
        return s;
    };
    int i = 0;
    for (; i + 4 <= count; i += 4) {
        const __m128i texels = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in + i));
        __m128i targetLo = zero, targetHi = zero;
        if constexpr (Blend) {
            const __m128i pixels = _mm_loadu_si128(reinterpret_cast<const __m128i*>(out + i));
            targetLo = _mm_unpacklo_epi8(pixels, zero);
            targetHi = _mm_unpackhi_epi8(pixels, zero);
        }
        const __m128i lo = blend(_mm_unpacklo_epi8(texels, zero), targetLo);
        const __m128i hi = blend(_mm_unpackhi_epi8(texels, zero), targetHi);
        // Lanes hold at most 255, so the saturating pack changes nothing.
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i), _mm_packus_epi16(lo, hi));
    }
    return i;
}
#endif

template <bool Abgr, bool Blend, bool TargetAlpha>
void Row(std::uint32_t* out, const std::uint32_t* in, int count, std::uint32_t mr, std::uint32_t mg, std::uint32_t mb,
         std::uint32_t ma) {
    // The target keeps red at bit 16 and blue at bit 0; an Abgr texel has them the other way
    // round.
    constexpr int rShift = Abgr ? 0 : 16, bShift = Abgr ? 16 : 0;
    int i = 0;
#if defined(__SSE2__)
    i = RowOfFours<Abgr, Blend, TargetAlpha>(out, in, count, mr, mg, mb, ma);
#endif
    for (; i < count; ++i) {
        const std::uint32_t texel = in[i];
        std::uint32_t r = Div255(((texel >> rShift) & 0xFF) * mr);
        std::uint32_t g = Div255(((texel >> 8) & 0xFF) * mg);
        std::uint32_t b = Div255(((texel >> bShift) & 0xFF) * mb);
        const std::uint32_t a = Div255((texel >> 24) * ma);
        if constexpr (Blend) {
            const std::uint32_t d = out[i];
            // Red 200 modulated by 128 is 100; with a = 128 over a target red of 255 it becomes 50
            // + 127 = 177.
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
    // Pitch counts bytes, so rows are stepped with byte pointers and cast to pixels per row.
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

// True also covers copies that turn out invisible, so the caller must not draw them again.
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
    // Casting drops fractions: a width of 63.9 becomes 63 and no longer matches a 64-pixel source.
    SDL_Rect dst{static_cast<int>(destination.x), static_cast<int>(destination.y), static_cast<int>(destination.w),
                 static_cast<int>(destination.h)};
    if (src.w != dst.w || src.h != dst.h) return false; // scaled: SDL's own path
    // SDL_UpperBlit's clipping against the picture's clip.
    int sx = src.x, sy = src.y, w = src.w, h = src.h;
    // Only this clip limits the pixels written below, so it has to lie within the target.
    const SDL_Rect& clip = target.Clip;
    // Trimming the left moves source and target together and must precede the right side, which
    // uses the new x and w. For dst.x = -5, w = 20 and a clip from 0 to 10, w drops to 15, x
    // becomes 0 and sx grows by 5, then the right side cuts w to 10.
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
    // Channel order and blending become template arguments here, outside the loops, so no pixel
    // pays for the test.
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
