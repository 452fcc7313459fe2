#pragma once
#include "rules/MeldTypes.h"

namespace CorvaneLab {

// Take the upcard when it completes a meld of this type and size, with this chance in percent.
struct TakeCardCheckMeldRule {
    MeldTypes MeldType = MeldTypes::Run;
    int CardCount = 0;
    float Probability = 0.0f;

    bool operator==(const TakeCardCheckMeldRule& other) const = default;
};

} // namespace CorvaneLab
