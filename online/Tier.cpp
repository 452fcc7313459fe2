/*
 * Builds a tier from its own copies of settings and save, and tests points against its range.
 */
#include "online/Tier.h"

#include <stdexcept>

namespace CorvaneLab {

namespace {
const TierData& Required(const TierData* data) {
    if (data == nullptr) throw std::invalid_argument("tierData");
    return *data;
}
const TierSave& Required(const TierSave* save) {
    if (save == nullptr) throw std::invalid_argument("tierSave");
    return *save;
}
} // namespace

// Settings are checked first, so with both null the error names "tierData".
Tier::Tier(const TierData* tierData, const TierSave* tierSave) : _data(Required(tierData)), _save(Required(tierSave)) {}

bool Tier::IsInside(std::int32_t points) const {
    return points >= _data.FromPoints && (!_data.HasUpperBorder || points <= _data.ToPoints);
}

} // namespace CorvaneLab
