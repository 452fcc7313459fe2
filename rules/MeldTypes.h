/*
 * Tells the two kinds of meld apart by fixed 32-bit values.
 */
#pragma once
#include <cstdint>

namespace CorvaneLab {

enum class MeldTypes : std::int32_t { Run = 0, Set = 1 };

} // namespace CorvaneLab
