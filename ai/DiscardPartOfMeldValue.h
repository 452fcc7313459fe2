#pragma once
#include "rules/MeldTypes.h"

namespace CorvaneLab {

// Keeping value of a card that belongs to a meld (or a partial meld) of this type and size.
struct DiscardPartOfMeldValue {
    MeldTypes MeldType = MeldTypes::Run;
    int CardCount = 0;
    float Value = 0.0f;

    bool operator==(const DiscardPartOfMeldValue& other) const = default;
};

} // namespace CorvaneLab
