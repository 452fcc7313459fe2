#pragma once
#include <cstdint>

#include "common/JsonRecord.h"
#include "rules/RoundBonusTypes.h"
#include "rules/RoundResultTypes.h"

namespace CorvaneLab {

class GameSettings;

// One round's deadwood and bonuses; created empty when the round starts, filled when it is completed.
// The points are always computed from these, never stored.
class RoundScore {
public:
    std::int32_t PlayerDeadwood = 0;
    std::int32_t OpponentDeadwood = 0;
    RoundBonusTypes BonusType = RoundBonusTypes::None;
    std::int32_t PlayerBonus = 0;
    std::int32_t OpponentBonus = 0;
    bool NoMoreCards = false;

    // Only the winner of a round scores; the loser's score is 0, never negative. The forms without
    // settings read GameSettings::Active().
    std::int32_t GetPlayerScore() const;
    std::int32_t GetOpponentScore() const;
    RoundResultTypes GetRoundResultType() const;
    std::int32_t GetPlayerScore(const GameSettings& settings) const;
    std::int32_t GetOpponentScore(const GameSettings& settings) const;
    RoundResultTypes GetRoundResultType(const GameSettings& settings) const;

    bool operator==(const RoundScore& other) const = default;
};

GIN_JSON_RECORD(RoundScore, PlayerDeadwood, OpponentDeadwood, BonusType, PlayerBonus, OpponentBonus, NoMoreCards)

} // namespace CorvaneLab
