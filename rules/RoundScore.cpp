#include "rules/RoundScore.h"

#include "rules/GameSettings.h"
#include "rules/RoundPoints.h"

namespace CorvaneLab {

std::int32_t RoundScore::GetPlayerScore(const GameSettings& settings) const {
    if (NoMoreCards && settings.DrawWhenMinCardsInStock) return 0;
    return RoundPoints::SideScore(PlayerDeadwood, PlayerBonus, OpponentDeadwood, OpponentBonus);
}

std::int32_t RoundScore::GetOpponentScore(const GameSettings& settings) const {
    if (NoMoreCards && settings.DrawWhenMinCardsInStock) return 0;
    return RoundPoints::SideScore(OpponentDeadwood, OpponentBonus, PlayerDeadwood, PlayerBonus);
}

RoundResultTypes RoundScore::GetRoundResultType(const GameSettings& settings) const {
    const std::int32_t player = GetPlayerScore(settings);
    const std::int32_t opponent = GetOpponentScore(settings);
    if (player > opponent) return RoundResultTypes::PlayerWon;
    if (player < opponent) return RoundResultTypes::PlayerLost;
    // Both scores are 0 here, as with equal deadwood and no bonus.
    return RoundResultTypes::Draw;
}

std::int32_t RoundScore::GetPlayerScore() const { return GetPlayerScore(GameSettings::Active()); }
std::int32_t RoundScore::GetOpponentScore() const { return GetOpponentScore(GameSettings::Active()); }
RoundResultTypes RoundScore::GetRoundResultType() const { return GetRoundResultType(GameSettings::Active()); }

} // namespace CorvaneLab
