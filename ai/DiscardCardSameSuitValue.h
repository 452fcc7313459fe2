#pragma once

namespace CorvaneLab {

// Keeping value by the unbroken same-suit neighbours above and below that the player took from the
// discard pile.
struct DiscardCardSameSuitValue {
    int CardsHigher = 0;
    int CardsLower = 0;
    float Value = 0.0f;

    bool operator==(const DiscardCardSameSuitValue& other) const = default;
};

} // namespace CorvaneLab
