#pragma once
#include <optional>
#include <string>

#include "common/JsonRecord.h"

namespace CorvaneLab {

// How much a searching level may look ahead at one decision: the guesses at the unseen cards it
// samples, and how many turns of each side a possible knock is played against waiting. The bounds
// keep the slowest decision within the table's think pause.
struct SearchBudget {
    int Samples = 24;
    int RolloutDepth = 1;

    static constexpr int MaxSamples = 256;
    static constexpr int MaxRolloutDepth = 8;

    // Asset form {"Samples":..,"RolloutDepth":..}. None, with one warning naming `levelName`, when a
    // member is missing, not a whole number, zero, negative or beyond its bound.
    static std::optional<SearchBudget> FromJson(const Json::Value& json, const std::string& levelName);
    Json::Value ToJson() const;

    bool operator==(const SearchBudget& other) const = default;
};

} // namespace CorvaneLab
