/*
 * Two fixed 32-bit values telling a win from a loss.
 */
#pragma once
#include <cstdint>

namespace CorvaneLab {

enum class StreakType : std::int32_t { Win = 0, Lose = 1 };

} // namespace CorvaneLab
