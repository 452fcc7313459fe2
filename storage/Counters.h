#pragma once
#include <cstdint>
#include <limits>

namespace CorvaneLab::Counters {

// Counts stop at the largest int32 instead of wrapping: a stored record stays readable everywhere
// and a player who reached the top keeps it.
constexpr std::int32_t Max = std::numeric_limits<std::int32_t>::max();

inline void AddOne(std::int32_t& counter) {
    if (counter < Max) ++counter;
}

inline std::int32_t Sum(std::int32_t a, std::int32_t b) {
    const std::int64_t sum = static_cast<std::int64_t>(a) + b;
    return sum > Max ? Max : sum < -Max - 1 ? -Max - 1 : static_cast<std::int32_t>(sum);
}

} // namespace CorvaneLab::Counters
