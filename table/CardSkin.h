#pragma once
#include "engine/render/Sprite.h"
#include "rules/Card.h"

namespace CorvaneLab {

// Card pictures of the current skin, or plain painted ones without a skin controller (tests, tools).
namespace CardSkin {
Engine::SpritePtr Face(Card card);
Engine::SpritePtr Back();
} // namespace CardSkin

} // namespace CorvaneLab
