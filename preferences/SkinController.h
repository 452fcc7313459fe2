#pragma once
#include <string>

#include "common/SingletonComponent.h"
#include "engine/render/Sprite.h"
#include "preferences/skins/SkinControllerData.h"
#include "rules/Card.h"

namespace CorvaneLab {

// Hands the table the pictures of the cards, from the skins marked as default in Data unless a face
// skin was chosen (the four-colour deck).
class SkinController : public SingletonComponent<SkinController> {
public:
    SkinController() = default;
    explicit SkinController(SkinControllerData data) : Data(std::move(data)) {}

    SkinControllerData Data;

    // The id of the face skin the four-colour deck option chooses.
    static constexpr const char* FourColorFaceSkinId = "four-colour";

    // Chooses the face skin by id; an empty id, or one Data does not hold, goes back to the default.
    void SelectCardFaceSkin(const std::string& id) { _faceSkinId = id; }
    // The chosen face skin when Data holds it, else the default one; null when there is neither.
    const CardFaceSkinData* CurrentCardFaceSkin() const;

    // The card's picture in the current face skin; null with a warning when the default skin is
    // missing or holds no picture for the card.
    Engine::SpritePtr GetCardSprite(const Card& card) const;
    // The picture of the default card back; null with a warning when no back skin is the default.
    Engine::SpritePtr GetCurrentCardBack() const;

private:
    std::string _faceSkinId;
};

} // namespace CorvaneLab
