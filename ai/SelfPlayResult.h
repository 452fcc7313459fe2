#pragma once
#include <array>

namespace CorvaneLab {

// What one whole game between two computer sides came to, by side index (0 the player's seat).
struct SelfPlayResult {
    // The side that reached the winning score; -1 when the game was cut off at the round limit.
    int Winner = -1;
    int Rounds = 0;
    std::array<int, 2> TotalScores{};
    std::array<int, 2> Knocks{};
    std::array<int, 2> Gins{};
    std::array<int, 2> BigGins{};
    std::array<int, 2> Undercuts{};
    int NoMoreCardsRounds = 0;
};

} // namespace CorvaneLab
