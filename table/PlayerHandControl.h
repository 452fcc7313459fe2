#pragma once
#include <optional>
#include <utility>
#include <vector>

#include "table/HandControl.h"

namespace CorvaneLab {

// The human player's hand: its melds, each a tight group in its meld's colours, then the deadwood.
class PlayerHandControl : public HandControl {
public:
    using HandControl::HandControl;

    // Lay the hand out as one plain row (the deal and the disclosure).
    bool TreatAllCardsAsDeadwood = false;
    // Tags the re-layout after the player moved a card, so the next move completes it first.
    int ArrangeAnimationId = 35361;

    CardLocations CardLocation() const override { return CardLocations::Player; }
    CorvaneLab::Hand* Hand() const override;
    virtual float DeadwoodCardSpacing() const;
    virtual float MeldCardSpacing() const;
    virtual float GroupSpacing() const;

    Engine::Vec2 GetCardPosition(int cardIndex, int totalCards) const override;
    Engine::Sequence Arrange(CardArrangeOrder cardArrangeOrder) override;
    void SpawnCards() override;
    void ResetFade();

    // The hand's cards from left to right as they are laid out now (melds, then the deadwood).
    std::vector<Card> LayoutCards() const;
    // The player's own arrangement of the deadwood: moves a deadwood card one place left (-1) or right
    // (+1) and lays the hand out again. False (nothing moves) for a meld card or at the end of the row.
    bool MoveDeadwoodCard(Card card, int direction);
    // Puts a deadwood card where a drop at canvas x falls among the other deadwood cards; the caller
    // lays the hand out (the dropped card flies back into its new place).
    bool MoveDeadwoodCardTo(Card card, float worldX);
    // A new round starts from the rules' order.
    void ResetPlayerOrder() { _deadwoodOrder.clear(); }

protected:
    // Whether a spawned deadwood card is the one just taken from the discard pile, which may not go
    // straight back.
    virtual bool ShouldDarkenOnSpawn(const Card& card) const;

private:
    std::vector<std::pair<Card, std::optional<int>>> LayoutOrder(const CorvaneLab::Hand& hand) const;
    std::vector<Card> DeadwoodInLayout() const;
    bool PlaceDeadwood(std::vector<Card> deadwood);

    // Deadwood cards in the order the player put them; cards not listed follow in the rules' order.
    std::vector<Card> _deadwoodOrder;
};

} // namespace CorvaneLab
