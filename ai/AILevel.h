#pragma once
#include <optional>
#include <string>
#include <vector>

#include "ai/DiscardCardSameFaceValue.h"
#include "ai/DiscardCardSameSuitValue.h"
#include "ai/DiscardCardValue.h"
#include "ai/DiscardPartOfMeldValue.h"
#include "ai/SearchBudget.h"
#include "ai/TakeCardBringsDeadwoodRule.h"
#include "ai/TakeCardCheckMeldRule.h"
#include "common/JsonRecord.h"

namespace CorvaneLab {

// One strength of the computer player: the rules and weights that drive its take and discard
// decisions. In every list the first matching entry wins, so order matters.
class AILevel {
public:
    int Level = 1;
    std::string Id;
    bool IsDefault = false;
    bool Visible = true;
    std::vector<TakeCardCheckMeldRule> TakeCardCheckMeldRules;
    // Absent: the deadwood step of the take decision is skipped.
    std::optional<std::vector<TakeCardBringsDeadwoodRule>> TakeCardBringsDeadwoodRules;
    std::vector<DiscardCardValue> DiscardCardValues;
    std::vector<DiscardPartOfMeldValue> DiscardPartOfMeldValues;
    std::vector<DiscardCardSameFaceValue> DiscardCardSameFaceValues;
    std::vector<DiscardCardSameSuitValue> DiscardCardSameSuitValues;
    float DiscardInsideCardValue = 0.0f;
    // Present: the level decides by search over guesses at the unseen cards (SearchDecisionMaker), its
    // rule lists only where no search move fits; absent: by the rule lists alone.
    std::optional<SearchBudget> Search;

    // A new level holds the starting lists (every rule present, all weights 0, two deadwood rules
    // at 20 %).
    AILevel();
    AILevel(int level, std::string id);

    // The starting lists, one by one (also what a level read from JSON falls back to).
    static std::vector<TakeCardCheckMeldRule> DefaultTakeCardCheckMeldRules();
    static std::vector<TakeCardBringsDeadwoodRule> DefaultTakeCardBringsDeadwoodRules();
    static std::vector<DiscardCardValue> DefaultDiscardCardValues();
    static std::vector<DiscardPartOfMeldValue> DefaultDiscardPartOfMeldValues();
    static std::vector<DiscardCardSameFaceValue> DefaultDiscardCardSameFaceValues();
    static std::vector<DiscardCardSameSuitValue> DefaultDiscardCardSameSuitValues();

    // Asset form. A missing list logs a warning and takes the starting list; a null list is empty
    // (for TakeCardBringsDeadwoodRules: absent). Malformed entries are logged and skipped. None when
    // the object has no usable Level number.
    static std::optional<AILevel> FromJson(const Json::Value& json, const std::string& where = "AI level");
    Json::Value ToJson() const;

    bool operator==(const AILevel& other) const = default;
};

} // namespace CorvaneLab
