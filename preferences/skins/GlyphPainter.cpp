#include "preferences/skins/GlyphPainter.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>

#include "common/CommonLogger.h"
#include "engine/text/FontLocator.h"

namespace CorvaneLab {

namespace {
// DejaVu capitals are about 0.73 of the pixel size tall; asking for that size makes the ink land
// close to the wanted height, so the final scaling is near 1 and the glyph stays sharp.
constexpr float CapHeightRatio = 0.73f;
} // namespace

// The instance is built on first use and lives until static destruction, so its destructor can run
// after SDL_ttf has been shut down.
GlyphPainter& GlyphPainter::Shared() {
    static GlyphPainter painter;
    return painter;
}

GlyphPainter::~GlyphPainter() {
    if (TTF_WasInit() == 0) return; // fonts died with SDL_ttf already
    for (auto& [key, font] : _fonts)
        if (font) TTF_CloseFont(font);
}

TTF_Font* GlyphPainter::Open(const Font& font, int pixelSize) {
    if (_ttfFailed) return nullptr;
    if (!_ttfStarted) {
        if (TTF_Init() != 0) {
            // Remembering the failure keeps later calls from starting SDL_ttf again and logging
            // the warning once per glyph.
            _ttfFailed = true;
            CommonLogger::LogWarn("Card faces are drawn without letters: SDL_ttf failed: {0}", TTF_GetError());
            return nullptr;
        }
        _ttfStarted = true;
    }
    const auto key = std::make_pair(font.Family + (font.Bold ? "|b" : "|r"), pixelSize);
    // A stored null is a hit too, so a font that failed to open is not searched for again while
    // its entry lasts.
    if (auto it = _fonts.find(key); it != _fonts.end()) return it->second;
    // Cards are painted at a handful of sizes; a long resize session must not keep every size open.
    if (_fonts.size() >= 64) {
        // This closes fonts handed out earlier, so a pointer from Open must not be kept across
        // another call to Open. Draw uses its font only within one call.
        for (auto& [k, f] : _fonts)
            if (f) TTF_CloseFont(f);
        _fonts.clear();
    }
    auto path = Engine::FontLocator::Find(font.Bold ? Engine::FontLocator::Weight::Bold : Engine::FontLocator::Weight::Regular,
                                          font.Family);
    TTF_Font* opened = path ? TTF_OpenFont(path->c_str(), pixelSize) : nullptr;
    // The warning is tied to an empty cache, so a missing font does not log again for each new
    // size.
    if (!opened && _fonts.empty()) CommonLogger::LogWarn("Card font {0} could not be opened", font.Family);
    _fonts[key] = opened;
    return opened;
}

bool GlyphPainter::Available(const Font& font) { return Open(font, 32) != nullptr; }

bool GlyphPainter::Draw(VectorCanvas& canvas, const std::string& text, const Font& font, float cx, float cy,
                        float inkHeight, float maxWidth, const Engine::Color& color, bool upsideDown) {
    if (text.empty() || inkHeight < 1.0f) return false;
    // An ink height of 48 asks for 48 / 0.73, rounded to 66 pixels. The clamp bounds what is
    // requested from the font; the resampling below makes up the difference.
    const int pixelSize = std::clamp(static_cast<int>(std::lround(inkHeight / CapHeightRatio)), 4, 2000);
    TTF_Font* ttf = Open(font, pixelSize);
    if (!ttf) return false;
    // The text is rendered white because only its alpha is used; the wanted colour comes in at
    // Blend.
    SDL_Surface* rendered = TTF_RenderUTF8_Blended(ttf, text.c_str(), SDL_Color{255, 255, 255, 255});
    if (!rendered) return false;
    // This format puts alpha in the top eight bits of each 32-bit pixel, which is what alphaAt
    // reads.
    SDL_Surface* surface = SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(rendered);
    if (!surface) return false;
    SDL_LockSurface(surface);
    const int sw = surface->w, sh = surface->h;
    // Points outside the surface count as transparent, so sampling across the border fades out
    // instead of reading past the pixels. Rows are stepped by pitch, which is in bytes and may
    // exceed the visible width.
    auto alphaAt = [&](int x, int y) -> float {
        if (x < 0 || y < 0 || x >= sw || y >= sh) return 0.0f;
        const auto* row = reinterpret_cast<const std::uint32_t*>(static_cast<const std::uint8_t*>(surface->pixels) +
                                                                 static_cast<size_t>(y) * surface->pitch);
        return static_cast<float>(row[x] >> 24) / 255.0f;
    };
    // The box starts inside out, so it stays that way when no pixel has ink, as with a lone space,
    // and the check below catches it.
    int x0 = sw, y0 = sh, x1 = -1, y1 = -1;
    for (int y = 0; y < sh; ++y)
        for (int x = 0; x < sw; ++x)
            if (alphaAt(x, y) > 0.0f) {
                x0 = std::min(x0, x);
                x1 = std::max(x1, x);
                y0 = std::min(y0, y);
                y1 = std::max(y1, y);
            }
    if (x1 < x0) {
        SDL_UnlockSurface(surface);
        SDL_FreeSurface(surface);
        return false;
    }
    const float inkW = static_cast<float>(x1 - x0 + 1), inkH = static_cast<float>(y1 - y0 + 1);
    const float sy = inkHeight / inkH;
    // Only the width is squeezed when the ink is too wide. Ink of 100 by 50 at height 48 scales by
    // 0.96 to 96 wide; a maxWidth of 72 lowers sx to 0.72 and leaves the height alone. A maxWidth
    // of 0 or less means no limit.
    const float sx = std::min(sy, maxWidth > 0 ? maxWidth / inkW : sy);
    const float left = cx - inkW * sx * 0.5f, top = cy - inkH * sy * 0.5f;
    // One extra pixel on each side leaves room for the soft edge of the resampled ink.
    const int dx0 = static_cast<int>(std::floor(left)) - 1, dx1 = static_cast<int>(std::ceil(left + inkW * sx)) + 1;
    const int dy0 = static_cast<int>(std::floor(top)) - 1, dy1 = static_cast<int>(std::ceil(top + inkH * sy)) + 1;
    for (int dy = dy0; dy <= dy1; ++dy) {
        for (int dx = dx0; dx <= dx1; ++dx) {
            // Sample the source at the pixel centre; upside down mirrors about the ink's centre.
            float px = dx + 0.5f, py = dy + 0.5f;
            if (upsideDown) {
                px = 2.0f * cx - px;
                py = 2.0f * cy - py;
            }
            // Maps the canvas pixel back to the source; the half pixel accounts for samples
            // sitting at pixel centres. At scale 1 with left = 10 and x0 = 3, pixel 10 gives 0.5 +
            // 3 - 0.5 = 3, exactly the first ink column.
            const float fx = (px - left) / sx + x0 - 0.5f, fy = (py - top) / sy + y0 - 0.5f;
            const int ix = static_cast<int>(std::floor(fx)), iy = static_cast<int>(std::floor(fy));
            const float tx = fx - ix, ty = fy - iy;
            // Bilinear mix of the four neighbouring alphas, with weights that add up to 1.
            const float a = alphaAt(ix, iy) * (1 - tx) * (1 - ty) + alphaAt(ix + 1, iy) * tx * (1 - ty) +
                            alphaAt(ix, iy + 1) * (1 - tx) * ty + alphaAt(ix + 1, iy + 1) * tx * ty;
            if (a > 0.0f) canvas.Blend(dx, dy, color, a);
        }
    }
    SDL_UnlockSurface(surface);
    SDL_FreeSurface(surface);
    return true;
}

} // namespace CorvaneLab
