#pragma once
#include <cstdint>
#include <string>

namespace CorvaneLab {

// Seam to online play's current tier: its winning score for a new online game and its id for the
// per-tier statistics. This base stands for a tier with the default winning score and no id.
class IOnlineTier {
public:
    virtual ~IOnlineTier() = default;
    virtual std::int32_t CurrentTierWinningScore() const { return 75; }
    virtual std::string CurrentTierId() const { return {}; }

    static IOnlineTier& None() {
        static IOnlineTier instance;
        return instance;
    }
};

} // namespace CorvaneLab
