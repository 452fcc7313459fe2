#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "online/MultiplayerRecords.h"
#include "online/MultiplayerSettings.h"

namespace CorvaneLab {

// A league tier at run time: its settings with its generated leaderboard.
class Tier {
public:
    // Both parts are required: a null one throws std::invalid_argument naming "tierData" or "tierSave".
    Tier(const TierData* tierData, const TierSave* tierSave);

    const std::string& Id() const { return _data.Id; }
    std::int32_t Index() const { return _data.Index; }
    std::int32_t WinningScore() const { return _data.WinningScore; }
    const std::string& Icon() const { return _data.Icon; }
    const std::string& Term() const { return _data.Term; }
    bool CanBeDemoted() const { return _data.CanBeDemoted; }
    const std::vector<MultiplayerAILevelData>& FakeOpponentAILevels() const { return _data.FakeOpponentAILevels; }
    std::int32_t UnlocksAt() const { return _data.FromPoints; }
    const std::vector<LeaderboardEntry>& Players() const { return _save.LeaderboardEntries; }
    const TierData& Data() const { return _data; }
    const TierSave& Save() const { return _save; }

    // Points from FromPoints up to ToPoints (both included; no upper end without an upper border).
    bool IsInside(std::int32_t points) const;
    std::int32_t GetReward(bool win) const { return win ? _data.PointsPerWin : _data.PointsPerLose; }

private:
    TierData _data;
    TierSave _save;
};

} // namespace CorvaneLab
