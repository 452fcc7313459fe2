/*
 * Keeps the top card at the back of Cards and fades the pile in and out; moves aim at the pile's
 * own place, so the card index and total are ignored.
 */
#include "table/CardPile.h"

#include <stdexcept>

#include "engine/core/Object.h"
#include "engine/ui/AlphaGroup.h"
#include "engine/ui/RectTransform.h"
#include "table/CardItem.h"

namespace CorvaneLab {

CardItem* CardPile::Pop() {
    if (Cards.empty()) throw std::logic_error("Card pile is empty");
    CardItem* top = Cards.back();
    Cards.pop_back();
    return top;
}

bool CardPile::IsShown() const { return GetObject()->ActiveSelf(); }

Engine::Tween CardPile::Show() {
    // Activated first, then made transparent, so that the fade starts from nothing.
    GetObject()->SetActive(true);
    if (AlphaGroup == nullptr) return {};
    AlphaGroup->SetAlpha(0);
    return AlphaGroup->DoFade(1, AnimationDuration);
}

Engine::Tween CardPile::Hide() {
    if (AlphaGroup == nullptr) {
        GetObject()->SetActive(false);
        return {};
    }
    Engine::Object* self = GetObject();
    // The object stays active until the fade ends, so IsShown is still true meanwhile.
    return AlphaGroup->DoFade(0, AnimationDuration).OnComplete([self] { self->SetActive(false); });
}

Engine::Tween CardPile::GetMoveTween(CardItem* cardItem, int /*cardIndex*/, int /*totalCards*/, double animationDuration) {
    if (cardItem == nullptr || cardItem->Rt == nullptr) return {};
    Engine::RectTransform* root = CardsRootOrSelf();
    const Engine::Vec2 target = root ? root->Position() : Engine::Vec2{};
    return cardItem->Rt->DoMove(target, animationDuration);
}

} // namespace CorvaneLab
