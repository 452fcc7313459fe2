#pragma once
#include <cstdint>

#include "common/JsonRecord.h"
#include "storage/Counters.h"

namespace CorvaneLab {

// The player's counts across launches, stored as JSON under "StatisticsKey".
class Statistics {
public:
    std::int32_t BestScore = 0;      // highest total score of a finished game
    std::int32_t GamesWon = 0;       // finished games whose last round the player won
    std::int32_t GamesLost = 0;
    std::int32_t RoundsWon = 0;
    std::int32_t RoundsLost = 0;
    std::int32_t GamesStarted = 0;   // single-player and online
    std::int32_t RoundWinStreak = 0;
    std::int32_t RoundLoseStreak = 0;
    std::int32_t GameWinStreak = 0;
    std::int32_t GameLoseStreak = 0;
    std::int32_t MultiplayerGamesStarted = 0;
    std::int32_t MultiplayerGamesWon = 0;
    std::int32_t MultiplayerGamesLost = 0;

    std::int32_t GamesFinished() const { return Counters::Sum(GamesWon, GamesLost); }
    std::int32_t MultiplayerGamesFinished() const { return Counters::Sum(MultiplayerGamesWon, MultiplayerGamesLost); }

    bool operator==(const Statistics& other) const = default;
};

GIN_JSON_RECORD(Statistics, BestScore, GamesWon, GamesLost, RoundsWon, RoundsLost, GamesStarted, RoundWinStreak,
                RoundLoseStreak, GameWinStreak, GameLoseStreak, MultiplayerGamesStarted, MultiplayerGamesWon,
                MultiplayerGamesLost)

} // namespace CorvaneLab
