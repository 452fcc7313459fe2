#pragma once
#include <string>

#include "engine/text/TextLayout.h"

namespace Engine {

// Text measurement in pixels at one font pixel size, through SDL_ttf. Without a font it estimates
// (0.55 em per character) so layouts still work and the fallback boxes have sensible sizes.
class TextMetrics {
public:
    static TextLayout::Measure MeasureAt(int pixelSize);
    static float Width(const std::string& utf8, int pixelSize, bool bold);
    static float LineHeight(int pixelSize);
    // Distance from the top of a line to the baseline.
    static float Ascent(int pixelSize);
    static size_t CodepointCount(const std::string& utf8);
};

} // namespace Engine
