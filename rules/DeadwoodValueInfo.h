#pragma once
#include <cstdint>

#include "rules/Card.h"

namespace CorvaneLab {

// The least deadwood left after one discard, and the card whose discard leaves it.
struct DeadwoodValueInfo {
    std::int32_t Value = 0;
    Card CardToBeDiscarded;

    bool operator==(const DeadwoodValueInfo& other) const = default;
};

} // namespace CorvaneLab
