#pragma once
#include "rules/Card.h"

namespace CorvaneLab {

// Keeping value of a rank: the card with the lowest summed value is discarded.
struct DiscardCardValue {
    CorvaneLab::CardType CardType = CorvaneLab::CardType::Ace;
    float Value = 0.0f;

    bool operator==(const DiscardCardValue& other) const = default;
};

} // namespace CorvaneLab
