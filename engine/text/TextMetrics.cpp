/*
 * Measures text through the shared font cache and falls back to estimates proportional to the
 * pixel size when no font is available. The measuring callback for line layout captures just the
 * pixel size, so each call looks the font up again and takes the same fallback path.
 */
#include "engine/text/TextMetrics.h"

#include <SDL_ttf.h>

#include "engine/text/FontCache.h"

namespace Engine {

size_t TextMetrics::CodepointCount(const std::string& utf8) {
    size_t count = 0;
    for (size_t i = 0; i < utf8.size(); i += TextLayout::Utf8Length(static_cast<unsigned char>(utf8[i]))) ++count;
    return count;
}

float TextMetrics::Width(const std::string& utf8, int pixelSize, bool bold) {
    if (utf8.empty()) return 0.0f;
    if (TTF_Font* font = FontCache::Shared().Get(pixelSize, bold)) {
        int w = 0;
        int h = 0;
        if (TTF_SizeUTF8(font, utf8.c_str(), &w, &h) == 0) return static_cast<float>(w);
    }
    // Also reached when SDL_ttf reports an error. Two code points at 20 pixels give 0.55 * 20 * 2
    // = 22.
    return 0.55f * static_cast<float>(pixelSize) * static_cast<float>(CodepointCount(utf8));
}

TextLayout::Measure TextMetrics::MeasureAt(int pixelSize) {
    return [pixelSize](const std::string& text, bool bold) { return Width(text, pixelSize, bold); };
}

float TextMetrics::LineHeight(int pixelSize) {
    if (TTF_Font* font = FontCache::Shared().Get(pixelSize, false)) return static_cast<float>(TTF_FontHeight(font));
    return 1.17f * static_cast<float>(pixelSize);
}

float TextMetrics::Ascent(int pixelSize) {
    if (TTF_Font* font = FontCache::Shared().Get(pixelSize, false)) return static_cast<float>(TTF_FontAscent(font));
    return 0.93f * static_cast<float>(pixelSize);
}

} // namespace Engine
