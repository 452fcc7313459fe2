#pragma once

namespace CorvaneLab {

// Take the upcard when, within these turns, it leaves at most this deadwood after the best discard.
struct TakeCardBringsDeadwoodRule {
    int FromTurnInclusive = 0;
    int ToTurnInclusive = 0;
    int Deadwood = 0;
    float Probability = 0.0f;

    bool operator==(const TakeCardBringsDeadwoodRule& other) const = default;
};

} // namespace CorvaneLab
