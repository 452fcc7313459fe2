#include "table/OpponentHandControl.h"

#include "engine/core/Object.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/RectTransform.h"
#include "rules/GameContext.h"
#include "table/CardItem.h"
#include "table/HandLayout.h"
#include "table/CardPool.h"
#include "table/TableContext.h"
#include "table/TableGame.h"
#include "table/UIControllerData.h"

namespace CorvaneLab {

CorvaneLab::Hand* OpponentHandControl::Hand() const {
    GameContext* context = _table.Game.Context();
    if (context == nullptr || context->GameSave() == nullptr || context->GameSave()->Hands.size() < 2) return nullptr;
    return &context->OpponentHand();
}

Engine::Vec2 OpponentHandControl::GetCardPosition(int cardIndex, int totalCards) const {
    const float w = _table.Pool.CardSize().X;
    const float spacing = _table.Data.OpponentCardSpacing;
    const PositionData& position = Position();
    return {HandLayout::CentredRowX(cardIndex, totalCards, w, spacing), position.CardPositionY * position.Multiplier};
}

Engine::Sequence OpponentHandControl::Arrange(CardArrangeOrder cardArrangeOrder) {
    Engine::Sequence s = Engine::Tweens::NewSequence();
    // The loop works on a copy, so its order and count hold even if ReceiveCard changes Cards.
    const std::vector<CardItem*> items = Cards;
    const int n = static_cast<int>(items.size());
    for (int i = 0; i < n; ++i) {
        CardItem* item = items[static_cast<std::size_t>(i)];
        // Moving each item to the end in turn makes the sibling order match the row order.
        if (cardArrangeOrder == CardArrangeOrder::Immediately) item->GetObject()->SetAsLastSibling();
        ReceiveCard(item, CardRevealOption::None, CardAttachMoments::Immediately, NewCardInsertPosition::ToLast, n, i,
                    s);
        if (cardArrangeOrder == CardArrangeOrder::OnAnimationComplete)
            s.AppendCallback([item] { item->GetObject()->SetAsLastSibling(); });
    }
    return s;
}

void OpponentHandControl::SpawnCards() {
    const CorvaneLab::Hand* hand = Hand();
    if (hand == nullptr) return;
    const bool showHand = _table.Game.PlayerSettings().ShowOpponentHand();
    const std::vector<Card> cards = hand->GetCards();
    const int n = static_cast<int>(cards.size());
    for (int i = 0; i < n; ++i) {
        CardItem* item = SpawnCard(cards[static_cast<std::size_t>(i)], !showHand, true);
        if (item && item->Rt) item->Rt->SetAnchoredPosition(GetCardPosition(i, n));
    }
}

} // namespace CorvaneLab
