#pragma once
#include <cstdint>

namespace CorvaneLab {

// The rating prompt's record: done for good, how often it was answered or dismissed, and when last.
struct RateInfo {
    bool Completed = false;
    std::int32_t AskedTimes = 0;
    std::int32_t LastAskedAtSession = 0; // 0: never
};

} // namespace CorvaneLab
