#pragma once
#include "table/CardContainer.h"

namespace Engine {
class AlphaGroup;
}

namespace CorvaneLab {

// A pile: the top card is the last item of the list.
class CardPile : public CardContainer {
public:
    using CardContainer::CardContainer;

    Engine::AlphaGroup* AlphaGroup = nullptr;
    double AnimationDuration = 0.3;

    virtual void UpdateRender() = 0;
    // Removes and returns the top item; an empty pile is a programming fault ("Card pile is empty").
    virtual CardItem* Pop();
    CardItem* Peek() const { return Cards.empty() ? nullptr : Cards.back(); }

    Engine::Tween Show();
    Engine::Tween Hide();
    bool IsShown() const;

    // Piles move a received card to the pile's place on screen.
    Engine::Tween GetMoveTween(CardItem* cardItem, int cardIndex, int totalCards, double animationDuration) override;
};

} // namespace CorvaneLab
