#include "ai/SearchBudget.h"

#include "common/CommonLogger.h"

namespace CorvaneLab {

namespace {

// A whole number in [1, max]; none for anything else (floats, texts, out of range).
std::optional<int> ReadCount(const Json::Value& json, const char* key, int max) {
    auto it = json.find(key);
    if (it == json.end() || !it->is_number_integer()) return std::nullopt;
    // Read as a wide integer so the range check comes before narrowing: 4294967297 is refused
    // instead of possibly turning into 1.
    const long long value = it->get<long long>();
    if (value < 1 || value > max) return std::nullopt;
    return static_cast<int>(value);
}

} // namespace

std::optional<SearchBudget> SearchBudget::FromJson(const Json::Value& json, const std::string& levelName) {
    SearchBudget budget;
    // Both stay empty when the JSON is not an object, which leads to the same refusal as a bad
    // member.
    std::optional<int> samples, depth;
    if (json.is_object()) {
        samples = ReadCount(json, "Samples", MaxSamples);
        depth = ReadCount(json, "RolloutDepth", MaxRolloutDepth);
    }
    // One bad member refuses the whole budget: Samples 300 with RolloutDepth 2 gives none, with no
    // clamping or defaults.
    if (!samples || !depth) {
        CommonLogger::LogWarn("{0}: the search budget must hold Samples 1-{1} and RolloutDepth 1-{2}; it is refused "
                              "and the level plays by the rule lists of the strongest level below it",
                              levelName, MaxSamples, MaxRolloutDepth);
        return std::nullopt;
    }
    budget.Samples = *samples;
    budget.RolloutDepth = *depth;
    return budget;
}

Json::Value SearchBudget::ToJson() const {
    Json::Value json = Json::Value::object();
    json["Samples"] = Samples;
    json["RolloutDepth"] = RolloutDepth;
    return json;
}

} // namespace CorvaneLab
