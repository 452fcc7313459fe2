#pragma once
#include <SDL.h>

#include <cstdint>

#include "engine/render/ExactTriangles.h"

namespace Engine {

// Upright, unscaled copies of a picture with a colour or an alpha applied (a tinted felt, a faded
// card), drawn with the arithmetic of SDL 2.26's software renderer for them (its generated
// modulating blitters: a division by 255 per channel and pixel), so every pixel is the same, but with
// the divisions as multiplications the compiler can run several pixels at a time.
class ExactCopy {
public:
    using Source = ExactTriangles::Texture;

    // What SDL_RenderCopyF does with `source` and `destination` on a renderer with no scale and its
    // viewport on the whole picture, when the texture's colour or alpha modulation is not all 255.
    // False when SDL would take another path (no modulation, or a scaled copy): then nothing is drawn.
    static bool Copy(const ExactTriangles::Target& target, const Source& texture, const SDL_Rect& source,
                     const SDL_FRect& destination, SDL_Color modulation);
};

} // namespace Engine
