#include "table/StockPile.h"

#include "engine/core/Object.h"
#include "engine/ui/AlphaGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "rules/GameContext.h"
#include "table/CardSkin.h"
#include "table/TableContext.h"
#include "table/TableGame.h"
#include "table/UIControllerData.h"

namespace CorvaneLab {

// The next item is made from the last card in the game's stock, so the drawn card must have left
// that list before this call or it would be spawned again.
CardItem* StockPile::Pop() {
    CardItem* top = CardPile::Pop();
    SpawnCards();
    return top;
}

void StockPile::UpdateRender() {
    GameContext* context = _table.Game.Context();
    if (context == nullptr || context->GameSave() == nullptr || context->StockPile().empty()) {
        GetObject()->SetActive(false);
        return;
    }
    if (CardImage) CardImage->SetSprite(CardSkin::Back());
    GetObject()->SetActive(true);
    if (AlphaGroup) AlphaGroup->SetAlpha(1);
    UpdateCounter();
}

void StockPile::UpdateCounter() {
    if (CardCounter == nullptr) return;
    GameContext* context = _table.Game.Context();
    if (context == nullptr || context->GameSave() == nullptr) {
        CardCounter->GetObject()->SetActive(false);
        return;
    }
    const int count = static_cast<int>(context->StockPile().size());
    if (count > _table.Data.StartShowingCounterAt) {
        CardCounter->GetObject()->SetActive(false);
        return;
    }
    CardCounter->SetText(std::to_string(count));
    CardCounter->GetObject()->SetActive(true);
}

void StockPile::SpawnCards() {
    GameContext* context = _table.Game.Context();
    if (context == nullptr || context->GameSave() == nullptr || context->StockPile().empty()) return;
    SpawnCard(context->StockPile().back(), true, true);
    RaiseDeckImage();
}

void StockPile::RaiseDeckImage() {
    // The counter is raised second so that it stays above the picture.
    if (CardImage) CardImage->GetObject()->SetAsLastSibling();
    if (CardCounter) CardCounter->GetObject()->SetAsLastSibling();
}

} // namespace CorvaneLab
