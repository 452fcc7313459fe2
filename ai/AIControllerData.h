#pragma once
#include <filesystem>
#include <optional>
#include <vector>

#include "ai/AILevel.h"
#include "ai/AILevelPickAutomaticRule.h"
#include "common/JsonRecord.h"

namespace CorvaneLab {

// The computer player's data asset: the levels, the hint level and the automatic level change.
class AIControllerData {
public:
    // The computer knocks as soon as a knock is legal.
    bool KnockWhenPossible = true;
    AILevel HintAILevel{1000, "Hint"};
    std::vector<AILevel> AILevels;
    std::vector<AILevelPickAutomaticRule> AILevelPickAutomaticRules{{StreakType::Win, 2, 1},
                                                                    {StreakType::Lose, 2, -1}};

    // Asset form. Missing members keep the values above (with a warning for the level lists);
    // malformed levels and levels whose number repeats an earlier one are logged and skipped.
    static AIControllerData FromJson(const Json::Value& json);
    Json::Value ToJson() const;

    // Reads the asset file; none (and a logged error) when it cannot be read or parsed.
    static std::optional<AIControllerData> LoadFromFile(const std::filesystem::path& file);
    // The shipped asset's place below the assets folder.
    static constexpr const char* AssetName = "ai_levels.json";
};

} // namespace CorvaneLab
