#pragma once
#include "table/HandControl.h"

namespace CorvaneLab {

// The human player's hand: its melds, each a tight group in its meld's colours, then the deadwood.
class PlayerHandControl : public HandControl {
public:
    // Lay the hand out as one plain row (the deal and the disclosure).
    bool TreatAllCardsAsDeadwood = false;

    CardLocations CardLocation() const override { return CardLocations::Player; }
    CorvaneLab::Hand* Hand() const override;
    virtual float DeadwoodCardSpacing() const;
    virtual float MeldCardSpacing() const;
    virtual float GroupSpacing() const;

    Engine::Vec2 GetCardPosition(int cardIndex, int totalCards) const override;
    Engine::Sequence Arrange(CardArrangeOrder cardArrangeOrder) override;
    void SpawnCards() override;
    void ResetFade();

protected:
    // Whether a spawned deadwood card is the one just taken from the discard pile, which may not go
    // straight back.
    virtual bool ShouldDarkenOnSpawn(const Card& card) const;
};

} // namespace CorvaneLab
