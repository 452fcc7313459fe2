#pragma once
#include <cstdint>

namespace CorvaneLab {

// The area that the focus overlay leaves clear.
enum class FadeFocusLocation : std::int32_t {
    Piles = 0,
    HandActions = 1,
    HandNoActions = 2,
    PileActions = 3,
    DiscardPile = 4,
    StockPile = 5,
    // One pile with the action button: the upcard offer (discard pile and Pass) and, after both
    // passes, a call with the stock only.
    DiscardPileActions = 6,
    StockPileActions = 7,
};

} // namespace CorvaneLab
