#include "table/CardContainer.h"

#include <algorithm>

#include "common/CommonLogger.h"
#include "engine/core/Object.h"
#include "engine/platform/Random.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/RectTransform.h"
#include "table/CardItem.h"
#include "table/AnimationData.h"
#include "table/CardPool.h"
#include "table/TableContext.h"
#include "table/TableGame.h"
#include "table/TableWidgets.h"

namespace CorvaneLab {

double CardContainer::CardReceiveAnimationDuration() const {
    return _table.Animation.CardReceiveAnimationDuration;
}

// Only the list changes; the item keeps its parent and Location until a container attaches it.
void CardContainer::RemoveCard(CardItem* cardItem) {
    const auto it = std::find(Cards.begin(), Cards.end(), cardItem);
    if (it != Cards.end()) Cards.erase(it);
}

// Hands back the removed item, or null without a warning when the card is not here, unlike
// GetCard.
CardItem* CardContainer::RemoveCard(Card card) {
    for (auto it = Cards.begin(); it != Cards.end(); ++it) {
        if ((*it)->Card == card) {
            CardItem* item = *it;
            Cards.erase(it);
            return item;
        }
    }
    return nullptr;
}

bool CardContainer::Holds(const CardItem* cardItem) const {
    return std::find(Cards.begin(), Cards.end(), cardItem) != Cards.end();
}

void CardContainer::AddToCollection(CardItem* cardItem, NewCardInsertPosition position) {
    // A card already listed keeps its place, so adding it again neither duplicates nor moves it.
    if (cardItem == nullptr || Holds(cardItem)) return;
    if (position == NewCardInsertPosition::Random) {
        // Three cards leave four places to insert, from 0 before the first to 3 after the last,
        // hence size + 1.
        const int index = Engine::Random::Shared().Range(0, static_cast<int>(Cards.size()) + 1);
        Cards.insert(Cards.begin() + index, cardItem);
    } else {
        Cards.push_back(cardItem);
    }
}

void CardContainer::AttachCard(CardItem* cardItem, bool addToCollection, NewCardInsertPosition newCardInsertPosition) {
    if (cardItem == nullptr) return;
    if (addToCollection) AddToCollection(cardItem, newCardInsertPosition);
    if (cardItem->Rt) {
        cardItem->Rt->SetParent(CardsRootOrSelf(), true);
        // Set after the change of parent, so that the card takes on the scale of its new parent.
        cardItem->Rt->SetLocalScale(1.0f);
    }
    // ReceiveCard finds a card's previous container through this value, so it must change with
    // every attachment. The hook below runs last and sees both the new parent and the new
    // location.
    cardItem->Location = CardLocation();
    OnCardAttached(cardItem);
}

Engine::Sequence CardContainer::ReceiveCard(CardItem* cardItem, CardRevealOption cardRevealOption,
                                            CardAttachMoments cardAttachMoment,
                                            NewCardInsertPosition newCardInsertPosition,
                                            std::optional<int> totalCards, std::optional<int> cardIndex,
                                            std::optional<Engine::Sequence> sequence) {
    Engine::Sequence s = sequence ? *sequence : Engine::Tweens::NewSequence();
    if (cardItem == nullptr) return s;
    CardContainer* previous = _table.Widgets.GetCardContainer(cardItem->Location);
    if (previous != nullptr && previous != this && previous->CardLocation() != CardLocation())
        previous->RemoveCard(cardItem);
    AddToCollection(cardItem, newCardInsertPosition);
    if (cardAttachMoment == CardAttachMoments::Immediately) AttachCard(cardItem, false, newCardInsertPosition);
    const double d = CardReceiveAnimationDuration();
    if (cardRevealOption == CardRevealOption::AlongWithMoving) cardItem->Reveal();

    TableGame& game = _table.Game;
    s.InsertCallback(0, [cardItem, &game] {
        cardItem->GetObject()->SetActive(true);
        game.Sound().PlaySound(Sfx::CardSlide);
    });
    const int count = static_cast<int>(Cards.size());
    const int index = cardIndex.value_or(count - 1);
    const int total = totalCards.value_or(count);
    s.Insert(0, GetMoveTween(cardItem, index, total, d));
    if (cardItem->Rt) s.Insert(0, cardItem->Rt->DoLocalRotate({0, 0, 0}, d));
    if (cardAttachMoment == CardAttachMoments::HalfWay)
        s.InsertCallback(d / 2, [this, cardItem] { AttachCard(cardItem, false, NewCardInsertPosition::ToLast); });
    if (cardRevealOption == CardRevealOption::AtLast) {
        Engine::Sequence reveal = cardItem->Reveal();
        if (reveal.IsValid()) s.Append(reveal);
    }
    // One completion callback per sequence: a later receive on a shared sequence replaces this one.
    s.OnComplete([this, cardItem, cardAttachMoment] {
        if (cardAttachMoment == CardAttachMoments::OnComplete)
            AttachCard(cardItem, false, NewCardInsertPosition::ToLast);
    });
    return s;
}

void CardContainer::Clear() {
    for (auto it = Cards.rbegin(); it != Cards.rend(); ++it) _table.Pool.Give(*it);
    Cards.clear();
}

// Every card gets the origin here, so the cards lie on one another whatever their index.
Engine::Vec2 CardContainer::GetCardPosition(int /*cardInGroupIndex*/, int /*totalCards*/) const { return {0, 0}; }

Engine::Vec2 CardContainer::GetNextCardPosition() const {
    const int n = static_cast<int>(Cards.size());
    // The count serves as the index just past the last card: with three cards listed, this asks
    // for index 3.
    return GetCardPosition(n, n);
}

CardItem* CardContainer::GetCard(Card card) const {
    for (CardItem* item : Cards)
        if (item->Card == card) return item;
    CommonLogger::LogWarn("Card {0} was not found", card.ToString());
    return nullptr;
}

CardItem* CardContainer::SpawnCard(Card card, bool faceDown, bool addToCollection) {
    CardItem* item = _table.Pool.Take(card);
    if (item == nullptr) return nullptr;
    item->ConfirmationPending = false;
    item->HideGlow();
    AttachCard(item, addToCollection, NewCardInsertPosition::ToLast);
    if (item->Rt) item->Rt->SetAnchoredPosition(GetNextCardPosition());
    if (faceDown) item->SetFaceDown();
    else item->SetFaceUp();
    return item;
}

void CardContainer::MoveOverScreen() {
    if (Rect()) Rect()->SetParent(&_table.Widgets.OverScreenContainer(), true);
}

void CardContainer::MoveBackToScreen() {
    Engine::RectTransform* screen = &_table.Widgets.ReorderableControlsContainer();
    if (Rect() == nullptr) return;
    if (Rect()->ParentRect() != screen) Rect()->SetParent(screen, true);
}

Engine::RectTransform* CardContainer::Rect() const { return Engine::RectTransform::Of(GetObject()); }

// Without a separate root, cards are parented directly to the container's own rectangle.
Engine::RectTransform* CardContainer::CardsRootOrSelf() const { return CardsRoot ? CardsRoot : Rect(); }

} // namespace CorvaneLab
