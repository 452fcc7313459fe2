#pragma once
#include <cstdint>

#include "common/JsonRecord.h"
#include "storage/Counters.h"

namespace CorvaneLab {

// The online games of one tier, stored as JSON under "TierStatistics-" and the tier's id.
class TierStatistics {
public:
    std::int32_t GamesStarted = 0;
    std::int32_t GamesWon = 0;
    std::int32_t GamesLost = 0;

    std::int32_t GamesFinished() const { return Counters::Sum(GamesWon, GamesLost); }

    bool operator==(const TierStatistics& other) const = default;
};

GIN_JSON_RECORD(TierStatistics, GamesStarted, GamesWon, GamesLost)

} // namespace CorvaneLab
