#pragma once

namespace CorvaneLab {

// Keeping value by how many cards of the same rank the other side is known to have taken.
struct DiscardCardSameFaceValue {
    int NumberOfCards = 0;
    float Value = 0.0f;

    bool operator==(const DiscardCardSameFaceValue& other) const = default;
};

} // namespace CorvaneLab
