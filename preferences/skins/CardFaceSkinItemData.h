#pragma once
#include "engine/render/Sprite.h"
#include "rules/Card.h"

namespace CorvaneLab {

// The picture of one card within a face skin.
struct CardFaceSkinItemData {
    CorvaneLab::CardSuit CardSuit = CorvaneLab::CardSuit::None;
    CorvaneLab::CardType CardType = static_cast<CorvaneLab::CardType>(0);
    Engine::SpritePtr Image;
};

} // namespace CorvaneLab
