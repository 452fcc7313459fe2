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
};

} // namespace CorvaneLab
