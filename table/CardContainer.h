#pragma once
#include <optional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"
#include "rules/Card.h"
#include "table/CardReceiveOptions.h"

namespace Engine {
class RectTransform;
}

namespace CorvaneLab {

struct TableContext;

class CardItem;

// A place on the table that holds card items in order (a pile or a hand). It mirrors the game
// context; the states keep the two in step.
class CardContainer : public Engine::Component {
public:
    explicit CardContainer(const TableContext& table) : _table(table) {}

    // Where items are parented; the container itself when not set.
    Engine::RectTransform* CardsRoot = nullptr;
    std::vector<CardItem*> Cards;

    virtual CardLocations CardLocation() const = 0;
    virtual double CardReceiveAnimationDuration() const;
    virtual void RemoveCard(CardItem* cardItem);
    virtual CardItem* RemoveCard(Card card);
    virtual void AttachCard(CardItem* cardItem, bool addToCollection, NewCardInsertPosition newCardInsertPosition);
    virtual void SpawnCards() = 0;
    // Builds the move of a card from wherever it is into this container. Every value is computed now;
    // the callbacks run when the returned sequence reaches them.
    virtual Engine::Sequence ReceiveCard(CardItem* cardItem, CardRevealOption cardRevealOption,
                                         CardAttachMoments cardAttachMoment,
                                         NewCardInsertPosition newCardInsertPosition,
                                         std::optional<int> totalCards = std::nullopt,
                                         std::optional<int> cardIndex = std::nullopt,
                                         std::optional<Engine::Sequence> sequence = std::nullopt);
    virtual void Clear();
    virtual void OnCardAttached(CardItem* /*cardItem*/) {}
    virtual Engine::Tween GetMoveTween(CardItem* cardItem, int cardIndex, int totalCards, double animationDuration) = 0;
    virtual Engine::Vec2 GetCardPosition(int cardInGroupIndex, int totalCards) const;

    Engine::Vec2 GetNextCardPosition() const;
    // The first item showing the card, or null after the warning "Card {0} was not found".
    CardItem* GetCard(Card card) const;
    bool Holds(const CardItem* cardItem) const;
    CardItem* SpawnCard(Card card, bool faceDown, bool addToCollection);
    // Above the focus overlay and back.
    void MoveOverScreen();
    void MoveBackToScreen();

    Engine::RectTransform* Rect() const;
    Engine::RectTransform* CardsRootOrSelf() const;

protected:
    void AddToCollection(CardItem* cardItem, NewCardInsertPosition position);
    const TableContext& _table;
};

} // namespace CorvaneLab
