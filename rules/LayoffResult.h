#pragma once
#include <vector>

#include "rules/Card.h"

namespace CorvaneLab {

// What the layoff step did with the defender's deadwood.
class LayoffResult {
public:
    bool Success = false;         // at least one card was laid off
    bool Undercut = false;        // after layoffs the defender's deadwood is lower than the knocker's
    std::vector<Card> MovedCards; // the cards laid off, in order
};

} // namespace CorvaneLab
