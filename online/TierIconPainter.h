#pragma once
#include <string>

#include "engine/render/Bitmap.h"
#include "engine/render/Sprite.h"

namespace CorvaneLab {

// Draws the badge of a tier by its icon name: a shield in the tier's metal with one star per step of
// the ladder ("bronze" 1 ... "master" 6, with a crown); an unknown name gets a plain grey shield.
class TierIconPainter {
public:
    static Engine::Bitmap Paint(const std::string& icon, int width, int height);
    // A sprite named "tier-<icon>".
    static Engine::SpritePtr MakeSprite(const std::string& icon);
};

} // namespace CorvaneLab
