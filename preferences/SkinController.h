#pragma once
#include "engine/render/Sprite.h"
#include "preferences/skins/SkinControllerData.h"
#include "rules/Card.h"
#include "ui/SingletonComponent.h"

namespace CorvaneLab {

// Hands the table the pictures of the cards, always from the skins marked as default in Data.
class SkinController : public SingletonComponent<SkinController> {
public:
    SkinController() = default;
    explicit SkinController(SkinControllerData data) : Data(std::move(data)) {}

    SkinControllerData Data;

    // The card's picture in the default face skin; null with a warning when the default skin is
    // missing or holds no picture for the card.
    Engine::SpritePtr GetCardSprite(const Card& card) const;
    // The picture of the default card back; null with a warning when no back skin is the default.
    Engine::SpritePtr GetCurrentCardBack() const;
};

} // namespace CorvaneLab
