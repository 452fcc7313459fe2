#pragma once
#include <functional>
#include <memory>
#include <string>

#include "engine/render/Bitmap.h"

namespace Engine {

// A named picture that can be painted at any pixel size, so it stays crisp however large it is drawn.
// The renderer asks Paint for the size it needs and caches the texture per size bucket.
// A sprite with a fixed bitmap (loaded from a file) ignores the requested size.
struct Sprite {
    std::string Name;
    // Nominal size in canvas units (the aspect the picture is designed for).
    float Width = 0;
    float Height = 0;
    // Paints the picture at width x height pixels. Must be deterministic for the same size.
    std::function<Bitmap(int width, int height)> Paint;
};

using SpritePtr = std::shared_ptr<const Sprite>;

} // namespace Engine
