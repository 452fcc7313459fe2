#pragma once
#include <cstddef>
#include <string>

#include "engine/core/Math.h"
#include "engine/render/Bitmap.h"
#include "engine/render/Sprite.h"

namespace CorvaneLab {

// A table-felt background: a soft radial light over the cloth colour with a fine, fixed grain.
class FeltPainter {
public:
    static Engine::Bitmap Paint(int width, int height, const Engine::Color& centre, const Engine::Color& edge);
    static Engine::SpritePtr MakeSprite(const Engine::Color& centre, const Engine::Color& edge, const std::string& id);
};

} // namespace CorvaneLab
