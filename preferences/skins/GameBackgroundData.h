#pragma once
#include <string>

#include "engine/render/Sprite.h"

namespace CorvaneLab {

// A table background picture (kept in the skin data; the game does not read it).
struct GameBackgroundData {
    std::string Id = "change-this";
    bool IsDefault = false;
    Engine::SpritePtr Sprite;
};

} // namespace CorvaneLab
