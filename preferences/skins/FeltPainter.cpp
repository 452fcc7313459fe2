/*
 * Paints a felt background pixel by pixel: a radial blend from the centre colour to the edge
 * colour, plus a faint grain. The sprite from MakeSprite holds copies of both colours and repaints
 * at the size asked for.
 */
#include "preferences/skins/FeltPainter.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>

namespace CorvaneLab {

Engine::Bitmap FeltPainter::Paint(int width, int height, const Engine::Color& centre, const Engine::Color& edge) {
    Engine::Bitmap bitmap(std::max(1, width), std::max(1, height));
    // The light sits a little above the middle. The radius reaches the top corners, so the lower
    // corners lie beyond 1 and are clamped to the edge colour.
    const float cx = bitmap.Width * 0.5f, cy = bitmap.Height * 0.45f;
    const float radius = std::sqrt(cx * cx + cy * cy);
    // The fixed seed makes the grain identical on every repaint at the same size.
    std::uint32_t seed = 0x2545F491u;
    for (int y = 0; y < bitmap.Height; ++y) {
        for (int x = 0; x < bitmap.Width; ++x) {
            seed ^= seed << 13;
            seed ^= seed >> 17;
            seed ^= seed << 5;
            // This spans -0.0125 to 0.0125, about 3 steps of 255.
            const float grain = ((seed & 0xFF) / 255.0f - 0.5f) * 0.025f;
            const float d = std::sqrt((x - cx) * (x - cx) + (y - cy) * (y - cy)) / radius;
            // The power widens the light: halfway out, 0.5 becomes about 0.33.
            const Engine::Color c = Engine::Math::Lerp(centre, edge, std::pow(Engine::Math::Clamp01(d), 1.6f));
            // One grain value goes to all three channels, so it shifts brightness rather than
            // tint.
            auto byte = [&](float v) { return static_cast<std::uint8_t>(std::lround(Engine::Math::Clamp01(v + grain) * 255.0f)); };
            bitmap.At(x, y) = Engine::Bitmap::Pack(byte(c.R), byte(c.G), byte(c.B), 255);
        }
    }
    return bitmap;
}

Engine::SpritePtr FeltPainter::MakeSprite(const Engine::Color& centre, const Engine::Color& edge, const std::string& id) {
    auto sprite = std::make_shared<Engine::Sprite>();
    sprite->Name = "background-" + id;
    sprite->Width = 1920;
    sprite->Height = 1080;
    sprite->Paint = [centre, edge](int width, int height) { return Paint(width, height, centre, edge); };
    return sprite;
}

} // namespace CorvaneLab
