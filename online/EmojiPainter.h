#pragma once
#include "engine/render/Bitmap.h"
#include "engine/render/Sprite.h"
#include "online/EmojiType.h"

namespace CorvaneLab {

// Draws the eight emojis of online play: a round yellow face with the type's eyes and mouth, painted at
// whatever size it is shown.
class EmojiPainter {
public:
    static Engine::Bitmap Paint(EmojiType type, int width, int height);
    // A sprite named "emoji-<type>".
    static Engine::SpritePtr MakeSprite(EmojiType type);
};

} // namespace CorvaneLab
