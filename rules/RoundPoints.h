#pragma once
#include <cstdint>

#include "rules/RoundBonusTypes.h"

namespace CorvaneLab {

class GameSettings;

// How a round is scored: the one rule that the rules engine, the computer player's search and the
// tools (through the rules engine) share, so a change of the scoring lives here alone.
class RoundPoints {
public:
    // The bonus a round's end gives: big gin and gin to the caller, an undercut to the defender.
    struct Award {
        RoundBonusTypes BonusType = RoundBonusTypes::None;
        std::int32_t CallerBonus = 0;
        std::int32_t DefenderBonus = 0;
    };
    static Award ForRoundEnd(const GameSettings& settings, bool bigGin, bool gin, bool undercut);

    // The defender holds less deadwood than the caller (after its layoffs).
    static bool IsUndercut(std::int32_t callerDeadwood, std::int32_t defenderDeadwood) {
        return defenderDeadwood < callerDeadwood;
    }

    // What one side scores: nothing when the other side has a bonus; otherwise the other side's
    // deadwood and its own bonus less its own deadwood, never below 0 (only the winner scores).
    static std::int32_t SideScore(std::int32_t deadwood, std::int32_t bonus, std::int32_t otherDeadwood,
                                  std::int32_t otherBonus);

    // The caller's score less the defender's for a call with these deadwoods (the defender's after its
    // layoffs, none after a gin): no deadwood is a gin, an undercut gives the defender its reward.
    static std::int32_t CallerNet(const GameSettings& settings, std::int32_t callerDeadwood,
                                  std::int32_t defenderDeadwood);
};

} // namespace CorvaneLab
