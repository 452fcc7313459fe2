#pragma once
#include <optional>
#include <vector>

#include "ai/AIControllerData.h"
#include "ai/AILevel.h"

namespace CorvaneLab {

// Look-ups over the level list of the asset: by number, the visible ones, the level to start with,
// and the automatic change after streaks. Plain logic; the controller keeps the current level.
class AILevelSelector {
public:
    explicit AILevelSelector(const AIControllerData& data) : _data(data) {}

    // The first level with this number, or none.
    const AILevel* GetLevel(int level) const;
    std::vector<AILevel> GetVisibleLevels() const;

    // The level with the stored number; else the first default level; else (an asset without a
    // default, logged) the first level. None only when the list is empty.
    const AILevel* GetStartLevel(int storedLevel) const;

    // The offset of the first automatic rule that fires for these streaks, or none.
    std::optional<int> GetAutomaticOffset(int winStreak, int loseStreak) const;

    // The level with number current + offset, else the nearest one (the earlier on equal distance).
    // None when the list is empty.
    const AILevel* GetLevelByOffset(int currentLevel, int offset) const;

private:
    const AIControllerData& _data;
};

} // namespace CorvaneLab
