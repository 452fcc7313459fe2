#pragma once
#include <cstdint>

#include "common/JsonRecord.h"

namespace CorvaneLab {

// The final result of a game; all zero until the game finishes.
class GameResult {
public:
    std::int32_t PlayerGameScore = 0;
    std::int32_t OpponentGameScore = 0;
    std::int32_t PlayerBoxBonus = 0;
    std::int32_t OpponentBoxBonus = 0;
    std::int32_t PlayerGameBonus = 0;
    std::int32_t OpponentGameBonus = 0;
    bool BestScore = false; // the player's total is a new best score (marked by the statistics)

    std::int32_t PlayerTotalScore() const { return PlayerGameScore + PlayerBoxBonus + PlayerGameBonus; }
    std::int32_t OpponentTotalScore() const { return OpponentGameScore + OpponentBoxBonus + OpponentGameBonus; }

    bool operator==(const GameResult& other) const = default;
};

GIN_JSON_RECORD(GameResult, PlayerGameScore, OpponentGameScore, PlayerBoxBonus, OpponentBoxBonus, PlayerGameBonus,
                OpponentGameBonus, BestScore)

} // namespace CorvaneLab
