#pragma once
#include "table/CardPile.h"

namespace CorvaneLab {

// The discard pile keeps only its most recent items; older discards live in the game context only.
class DiscardPile : public CardPile {
public:
    using CardPile::CardPile;

    int MaxCards = 3;

    CardLocations CardLocation() const override { return CardLocations::Discard; }
    double CardReceiveAnimationDuration() const override;
    void UpdateRender() override;
    void SpawnCards() override;
    Engine::Sequence ReceiveCard(CardItem* cardItem, CardRevealOption cardRevealOption,
                                 CardAttachMoments cardAttachMoment, NewCardInsertPosition newCardInsertPosition,
                                 std::optional<int> totalCards = std::nullopt, std::optional<int> cardIndex = std::nullopt,
                                 std::optional<Engine::Sequence> sequence = std::nullopt) override;
    void OnCardAttached(CardItem* cardItem) override;
};

} // namespace CorvaneLab
