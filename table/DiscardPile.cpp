#include "table/DiscardPile.h"

#include <algorithm>

#include "engine/core/Object.h"
#include "engine/ui/AlphaGroup.h"
#include "rules/GameContext.h"
#include "table/CardItem.h"
#include "table/AnimationData.h"
#include "table/CardPool.h"
#include "table/TableContext.h"
#include "table/TableGame.h"

namespace CorvaneLab {

double DiscardPile::CardReceiveAnimationDuration() const {
    return _table.Animation.DiscardAnimationDuration;
}

void DiscardPile::UpdateRender() {
    GetObject()->SetActive(true);
    if (AlphaGroup) AlphaGroup->SetAlpha(1);
}

void DiscardPile::SpawnCards() {
    GameContext* context = _table.Game.Context();
    if (context == nullptr || context->GameSave() == nullptr) return;
    const std::vector<Card>& pile = context->DiscardPile();
    const std::size_t first = pile.size() > static_cast<std::size_t>(std::max(MaxCards, 0))
                                  ? pile.size() - static_cast<std::size_t>(std::max(MaxCards, 0))
                                  : 0;
    for (std::size_t i = first; i < pile.size(); ++i) SpawnCard(pile[i], false, true);
}

Engine::Sequence DiscardPile::ReceiveCard(CardItem* cardItem, CardRevealOption cardRevealOption,
                                          CardAttachMoments cardAttachMoment,
                                          NewCardInsertPosition newCardInsertPosition, std::optional<int> totalCards,
                                          std::optional<int> cardIndex, std::optional<Engine::Sequence> sequence) {
    // While the card travels it is drawn with the container it leaves, above this pile.
    GetObject()->SetAsFirstSibling();
    return CardContainer::ReceiveCard(cardItem, cardRevealOption, cardAttachMoment, newCardInsertPosition, totalCards,
                                      cardIndex, sequence);
}

void DiscardPile::OnCardAttached(CardItem* /*cardItem*/) {
    GetObject()->SetAsLastSibling();
    while (static_cast<int>(Cards.size()) > std::max(MaxCards, 0)) {
        CardItem* oldest = Cards.front();
        Cards.erase(Cards.begin());
        _table.Pool.Give(oldest);
    }
}

} // namespace CorvaneLab
