#include "rules/RoundPoints.h"

#include <algorithm>

#include "rules/GameSettings.h"

namespace CorvaneLab {

RoundPoints::Award RoundPoints::ForRoundEnd(const GameSettings& settings, bool bigGin, bool gin, bool undercut) {
    if (bigGin) return {RoundBonusTypes::BigGin, settings.BigGinReward, 0};
    if (gin) return {RoundBonusTypes::Gin, settings.GinReward, 0};
    if (undercut) return {RoundBonusTypes::Undercut, 0, settings.UndercutReward};
    return {};
}

std::int32_t RoundPoints::SideScore(std::int32_t deadwood, std::int32_t bonus, std::int32_t otherDeadwood,
                                    std::int32_t otherBonus) {
    if (otherBonus > 0) return 0;
    return std::max(0, otherDeadwood + bonus - deadwood);
}

std::int32_t RoundPoints::CallerNet(const GameSettings& settings, std::int32_t callerDeadwood,
                                    std::int32_t defenderDeadwood) {
    const bool gin = callerDeadwood == 0;
    const Award award = ForRoundEnd(settings, false, gin, !gin && IsUndercut(callerDeadwood, defenderDeadwood));
    return SideScore(callerDeadwood, award.CallerBonus, defenderDeadwood, award.DefenderBonus) -
           SideScore(defenderDeadwood, award.DefenderBonus, callerDeadwood, award.CallerBonus);
}

} // namespace CorvaneLab
