/*
 * Derives a round's points and outcome from the stored deadwood and bonuses. The outcome compares
 * the two scores, and the forms without settings pass on the active ones.
 */
#include "rules/RoundScore.h"

#include <algorithm>

#include "rules/GameSettings.h"

namespace CorvaneLab {

std::int32_t RoundScore::GetPlayerScore(const GameSettings& settings) const {
    // A bonus for one side rules out points for the other, whatever the deadwood.
    if (OpponentBonus > 0 || (NoMoreCards && settings.DrawWhenMinCardsInStock)) return 0;
    // With deadwood 5 against 25 and no bonus, the player gets 20 and the opponent's -20 becomes
    // 0.
    return std::max(0, OpponentDeadwood + PlayerBonus - PlayerDeadwood);
}

std::int32_t RoundScore::GetOpponentScore(const GameSettings& settings) const {
    if (PlayerBonus > 0 || (NoMoreCards && settings.DrawWhenMinCardsInStock)) return 0;
    return std::max(0, PlayerDeadwood + OpponentBonus - OpponentDeadwood);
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
