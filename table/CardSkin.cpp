#include "table/CardSkin.h"

#include <map>
#include <utility>

#include "preferences/CardFacePainter.h"
#include "preferences/SkinController.h"
#include "preferences/skins/CardBackPainter.h"

namespace CorvaneLab::CardSkin {

// Asked by every card item, including template copies, and by tools without skins: looked up.
Engine::SpritePtr Face(Card card) {
    if (SkinController::Exists())
        if (Engine::SpritePtr sprite = SkinController::Instance()->GetCardSprite(card)) return sprite;
    static std::map<std::pair<int, int>, Engine::SpritePtr> fallback;
    auto& sprite = fallback[{static_cast<int>(card.CardSuit), static_cast<int>(card.CardType)}];
    if (!sprite) sprite = CardFacePainter::MakeSprite(card, CardFaceStyle{}, "table");
    return sprite;
}

Engine::SpritePtr Back() {
    if (SkinController::Exists())
        if (Engine::SpritePtr sprite = SkinController::Instance()->GetCurrentCardBack()) return sprite;
    static Engine::SpritePtr fallback = CardBackPainter::MakeSprite(CardBackStyle{}, "table");
    return fallback;
}

} // namespace CorvaneLab::CardSkin
