#pragma once
#include "ai/StreakType.h"

namespace CorvaneLab {

// After every NumberOfGames-th game of a win (or lose) streak, move the level by AILevelOffsetChange.
struct AILevelPickAutomaticRule {
    StreakType TriggerStreakType = StreakType::Win;
    int NumberOfGames = 1;
    int AILevelOffsetChange = 1;

    bool operator==(const AILevelPickAutomaticRule& other) const = default;
};

} // namespace CorvaneLab
