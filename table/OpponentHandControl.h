#pragma once
#include "table/HandControl.h"

namespace Engine {
class RectTransform;
}

namespace CorvaneLab {

// The computer's hand: a plain row of backs.
class OpponentHandControl : public HandControl {
public:
    using HandControl::HandControl;

    Engine::RectTransform* Rt = nullptr;

    CardLocations CardLocation() const override { return CardLocations::Opponent; }
    CorvaneLab::Hand* Hand() const override;
    Engine::Vec2 GetCardPosition(int cardIndex, int totalCards) const override;
    Engine::Sequence Arrange(CardArrangeOrder cardArrangeOrder) override;
    void SpawnCards() override;
};

} // namespace CorvaneLab
