#include "ai/AILevelSelector.h"

#include <cstdlib>

#include "common/CommonLogger.h"

namespace CorvaneLab {

const AILevel* AILevelSelector::GetLevel(int level) const {
    for (const auto& entry : _data.AILevels)
        if (entry.Level == level) return &entry;
    return nullptr;
}

std::vector<AILevel> AILevelSelector::GetVisibleLevels() const {
    std::vector<AILevel> result;
    for (const auto& entry : _data.AILevels)
        if (entry.Visible) result.push_back(entry);
    return result;
}

const AILevel* AILevelSelector::GetStartLevel(int storedLevel) const {
    if (const AILevel* stored = GetLevel(storedLevel)) return stored;
    for (const auto& entry : _data.AILevels)
        if (entry.IsDefault) return &entry;
    if (_data.AILevels.empty()) return nullptr;
    CommonLogger::LogWarn("No AI level is marked as default; using level {0}", _data.AILevels.front().Level);
    return &_data.AILevels.front();
}

std::optional<int> AILevelSelector::GetAutomaticOffset(int winStreak, int loseStreak) const {
    for (const auto& rule : _data.AILevelPickAutomaticRules) {
        const int streak = rule.TriggerStreakType == StreakType::Win ? winStreak : loseStreak;
        // Zero games would divide by zero below, and a streak of 0 would pass the remainder test
        // without a game won or lost. With NumberOfGames 3 a rule fires at 3, 6, 9 and so on.
        if (rule.NumberOfGames == 0 || streak <= 0) continue;
        if (streak % rule.NumberOfGames == 0) return rule.AILevelOffsetChange;
    }
    return std::nullopt;
}

const AILevel* AILevelSelector::GetLevelByOffset(int currentLevel, int offset) const {
    // Widened before adding, so that large numbers cannot overflow an int.
    const long long target = static_cast<long long>(currentLevel) + offset;
    const AILevel* nearest = nullptr;
    long long nearestDistance = 0;
    for (const auto& entry : _data.AILevels) {
        if (entry.Level == target) return &entry;
        const long long distance = std::llabs(entry.Level - target);
        // Strictly less keeps the earlier entry: for target 4, levels listed as 3, 5 give 3.
        if (nearest == nullptr || distance < nearestDistance) {
            nearest = &entry;
            nearestDistance = distance;
        }
    }
    return nearest;
}

} // namespace CorvaneLab
