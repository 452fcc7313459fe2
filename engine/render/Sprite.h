#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/Bitmap.h"

namespace Engine {

// A rectangle of a picture in pixels, rows top to bottom.
struct PixelRect {
    int X = 0;
    int Y = 0;
    int Width = 0;
    int Height = 0;
};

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

    // A picture that differs from an earlier one only in places (a shade whose holes moved): a renderer
    // that still holds the earlier one's painting at the same size, and no one else shows it, may
    // repaint just those places of it instead of the whole picture. All three are needed for that.
    std::weak_ptr<const Sprite> Follows;
    // Where this picture differs from Follows at width x height pixels.
    std::function<std::vector<PixelRect>(int width, int height)> ChangedSince;
    // The pixels of `area` of the picture at width x height: exactly those Paint gives there.
    std::function<Bitmap(int width, int height, PixelRect area)> PaintArea;
};

using SpritePtr = std::shared_ptr<const Sprite>;

} // namespace Engine
