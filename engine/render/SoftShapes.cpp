/*
 * Makes a sprite whose Paint function computes a white rounded rectangle from each pixel's
 * distance to its outline. Nothing is painted until Paint is called with a pixel size; it works on
 * copies of the arguments, so equal sizes give equal pixels.
 */
#include "engine/render/SoftShapes.h"

#include <algorithm>
#include <cmath>

namespace Engine::SoftShapes {

SpritePtr RoundedRect(const std::string& name, float width, float height, float cornerRadius, float softness) {
    auto sprite = std::make_shared<Sprite>();
    sprite->Name = name;
    sprite->Width = width;
    sprite->Height = height;
    sprite->Paint = [width, height, cornerRadius, softness](int pw, int ph) {
        Bitmap bitmap(pw, ph);
        if (pw <= 0 || ph <= 0 || width <= 0 || height <= 0) return bitmap;
        const float sx = static_cast<float>(pw) / width;
        const float sy = static_cast<float>(ph) / height;
        const float scale = std::min(sx, sy);
        // At least one pixel of fade, which also keeps the later division by soft from being by
        // zero.
        const float soft = std::max(softness * scale, 1.0f);
        // The shape whose outline sits in the middle of the fade.
        const float halfW = static_cast<float>(pw) * 0.5f - soft * 0.5f;
        const float halfH = static_cast<float>(ph) * 0.5f - soft * 0.5f;
        const float radius = std::clamp(cornerRadius * scale, 0.0f, std::min(halfW, halfH));
        for (int y = 0; y < ph; ++y) {
            for (int x = 0; x < pw; ++x) {
                // Measured from the pixel's centre and folded, so that one quadrant serves all
                // four.
                const float px = std::fabs(static_cast<float>(x) + 0.5f - static_cast<float>(pw) * 0.5f);
                const float py = std::fabs(static_cast<float>(y) + 0.5f - static_cast<float>(ph) * 0.5f);
                const float qx = px - (halfW - radius);
                const float qy = py - (halfH - radius);
                const float outside = std::sqrt(std::max(qx, 0.0f) * std::max(qx, 0.0f) + std::max(qy, 0.0f) * std::max(qy, 0.0f));
                // Signed distance to the outline, negative inside. Across the middle of 100 pixels
                // with soft 20, halfW is 40: 30 pixels out gives -10 and full alpha, 40 gives
                // half, 50 gives none.
                const float distance = outside + std::min(std::max(qx, qy), 0.0f) - radius;
                // Smooth step from inside (-soft/2) to outside (+soft/2).
                float t = std::clamp(0.5f - distance / soft, 0.0f, 1.0f);
                t = t * t * (3.0f - 2.0f * t);
                bitmap.At(x, y) = Bitmap::Pack(255, 255, 255, static_cast<std::uint8_t>(std::lround(t * 255.0f)));
            }
        }
        return bitmap;
    };
    return sprite;
}

} // namespace Engine::SoftShapes
