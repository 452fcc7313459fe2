#include "table/PlayerHandControl.h"

#include "ai/GameComputer.h"
#include "engine/core/Object.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/RectTransform.h"
#include "rules/GameContext.h"
#include "table/CardItem.h"
#include "table/HandLayout.h"
#include "table/UIController.h"

namespace CorvaneLab {

namespace {
// The hand in layout order: each card with its meld index, or none for deadwood.
std::vector<std::pair<Card, std::optional<int>>> LayoutOrder(const Hand& hand) {
    std::vector<std::pair<Card, std::optional<int>>> order;
    for (std::size_t k = 0; k < hand.Melds.size(); ++k)
        for (const Card& card : hand.Melds[k].Cards) order.emplace_back(card, static_cast<int>(k));
    for (const Card& card : hand.Deadwood) order.emplace_back(card, std::nullopt);
    return order;
}
} // namespace

CorvaneLab::Hand* PlayerHandControl::Hand() const {
    const UIController* table = UIController::Instance();
    GameContext* context = table ? table->Context() : nullptr;
    if (context == nullptr || context->GameSave() == nullptr || context->GameSave()->Hands.size() < 2) return nullptr;
    return &context->PlayerHand();
}

float PlayerHandControl::DeadwoodCardSpacing() const {
    const UIController* table = UIController::Instance();
    return table ? table->Data.PlayerDeadwoodCardSpacing : -120;
}
float PlayerHandControl::MeldCardSpacing() const {
    const UIController* table = UIController::Instance();
    return table ? table->Data.PlayerMeldCardSpacing : -120;
}
float PlayerHandControl::GroupSpacing() const {
    const UIController* table = UIController::Instance();
    return table ? table->Data.PlayerGroupSpacing : -120;
}

Engine::Vec2 PlayerHandControl::GetCardPosition(int cardIndex, int totalCards) const {
    const UIController* table = UIController::Instance();
    const float w = table ? table->CardSize().X : 100;
    const float y = Position().CardPositionY;
    const CorvaneLab::Hand* hand = Hand();
    if (TreatAllCardsAsDeadwood || hand == nullptr)
        return {HandLayout::CentredRowX(cardIndex, totalCards, w, DeadwoodCardSpacing()), y};
    std::vector<int> meldSizes;
    for (const Meld& meld : hand->Melds) meldSizes.push_back(static_cast<int>(meld.Cards.size()));
    const HandSpacing spacing{DeadwoodCardSpacing(), MeldCardSpacing(), GroupSpacing()};
    return {HandLayout::PlayerCardX(meldSizes, static_cast<int>(hand->Deadwood.size()), cardIndex, totalCards, w,
                                    spacing),
            y};
}

Engine::Sequence PlayerHandControl::Arrange(CardArrangeOrder cardArrangeOrder) {
    Engine::Sequence s = Engine::Tweens::NewSequence();
    const CorvaneLab::Hand* hand = Hand();
    if (hand == nullptr) return s;
    const int n = static_cast<int>(Cards.size());
    int i = 0;
    for (const auto& [card, meldIndex] : LayoutOrder(*hand)) {
        CardItem* item = GetCard(card);
        if (item == nullptr) continue;
        if (cardArrangeOrder == CardArrangeOrder::Immediately) item->GetObject()->SetAsLastSibling();
        ReceiveCard(item, CardRevealOption::None, CardAttachMoments::Immediately, NewCardInsertPosition::ToLast, n, i,
                    s);
        const std::optional<int> meld = meldIndex;
        s.AppendCallback([item, meld, cardArrangeOrder] {
            // A card drawn from the stock may still be turning over: it joins its meld's colours as
            // soon as its face shows, not at the next arrangement.
            if (meld) item->SetComboWhenFaceUp(*meld);
            else if (item->ComboIndex) item->ResetHighlight();
            if (cardArrangeOrder == CardArrangeOrder::OnAnimationComplete) item->GetObject()->SetAsLastSibling();
        });
        ++i;
    }
    return s;
}

bool PlayerHandControl::ShouldDarkenOnSpawn(const Card& card) const {
    const UIController* table = UIController::Instance();
    const GameContext* context = table ? table->Context() : nullptr;
    const GameComputer* computer = table ? table->Computer() : nullptr;
    if (context == nullptr || computer == nullptr || !context->IsPlayersTurn()) return false;
    return computer->CanDiscard() && computer->IsJustTakenFromDiscardPile(card);
}

void PlayerHandControl::SpawnCards() {
    const CorvaneLab::Hand* hand = Hand();
    if (hand == nullptr) return;
    const auto order = LayoutOrder(*hand);
    const int n = static_cast<int>(order.size());
    int index = 0;
    for (const auto& [card, meldIndex] : order) {
        CardItem* item = SpawnCard(card, false, true);
        if (item == nullptr) continue;
        if (item->Rt) item->Rt->SetAnchoredPosition(GetCardPosition(index, n));
        item->GetObject()->SetAsLastSibling();
        if (meldIndex) item->SetCombo(*meldIndex);
        else if (ShouldDarkenOnSpawn(card)) item->Darken();
        ++index;
    }
}

void PlayerHandControl::ResetFade() {
    for (CardItem* item : Cards) item->ResetFade();
}

} // namespace CorvaneLab
