#pragma once
#include <string>

#include "engine/render/Sprite.h"

namespace CorvaneLab {

// A card-back skin: the picture of the back.
struct CardBackSkinData {
    std::string Id = "change-this";
    bool IsDefault = false;
    Engine::SpritePtr Image;
};

} // namespace CorvaneLab
