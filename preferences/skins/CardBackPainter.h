#pragma once
#include <cstddef>
#include <string>

#include "engine/render/Bitmap.h"
#include "engine/render/Sprite.h"
#include "preferences/skins/CardBackStyle.h"

namespace CorvaneLab {

// Paints the card back: a light margin round a deep field with a fine diagonal lattice, a gold
// frame and a central medallion with the four suits. Vector-drawn at the requested size.
class CardBackPainter {
public:
    static Engine::Bitmap Paint(int width, int height, const CardBackStyle& style = {});
    static Engine::SpritePtr MakeSprite(const CardBackStyle& style, const std::string& skinId);
};

} // namespace CorvaneLab
