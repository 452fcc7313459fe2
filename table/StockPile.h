#pragma once
#include "table/CardPile.h"

namespace Engine {
class Image;
class Text;
}

namespace CorvaneLab {

// The stock: a deck picture with the item of the top stock card beneath it, so a drawable card is
// always in place while the game's stock has cards.
class StockPile : public CardPile {
public:
    using CardPile::CardPile;

    Engine::Image* CardImage = nullptr;
    Engine::Text* CardCounter = nullptr;

    CardLocations CardLocation() const override { return CardLocations::Stock; }
    CardItem* Pop() override;
    void UpdateRender() override;
    void UpdateCounter();
    void SpawnCards() override;
    // The deck picture back on top of the card items.
    void RaiseDeckImage();
};

} // namespace CorvaneLab
