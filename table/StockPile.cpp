/*
 * Keeps the stock's picture, counter and top card item in step with the game's stock. Redraws hide
 * the whole pile when there is no game or no stock left, and each draw puts the next card's item
 * under the picture.
 */
#include "table/StockPile.h"

#include "engine/core/Object.h"
#include "engine/ui/AlphaGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "rules/GameContext.h"
#include "table/UIController.h"

namespace CorvaneLab {

// The next item is made from the last card in the game's stock, so the drawn card must have left
// that list before this call or it would be spawned again.
CardItem* StockPile::Pop() {
    CardItem* top = CardPile::Pop();
    SpawnCards();
    return top;
}

void StockPile::UpdateRender() {
    UIController* table = UIController::Instance();
    GameContext* context = table ? table->Context() : nullptr;
    if (context == nullptr || context->GameSave() == nullptr || context->StockPile().empty()) {
        GetObject()->SetActive(false);
        return;
    }
    if (CardImage) CardImage->SetSprite(UIController::SkinBack());
    GetObject()->SetActive(true);
    if (AlphaGroup) AlphaGroup->SetAlpha(1);
    UpdateCounter();
}

void StockPile::UpdateCounter() {
    if (CardCounter == nullptr) return;
    UIController* table = UIController::Instance();
    GameContext* context = table ? table->Context() : nullptr;
    if (context == nullptr || context->GameSave() == nullptr) {
        CardCounter->GetObject()->SetActive(false);
        return;
    }
    const int count = static_cast<int>(context->StockPile().size());
    // With a threshold of 10, the counter stays hidden at 11 cards and appears at 10.
    if (count > table->Data.StartShowingCounterAt) {
        CardCounter->GetObject()->SetActive(false);
        return;
    }
    CardCounter->SetText(std::to_string(count));
    CardCounter->GetObject()->SetActive(true);
}

void StockPile::SpawnCards() {
    UIController* table = UIController::Instance();
    GameContext* context = table ? table->Context() : nullptr;
    if (context == nullptr || context->GameSave() == nullptr || context->StockPile().empty()) return;
    SpawnCard(context->StockPile().back(), true, true);
    // Must follow the spawn, or the new item would cover the picture.
    RaiseDeckImage();
}

void StockPile::RaiseDeckImage() {
    // The counter is raised second so that it stays above the picture.
    if (CardImage) CardImage->GetObject()->SetAsLastSibling();
    if (CardCounter) CardCounter->GetObject()->SetAsLastSibling();
}

} // namespace CorvaneLab
