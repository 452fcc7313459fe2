#include "table/PlayerHandControl.h"

#include "engine/core/Object.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/RectTransform.h"
#include "rules/GameComputer.h"
#include "rules/GameContext.h"
#include "table/CardItem.h"
#include "table/HandLayout.h"
#include "table/CardPool.h"
#include "table/TableContext.h"
#include "table/TableGame.h"
#include "table/UIControllerData.h"

#include <algorithm>

namespace CorvaneLab {


// The hand in layout order: each card with its meld index, or none for deadwood.
std::vector<std::pair<Card, std::optional<int>>> PlayerHandControl::LayoutOrder(const CorvaneLab::Hand& hand) const {
    std::vector<std::pair<Card, std::optional<int>>> order;
    // Melds keep the order they have in the hand, and GetCardPosition collects its meld sizes in
    // that same order. The two must agree, or a card would be given another card's slot.
    for (std::size_t k = 0; k < hand.Melds.size(); ++k)
        for (const Card& card : hand.Melds[k].Cards) order.emplace_back(card, static_cast<int>(k));
    std::vector<Card> deadwood = hand.Deadwood;
    if (!_deadwoodOrder.empty()) {
        // A card missing from the player's order gets the list's size as its place, so it sorts
        // behind the listed ones, and the stable sort keeps such cards in the hand's order. With
        // the order A, B and the deadwood C, B, A the places are 2, 1, 0, giving A, B, C. Listed
        // cards that have left the deadwood have no effect.
        const auto place = [this](const Card& card) {
            return std::find(_deadwoodOrder.begin(), _deadwoodOrder.end(), card) - _deadwoodOrder.begin();
        };
        std::stable_sort(deadwood.begin(), deadwood.end(),
                         [&place](const Card& a, const Card& b) { return place(a) < place(b); });
    }
    for (const Card& card : deadwood) order.emplace_back(card, std::nullopt);
    return order;
}

// In plain-row mode, or without a hand, the order comes from the card items themselves, and empty
// items are left out.
std::vector<Card> PlayerHandControl::LayoutCards() const {
    std::vector<Card> cards;
    if (const CorvaneLab::Hand* hand = Hand(); hand != nullptr && !TreatAllCardsAsDeadwood)
        for (const auto& entry : LayoutOrder(*hand)) cards.push_back(entry.first);
    else
        for (const CardItem* item : Cards)
            if (item && item->Card) cards.push_back(*item->Card);
    return cards;
}

// Returns an empty list in plain-row mode or without a hand, so both move methods then fail to
// find their card and return false.
std::vector<Card> PlayerHandControl::DeadwoodInLayout() const {
    std::vector<Card> deadwood;
    if (const CorvaneLab::Hand* hand = Hand(); hand != nullptr && !TreatAllCardsAsDeadwood)
        for (const auto& [card, meld] : LayoutOrder(*hand))
            if (!meld) deadwood.push_back(card);
    return deadwood;
}

bool PlayerHandControl::PlaceDeadwood(std::vector<Card> deadwood) {
    _deadwoodOrder = std::move(deadwood);
    // The earlier re-layout must be completed before Arrange makes the new one: both carry the
    // same id, so completing afterwards would finish the new sequence too.
    Engine::Tweens::CompleteById(ArrangeAnimationId);
    Arrange(CardArrangeOrder::Immediately).SetId(ArrangeAnimationId);
    return true;
}

bool PlayerHandControl::MoveDeadwoodCard(Card card, int direction) {
    std::vector<Card> deadwood = DeadwoodInLayout();
    const auto it = std::find(deadwood.begin(), deadwood.end(), card);
    if (it == deadwood.end() || direction == 0) return false;
    // Signed, so that a step left from the first card gives -1 and is caught by the range check
    // instead of wrapping round.
    const long index = it - deadwood.begin();
    // Just the sign of the direction counts: 5 moves the card one place right, the same as 1.
    const long target = index + (direction > 0 ? 1 : -1);
    if (target < 0 || target >= static_cast<long>(deadwood.size())) return false;
    std::swap(deadwood[index], deadwood[target]);
    return PlaceDeadwood(std::move(deadwood));
}

bool PlayerHandControl::MoveDeadwoodCardTo(Card card, float worldX) {
    std::vector<Card> deadwood = DeadwoodInLayout();
    const auto it = std::find(deadwood.begin(), deadwood.end(), card);
    if (it == deadwood.end()) return false;
    // The dragged card is taken out first, so its own position under the pointer is not compared.
    // With A, B, C, B's centre at 100 and C's at 200, dropping A at 150 stops at C with index 1
    // and gives B, A, C.
    deadwood.erase(it);
    // The drop goes before the first other card whose centre lies right of it.
    std::size_t index = 0;
    while (index < deadwood.size()) {
        const CardItem* item = GetCard(deadwood[index]);
        // A card without an item or a transform is passed over as if it lay to the left. The
        // comparison is strict, so a drop exactly on a centre goes after that card.
        if (item && item->Rt && item->Rt->Position().X > worldX) break;
        ++index;
    }
    deadwood.insert(deadwood.begin() + static_cast<long>(index), card);
    // Stored without a new layout, unlike PlaceDeadwood. The result is true even when the card
    // lands back in its old place.
    _deadwoodOrder = std::move(deadwood);
    return true;
}

CorvaneLab::Hand* PlayerHandControl::Hand() const {
    GameContext* context = _table.Game.Context();
    if (context == nullptr || context->GameSave() == nullptr || context->GameSave()->Hands.size() < 2) return nullptr;
    return &context->PlayerHand();
}

float PlayerHandControl::DeadwoodCardSpacing() const {
    return _table.Data.PlayerDeadwoodCardSpacing;
}
float PlayerHandControl::MeldCardSpacing() const {
    return _table.Data.PlayerMeldCardSpacing;
}
float PlayerHandControl::GroupSpacing() const {
    return _table.Data.PlayerGroupSpacing;
}

Engine::Vec2 PlayerHandControl::GetCardPosition(int cardIndex, int totalCards) const {
    const float w = _table.Pool.CardSize().X;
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

// Adds the moves of the cards to one sequence and returns it to the caller; without a hand the
// sequence is empty.
Engine::Sequence PlayerHandControl::Arrange(CardArrangeOrder cardArrangeOrder) {
    Engine::Sequence s = Engine::Tweens::NewSequence();
    const CorvaneLab::Hand* hand = Hand();
    if (hand == nullptr) return s;
    const int n = static_cast<int>(Cards.size());
    int i = 0;
    for (const auto& [card, meldIndex] : LayoutOrder(*hand)) {
        CardItem* item = GetCard(card);
        // A card in the hand that has no item on the table is skipped without using up a slot, so
        // the cards that are there take consecutive slots.
        if (item == nullptr) continue;
        // Making each card the last sibling from left to right leaves the sibling order equal to
        // the layout order. For OnAnimationComplete the same step waits for the callback below.
        if (cardArrangeOrder == CardArrangeOrder::Immediately) item->GetObject()->SetAsLastSibling();
        ReceiveCard(item, CardRevealOption::None, CardAttachMoments::Immediately, NewCardInsertPosition::ToLast, n, i,
                    s);
        const std::optional<int> meld = meldIndex;
        // Everything is captured by value, because the callback can run after this method and its
        // layout list are gone.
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
    const GameContext* context = _table.Game.Context();
    const GameComputer* computer = _table.Game.Computer();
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
        // The position uses the full count from the start, so the first card already goes to its
        // final place although the others are not spawned yet.
        if (item->Rt) item->Rt->SetAnchoredPosition(GetCardPosition(index, n));
        item->GetObject()->SetAsLastSibling();
        // Meld colours come first: a card that belongs to a meld is not darkened, even if it was
        // just taken from the discard pile.
        if (meldIndex) item->SetCombo(*meldIndex);
        else if (ShouldDarkenOnSpawn(card)) item->Darken();
        ++index;
    }
}

void PlayerHandControl::ResetFade() {
    for (CardItem* item : Cards) item->ResetFade();
}

} // namespace CorvaneLab
