#include "engine/render/ExactTriangles.h"

#include <algorithm>
#include <cstdlib>

namespace Engine {

namespace {

int Cross(SDL_Point a, SDL_Point b, int cx, int cy) { return (b.x - a.x) * (cy - a.y) - (b.y - a.y) * (cx - a.x); }

bool IsTopLeft(SDL_Point a, SDL_Point b, bool clockwise) {
    if (clockwise) return (a.y == b.y && a.x < b.x) || b.y < a.y;
    return (a.y == b.y && b.x < a.x) || a.y < b.y;
}

bool SameColor(SDL_Color a, SDL_Color b) { return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a; }

// SDL_IntersectRect, including what it leaves in the result when the rectangles miss each other.
void Intersect(SDL_Rect& r, const SDL_Rect& b) {
    if (r.w <= 0 || r.h <= 0 || b.w <= 0 || b.h <= 0) {
        r.w = r.h = 0;
        return;
    }
    const int x0 = std::max(r.x, b.x), x1 = std::min(r.x + r.w, b.x + b.w);
    const int y0 = std::max(r.y, b.y), y1 = std::min(r.y + r.h, b.y + b.h);
    r = SDL_Rect{x0, y0, x1 - x0, y1 - y0};
}

std::int64_t FloorDiv(std::int64_t a, std::int64_t b) { // b > 0
    std::int64_t q = a / b;
    if ((a % b) != 0 && a < 0) --q;
    return q;
}

// n / area truncated, for n stepping by a constant: quotient and remainder kept, no division per step.
struct Stepper {
    std::int64_t Q = 0, R = 0, StepQ = 0, StepR = 0, Area = 1;
    void Start(std::int64_t n, std::int64_t step, std::int64_t area) {
        Area = area;
        StepQ = FloorDiv(step, area);
        StepR = step - StepQ * area;
        Seek(n);
    }
    // The same step, from another numerator. A double's quotient, truncated, is within one of the floor
    // (the numerators stay far below 2^53) and is corrected exactly: far cheaper than a 64-bit division.
    void Seek(std::int64_t n) {
        Q = static_cast<std::int64_t>(static_cast<double>(n) / static_cast<double>(Area));
        R = n - Q * Area;
        while (R < 0) {
            R += Area;
            --Q;
        }
        while (R >= Area) {
            R -= Area;
            ++Q;
        }
    }
    int Value() const { return static_cast<int>(Q + static_cast<std::int64_t>(Q < 0 && R != 0)); }
    void Next() {
        R += StepR - Area;
        const std::int64_t keep = R >> 63; // all ones when there was no carry
        R += Area & keep;
        Q += StepQ + 1 + keep;
    }
};

inline std::uint32_t Div255(std::uint32_t x) { return (x * 32897u) >> 23; } // exact for x <= 255 * 255

// Colours along a row: each channel's numerator (the corners' values weighted by the edge functions)
// steps by a constant. A channel equal at all three corners is that value everywhere (the weights sum
// to the area), so it is never sought.
struct ColourSteppers {
    Stepper R, G, B, A;
    SDL_Color C0{}, C1{}, C2{};
    bool SameR = true, SameG = true, SameB = true, SameA = true;

    void Start(SDL_Color c0, SDL_Color c1, SDL_Color c2, const std::int64_t stepX[3], std::int64_t area) {
        C0 = c0;
        C1 = c1;
        C2 = c2;
        auto start = [&](Stepper& st, std::uint8_t a0, std::uint8_t a1, std::uint8_t a2) {
            st.Start(0, stepX[0] * a0 + stepX[1] * a1 + stepX[2] * a2, area);
            st.R = 0;
            st.Q = a0;
        };
        start(R, c0.r, c1.r, c2.r);
        start(G, c0.g, c1.g, c2.g);
        start(B, c0.b, c1.b, c2.b);
        start(A, c0.a, c1.a, c2.a);
        SameR = c0.r == c1.r && c1.r == c2.r;
        SameG = c0.g == c1.g && c1.g == c2.g;
        SameB = c0.b == c1.b && c1.b == c2.b;
        SameA = c0.a == c1.a && c1.a == c2.a;
    }
    void Seek(const std::int64_t w[3]) {
        if (!SameR) R.Seek(w[0] * C0.r + w[1] * C1.r + w[2] * C2.r);
        if (!SameG) G.Seek(w[0] * C0.g + w[1] * C1.g + w[2] * C2.g);
        if (!SameB) B.Seek(w[0] * C0.b + w[1] * C1.b + w[2] * C2.b);
        if (!SameA) A.Seek(w[0] * C0.a + w[1] * C1.a + w[2] * C2.a);
    }
    void Next() {
        R.Next();
        G.Next();
        B.Next();
        A.Next();
    }
    // No channel changes along a row (a vertical gradient, say): each row is one colour.
    bool SameAlongRows() const {
        return R.StepQ == 0 && R.StepR == 0 && G.StepQ == 0 && G.StepR == 0 && B.StepQ == 0 && B.StepR == 0 && A.StepQ == 0 &&
               A.StepR == 0;
    }
    SDL_Color Current() const {
        return SDL_Color{static_cast<Uint8>(R.Value()), static_cast<Uint8>(G.Value()), static_cast<Uint8>(B.Value()),
                         static_cast<Uint8>(A.Value())};
    }
};

struct Span {
    std::uint32_t* Out = nullptr;
    int Count = 0;
    Stepper U, V;
    ColourSteppers Colour;
};

// One row's run of pixels. Modulating by 255 changes nothing (x * 255 / 255 == x), so a uniform colour
// modulates all four channels or none, as SDL's separate colour and alpha switches would. Texel
// coordinates are clamped: inside the triangle they are a mix of the corners' and stay in the texture
// (SDL reads there unchecked), and a negative quotient then gives 0 whether truncated or floored.
template <bool Uniform, bool Modulate, bool Blend, bool Abgr, bool Inside>
void DrawSpan(Span& span, const ExactTriangles::Texture& texture, bool targetAlpha, SDL_Color colour) {
    constexpr int rShift = Abgr ? 0 : 16, bShift = Abgr ? 16 : 0;
    const std::int64_t lastX = texture.Width - 1, lastY = texture.Height - 1;
    const auto* texels = reinterpret_cast<const std::uint8_t*>(texture.Pixels);
    const std::ptrdiff_t pitch = texture.Pitch;
    const std::int64_t area = span.U.Area;
    std::int64_t qu = span.U.Q, ru = span.U.R, qv = span.V.Q, rv = span.V.R;
    const std::int64_t squ = span.U.StepQ, sru = span.U.StepR, sqv = span.V.StepQ, srv = span.V.StepR;
    // Inside the texture for certain: one texel address stepped instead of two coordinates.
    const std::uint8_t* texelAt = texels + qv * pitch + qu * 4;
    const std::ptrdiff_t texelStep = sqv * pitch + squ * 4;
    std::uint32_t mr = colour.r, mg = colour.g, mb = colour.b, ma = colour.a;
    std::uint32_t* out = span.Out;
    std::uint32_t* const end = out + span.Count;
    for (; out != end; ++out) {
        std::uint32_t texel;
        if constexpr (Inside) {
            texel = *reinterpret_cast<const std::uint32_t*>(texelAt);
            // Carries by masks, not branches: they come at no pattern a predictor could learn.
            ru += sru - area;
            const std::int64_t keepU = ru >> 63; // all ones when there was no carry
            ru += area & keepU;
            rv += srv - area;
            const std::int64_t keepV = rv >> 63;
            rv += area & keepV;
            texelAt += texelStep + (4 & ~keepU) + (pitch & ~keepV);
        } else {
            const std::int64_t tx = std::clamp<std::int64_t>(qu, 0, lastX), ty = std::clamp<std::int64_t>(qv, 0, lastY);
            texel = *reinterpret_cast<const std::uint32_t*>(texels + ty * pitch + tx * 4);
            ru += sru - area;
            const std::int64_t keepU = ru >> 63;
            ru += area & keepU;
            qu += squ + 1 + keepU;
            rv += srv - area;
            const std::int64_t keepV = rv >> 63;
            rv += area & keepV;
            qv += sqv + 1 + keepV;
        }
        if constexpr (!Uniform) {
            mr = static_cast<std::uint32_t>(span.Colour.R.Value());
            mg = static_cast<std::uint32_t>(span.Colour.G.Value());
            mb = static_cast<std::uint32_t>(span.Colour.B.Value());
            ma = static_cast<std::uint32_t>(span.Colour.A.Value());
            span.Colour.Next();
        }
        std::uint32_t sa = texel >> 24;
        if constexpr (!Modulate) {
            if (!Blend || sa == 255) {
                const std::uint32_t argb = Abgr ? (texel & 0xFF00FF00u) | ((texel & 0xFFu) << 16) | ((texel >> 16) & 0xFFu) : texel;
                *out = targetAlpha ? argb : argb & 0x00FFFFFFu;
                continue;
            }
        }
        std::uint32_t sr = (texel >> rShift) & 0xFF, sg = (texel >> 8) & 0xFF, sb = (texel >> bShift) & 0xFF;
        if constexpr (Modulate) {
            sr = Div255(sr * mr);
            sg = Div255(sg * mg);
            sb = Div255(sb * mb);
            sa = Div255(sa * ma);
        }
        std::uint32_t r = sr, g = sg, b = sb, a = sa;
        if constexpr (Blend) {
            if (sa < 255) {
                if (sa == 0 && targetAlpha) continue; // leaves the pixel as it is
                const std::uint32_t dst = *out;
                const std::uint32_t keep = 255 - sa;
                r = Div255(sr * sa) + Div255(keep * ((dst >> 16) & 0xFF));
                g = Div255(sg * sa) + Div255(keep * ((dst >> 8) & 0xFF));
                b = Div255(sb * sa) + Div255(keep * (dst & 0xFF));
                a = sa + Div255(keep * (targetAlpha ? dst >> 24 : 255u));
            }
        }
        *out = targetAlpha ? (a << 24) | (r << 16) | (g << 8) | b : (r << 16) | (g << 8) | b;
    }
}

template <bool Uniform, bool Modulate, bool Blend>
void DrawSpanOf(Span& span, const ExactTriangles::Texture& texture, bool targetAlpha, SDL_Color colour, bool inside) {
    if (texture.Abgr) {
        if (inside) DrawSpan<Uniform, Modulate, Blend, true, true>(span, texture, targetAlpha, colour);
        else DrawSpan<Uniform, Modulate, Blend, true, false>(span, texture, targetAlpha, colour);
    } else {
        if (inside) DrawSpan<Uniform, Modulate, Blend, false, true>(span, texture, targetAlpha, colour);
        else DrawSpan<Uniform, Modulate, Blend, false, false>(span, texture, targetAlpha, colour);
    }
}


// SDL's walk over a triangle's pixels (fixed-point edge functions, top-left rule, the bounding box clipped
// to the picture and the clip), done a row's span at a time: each edge bounds x from one side by a
// quotient that changes by a constant from row to row.
class Raster {
public:
    Raster(const ExactTriangles::Target& target, SDL_Point d0, SDL_Point d1, SDL_Point d2) {
        _area = Cross(d0, d1, d2.x, d2.y);
        if (_area == 0) return;
        const int minX = std::min({d0.x, d1.x, d2.x}), maxX = std::max({d0.x, d1.x, d2.x});
        const int minY = std::min({d0.y, d1.y, d2.y}), maxY = std::max({d0.y, d1.y, d2.y});
        _rect = SDL_Rect{minX >> 1, minY >> 1, (maxX - minX) >> 1, (maxY - minY) >> 1};
        Intersect(_rect, SDL_Rect{0, 0, target.Width, target.Height});
        Intersect(_rect, target.Clip);
        if (_rect.w <= 0 || _rect.h <= 0) return;
        const bool clockwise = _area > 0;
        _area = std::abs(_area);
        int xSteps[3] = {(d1.y - d2.y) * 2, (d2.y - d0.y) * 2, (d0.y - d1.y) * 2};
        int ySteps[3] = {(d2.x - d1.x) * 2, (d0.x - d2.x) * 2, (d1.x - d0.x) * 2};
        const int px = _rect.x * 2 + 1, py = _rect.y * 2 + 1;
        int rows[3] = {Cross(d1, d2, px, py), Cross(d2, d0, px, py), Cross(d0, d1, px, py)};
        const int bias[3] = {IsTopLeft(d1, d2, clockwise) ? 0 : -1, IsTopLeft(d2, d0, clockwise) ? 0 : -1,
                             IsTopLeft(d0, d1, clockwise) ? 0 : -1};
        for (int e = 0; e < 3; ++e) {
            if (!clockwise) {
                xSteps[e] = -xSteps[e];
                ySteps[e] = -ySteps[e];
                rows[e] = -rows[e];
            }
            _xStep[e] = xSteps[e];
            _yStep[e] = ySteps[e];
            _row[e] = rows[e];
            const std::int64_t start = rows[e] + bias[e];
            _level[e] = start; // for edges with no step along x
            if (xSteps[e] != 0) _bound[e].Start(start, ySteps[e], std::abs(xSteps[e]));
        }
        _rows = _rect.h;
    }

    bool Empty() const { return _rows == 0; }
    int Area() const { return _area; } // positive unless Empty
    const SDL_Rect& Rect() const { return _rect; }
    int XStep(int edge) const { return _xStep[edge]; }
    // The rows so far; false after the last. A row's span is [X, X + Count) inside the rectangle
    // (Count 0: none), W the three (unbiased) edge values at its first pixel.
    bool NextRow() {
        if (_y + 1 >= _rows) return false;
        if (_y >= 0) {
            for (int e = 0; e < 3; ++e) _row[e] += _yStep[e];
        }
        ++_y;
        std::int64_t from = 0, to = _rect.w - 1;
        for (int e = 0; e < 3; ++e) {
            if (_xStep[e] > 0) {
                from = std::max(from, -_bound[e].Q); // ceil(-a / b)
                _bound[e].Next();
            } else if (_xStep[e] < 0) {
                to = std::min(to, _bound[e].Q); // floor(a / -b)
                _bound[e].Next();
            } else {
                if (_level[e] < 0) to = -1;
                _level[e] += _yStep[e];
            }
        }
        Count = from > to ? 0 : static_cast<int>(to - from) + 1;
        X = static_cast<int>(from);
        for (int e = 0; e < 3; ++e) W[e] = _row[e] + static_cast<std::int64_t>(X) * _xStep[e];
        return true;
    }
    int Y() const { return _rect.y + _y; }

    int X = 0, Count = 0;
    std::int64_t W[3] = {0, 0, 0};

private:
    int _area = 0;
    SDL_Rect _rect{0, 0, 0, 0};
    int _xStep[3] = {0, 0, 0}, _yStep[3] = {0, 0, 0}, _row[3] = {0, 0, 0};
    Stepper _bound[3];
    std::int64_t _level[3] = {0, 0, 0};
    int _rows = 0, _y = -1;
};

// One row's run of a filled triangle. Blending goes as SDL's: the triangle is drawn into a cleared ARGB
// picture and that is blitted with per-pixel alpha (its MMX blitter: transparent texels skipped, opaque
// ones copied whole, the rest (s * a >> 8) + (d * (255 - a) >> 8) per channel, alpha included).
template <bool Blend, bool Uniform>
void FillSpan(std::uint32_t* out, int count, ColourSteppers& colour, bool targetAlpha, SDL_Color c) {
    std::uint32_t r = c.r, g = c.g, b = c.b, a = c.a;
    for (std::uint32_t* const end = out + count; out != end; ++out) {
        if constexpr (!Uniform) {
            r = static_cast<std::uint32_t>(colour.R.Value());
            g = static_cast<std::uint32_t>(colour.G.Value());
            b = static_cast<std::uint32_t>(colour.B.Value());
            a = static_cast<std::uint32_t>(colour.A.Value());
            colour.Next();
        }
        if constexpr (!Blend) {
            *out = (targetAlpha ? a << 24 : 0u) | (r << 16) | (g << 8) | b;
        } else {
            if (a == 0) continue;
            if (a == 255) {
                *out = 0xFF000000u | (r << 16) | (g << 8) | b;
                continue;
            }
            const std::uint32_t d = *out, keep = 255 - a;
            const std::uint32_t nr = ((r * a) >> 8) + ((((d >> 16) & 0xFF) * keep) >> 8);
            const std::uint32_t ng = ((g * a) >> 8) + ((((d >> 8) & 0xFF) * keep) >> 8);
            const std::uint32_t nb = ((b * a) >> 8) + (((d & 0xFF) * keep) >> 8);
            const std::uint32_t na = ((255 * a) >> 8) + (((d >> 24) * keep) >> 8);
            *out = (na << 24) | (nr << 16) | (ng << 8) | nb;
        }
    }
}

} // namespace

bool ExactTriangles::Supports(Uint32 targetFormat, Uint32 textureFormat, SDL_BlendMode mode) {
    return (targetFormat == SDL_PIXELFORMAT_ARGB8888 || targetFormat == SDL_PIXELFORMAT_RGB888) &&
           (textureFormat == SDL_PIXELFORMAT_ABGR8888 || textureFormat == SDL_PIXELFORMAT_ARGB8888) &&
           (mode == SDL_BLENDMODE_BLEND || mode == SDL_BLENDMODE_NONE) &&
           // SDL copies texels straight when nothing converts, blends or modulates: the same pixels,
           // except that an opaque target would keep the texel's alpha byte.
           !(targetFormat == SDL_PIXELFORMAT_RGB888 && textureFormat == SDL_PIXELFORMAT_ARGB8888);
}

bool ExactTriangles::SupportsFill(Uint32 targetFormat, SDL_BlendMode mode) {
    return (targetFormat == SDL_PIXELFORMAT_ARGB8888 || targetFormat == SDL_PIXELFORMAT_RGB888) &&
           (mode == SDL_BLENDMODE_BLEND || mode == SDL_BLENDMODE_NONE);
}

void ExactTriangles::QuadCorners(const SDL_Vertex* v, int k0, int k1, int k2, int& a, int& b) {
    const float x0 = v[k0].position.x, y0 = v[k0].position.y;
    const float x1 = v[k1].position.x, y1 = v[k1].position.y;
    const float x2 = v[k2].position.x, y2 = v[k2].position.y;
    if (x0 <= x1 && y0 <= y1) a = (x0 <= x2 && y0 <= y2) ? k0 : k2;
    else a = (x1 <= x2 && y1 <= y2) ? k1 : k2;
    if (x0 >= x1 && y0 >= y1) b = (x0 >= x2 && y0 >= y2) ? k0 : k2;
    else b = (x1 >= x2 && y1 >= y2) ? k1 : k2;
}

bool ExactTriangles::IsQuad(const SDL_Vertex* v, const int prev[3], int k0, int k1, int k2) {
    int shared = 0;
    for (int j = 0; j < 3; ++j) shared += (prev[j] == k0 || prev[j] == k1 || prev[j] == k2) ? 1 : 0;
    if (shared != 2) return false;
    int a = -1, b = -1;
    QuadCorners(v, k0, k1, k2, a, b);
    const int c = (k0 != a && k0 != b) ? k0 : ((k1 != a && k1 != b) ? k1 : k2);
    const int c2 = (prev[0] != a && prev[0] != b) ? prev[0] : ((prev[1] != a && prev[1] != b) ? prev[1] : prev[2]);
    const float ax = v[a].position.x, ay = v[a].position.y, bx = v[b].position.x, by = v[b].position.y;
    auto rightAngle = [&](int k) {
        const float cx = v[k].position.x, cy = v[k].position.y;
        return (ax == cx && by == cy) || (ay == cy && bx == cx);
    };
    if (!rightAngle(c) || !rightAngle(c2)) return false;
    return SameColor(v[a].color, v[b].color) && SameColor(v[a].color, v[c].color) && SameColor(v[a].color, v[c2].color);
}

void ExactTriangles::Triangle(const Target& target, const Texture& texture, const SDL_Vertex* v, const int k[3]) {
    SDL_Point s[3], d[3];
    for (int i = 0; i < 3; ++i) {
        const SDL_Vertex& p = v[k[i]];
        s[i] = SDL_Point{static_cast<int>(p.tex_coord.x * static_cast<float>(texture.Width)),
                         static_cast<int>(p.tex_coord.y * static_cast<float>(texture.Height))};
        d[i] = SDL_Point{static_cast<int>(p.position.x) * 2, static_cast<int>(p.position.y) * 2};
    }
    Blit(target, texture, s[0], s[1], s[2], d[0], d[1], d[2], v[k[0]].color, v[k[1]].color, v[k[2]].color);
}

void ExactTriangles::FillTriangle(const Target& target, bool blend, const SDL_Vertex* v, const int k[3]) {
    SDL_Point d[3];
    for (int i = 0; i < 3; ++i) d[i] = SDL_Point{static_cast<int>(v[k[i]].position.x) * 2, static_cast<int>(v[k[i]].position.y) * 2};
    Fill(target, blend, d[0], d[1], d[2], v[k[0]].color, v[k[1]].color, v[k[2]].color);
}

void ExactTriangles::Fill(const Target& target, bool blend, SDL_Point d0, SDL_Point d1, SDL_Point d2, SDL_Color c0, SDL_Color c1,
                          SDL_Color c2) {
    Raster raster(target, d0, d1, d2);
    if (raster.Empty()) return;
    const bool uniform = SameColor(c0, c1) && SameColor(c1, c2);
    const std::int64_t stepX[3] = {raster.XStep(0), raster.XStep(1), raster.XStep(2)};
    ColourSteppers colour;
    if (!uniform) colour.Start(c0, c1, c2, stepX, raster.Area());
    const bool rowsUniform = !uniform && colour.SameAlongRows();
    while (raster.NextRow()) {
        if (raster.Count == 0) continue;
        auto* row = reinterpret_cast<std::uint8_t*>(target.Pixels) + static_cast<std::ptrdiff_t>(raster.Y()) * target.Pitch;
        std::uint32_t* out = reinterpret_cast<std::uint32_t*>(row) + raster.Rect().x + raster.X;
        if (uniform) {
            if (blend) FillSpan<true, true>(out, raster.Count, colour, target.HasAlpha, c0);
            else FillSpan<false, true>(out, raster.Count, colour, target.HasAlpha, c0);
            continue;
        }
        colour.Seek(raster.W);
        if (rowsUniform) {
            if (blend) FillSpan<true, true>(out, raster.Count, colour, target.HasAlpha, colour.Current());
            else FillSpan<false, true>(out, raster.Count, colour, target.HasAlpha, colour.Current());
            continue;
        }
        if (blend) FillSpan<true, false>(out, raster.Count, colour, target.HasAlpha, c0);
        else FillSpan<false, false>(out, raster.Count, colour, target.HasAlpha, c0);
    }
}

void ExactTriangles::Blit(const Target& target, const Texture& texture, SDL_Point s0, SDL_Point s1, SDL_Point s2,
                          SDL_Point d0, SDL_Point d1, SDL_Point d2, SDL_Color c0, SDL_Color c1, SDL_Color c2) {
    Raster raster(target, d0, d1, d2);
    if (raster.Empty()) return;
    const bool uniform = SameColor(c0, c1) && SameColor(c1, c2);

    // Texel coordinates reach their maximum, which lies one past the last texel: SDL pulls it back.
    {
        const int sMaxX = std::max({s0.x, s1.x, s2.x}), sMinX = std::min({s0.x, s1.x, s2.x});
        const int sMaxY = std::max({s0.y, s1.y, s2.y}), sMinY = std::min({s0.y, s1.y, s2.y});
        if (sMaxX - sMinX > 0) {
            for (SDL_Point* p : {&s0, &s1, &s2})
                if (p->x == sMaxX) --p->x;
        }
        if (sMaxY - sMinY > 0) {
            for (SDL_Point* p : {&s0, &s1, &s2})
                if (p->y == sMaxY) --p->y;
        }
    }
    const bool modColor = c0.r != 255 || c1.r != 255 || c2.r != 255 || c0.g != 255 || c1.g != 255 || c2.g != 255 ||
                          c0.b != 255 || c1.b != 255 || c2.b != 255;
    const bool modAlpha = c0.a != 255 || c1.a != 255 || c2.a != 255;
    const int area = raster.Area();
    const std::int64_t stepX[3] = {raster.XStep(0), raster.XStep(1), raster.XStep(2)};
    const int s2s0x = s0.x - s2.x, s2s1x = s1.x - s2.x, s2s0y = s0.y - s2.y, s2s1y = s1.y - s2.y;
    // SDL multiplies these in 32 bits.
    const std::int64_t s2AreaX = static_cast<std::int32_t>(static_cast<std::uint32_t>(s2.x) * static_cast<std::uint32_t>(area));
    const std::int64_t s2AreaY = static_cast<std::int32_t>(static_cast<std::uint32_t>(s2.y) * static_cast<std::uint32_t>(area));

    // Every texel read is a mix of the corners' (all three weights at least 0, summing to the area), so
    // it stays inside the texture when the corners do and nothing overflowed.
    const bool inside = std::min({s0.x, s1.x, s2.x}) >= 0 && std::min({s0.y, s1.y, s2.y}) >= 0 &&
                        std::max({s0.x, s1.x, s2.x}) < texture.Width && std::max({s0.y, s1.y, s2.y}) < texture.Height &&
                        static_cast<std::int64_t>(s2.x) * area == s2AreaX && static_cast<std::int64_t>(s2.y) * area == s2AreaY;
    // Texel coordinates and colours along a row: the numerators step by constants.
    Span span;
    span.U.Start(0, stepX[0] * s2s0x + stepX[1] * s2s1x, area);
    span.V.Start(0, stepX[0] * s2s0y + stepX[1] * s2s1y, area);
    if (!uniform) span.Colour.Start(c0, c1, c2, stepX, area);
    const bool modulate = modColor || modAlpha;
    while (raster.NextRow()) {
        if (raster.Count == 0) continue;
        const std::int64_t w0 = raster.W[0], w1 = raster.W[1];
        auto* row = reinterpret_cast<std::uint8_t*>(target.Pixels) + static_cast<std::ptrdiff_t>(raster.Y()) * target.Pitch;
        span.Out = reinterpret_cast<std::uint32_t*>(row) + raster.Rect().x + raster.X;
        span.Count = raster.Count;
        span.U.Seek(w0 * s2s0x + w1 * s2s1x + s2AreaX);
        span.V.Seek(w0 * s2s0y + w1 * s2s1y + s2AreaY);
        if (!uniform) {
            span.Colour.Seek(raster.W);
            if (texture.Blend) DrawSpanOf<false, true, true>(span, texture, target.HasAlpha, c0, inside);
            else DrawSpanOf<false, true, false>(span, texture, target.HasAlpha, c0, inside);
        } else if (modulate) {
            if (texture.Blend) DrawSpanOf<true, true, true>(span, texture, target.HasAlpha, c0, inside);
            else DrawSpanOf<true, true, false>(span, texture, target.HasAlpha, c0, inside);
        } else {
            if (texture.Blend) DrawSpanOf<true, false, true>(span, texture, target.HasAlpha, c0, inside);
            else DrawSpanOf<true, false, false>(span, texture, target.HasAlpha, c0, inside);
        }
    }
}

} // namespace Engine
