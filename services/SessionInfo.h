#pragma once
#include <cstdint>

namespace CorvaneLab {

// The current session: its number (counted from 1) and its foreground seconds.
struct SessionInfo {
    std::int32_t SessionNumber = 0;
    std::int32_t DurationSeconds = 0;
};

} // namespace CorvaneLab
