#pragma once
#include <cstdint>
#include <string>

#include "storage/Counters.h"
#include "storage/IGameStorage.h"

namespace CorvaneLab {

// Counts kept in the store (sessions, prompts asked, bumps): never negative and never past the
// largest int32, like the statistics. Nothing the game writes is negative, so a negative stored count
// is refused: kept aside with a warning and read as 0.
class StoredCounter {
public:
    static std::int32_t Read(const IGameStorage& storage, const std::string& key);
    // The count after one more, stopping at the largest int32.
    static std::int32_t Next(std::int32_t count) {
        Counters::AddOne(count);
        return count;
    }
};

} // namespace CorvaneLab
