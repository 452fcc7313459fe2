#include "ai/AIControllerData.h"

#include <fstream>
#include <set>
#include <sstream>
#include <string>

#include "common/CommonLogger.h"

namespace CorvaneLab {

namespace {

std::optional<AILevelPickAutomaticRule> ReadPickRule(const Json::Value& json) {
    if (!json.is_object()) return std::nullopt;
    AILevelPickAutomaticRule rule;
    // A missing member keeps the rule's default, while a member of the wrong type rejects the
    // whole rule.
    if (auto it = json.find("TriggerStreakType"); it != json.end()) {
        // The number form is cast straight to the enum, so renumbering StreakType would change
        // what existing assets mean. The range is tested as long long because a value such as
        // 4294967296 could narrow to 0 as an int and pass.
        if (it->is_string() && it->get<std::string>() == "Win") rule.TriggerStreakType = StreakType::Win;
        else if (it->is_string() && it->get<std::string>() == "Lose") rule.TriggerStreakType = StreakType::Lose;
        else if (it->is_number_integer() && (it->get<long long>() == 0 || it->get<long long>() == 1))
            rule.TriggerStreakType = static_cast<StreakType>(it->get<int>());
        else return std::nullopt;
    }
    if (auto it = json.find("NumberOfGames"); it != json.end()) {
        if (!it->is_number_integer()) return std::nullopt;
        rule.NumberOfGames = it->get<int>();
    }
    if (auto it = json.find("AILevelOffsetChange"); it != json.end()) {
        if (!it->is_number_integer()) return std::nullopt;
        rule.AILevelOffsetChange = it->get<int>();
    }
    return rule;
}

} // namespace

AIControllerData AIControllerData::FromJson(const Json::Value& json) {
    AIControllerData data;
    if (!json.is_object()) {
        CommonLogger::LogWarn("AI controller data is not an object; using the defaults");
        return data;
    }
    if (auto it = json.find("KnockWhenPossible"); it != json.end()) {
        if (it->is_boolean()) data.KnockWhenPossible = it->get<bool>();
        else CommonLogger::LogWarn("AI controller data: KnockWhenPossible is not a flag and is ignored");
    }
    if (auto it = json.find("HintAILevel"); it != json.end()) {
        // A malformed hint level leaves the built-in one in place.
        if (auto level = AILevel::FromJson(*it, "Hint AI level")) data.HintAILevel = std::move(*level);
    } else {
        CommonLogger::LogWarn("AI controller data has no HintAILevel; using the starting hint level");
    }
    if (auto it = json.find("AILevels"); it != json.end() && it->is_array()) {
        std::set<int> numbers;
        std::vector<std::size_t> refusedSearch;
        for (std::size_t i = 0; i < it->size(); ++i) {
            auto level = AILevel::FromJson((*it)[i], "AI level entry " + std::to_string(i));
            if (!level) continue;
            // The first valid entry with a number wins. A malformed entry was skipped above, so it
            // does not reserve its number.
            if (!numbers.insert(level->Level).second) {
                CommonLogger::LogWarn("AI level {0} is defined twice; the later entry is skipped", level->Level);
                continue;
            }
            data.AILevels.push_back(std::move(*level));
            // A Search member that is present and not null in the source but absent from the
            // parsed level was refused. The index is remembered instead of a pointer, because a
            // later push_back may move the levels.
            if (const auto& entry = (*it)[i]; entry.contains("Search") && !entry["Search"].is_null() &&
                                              !data.AILevels.back().Search)
                refusedSearch.push_back(data.AILevels.size() - 1);
        }
        // A searching level whose budget was refused plays by the rules of the strongest rule-list
        // level below it, not by whatever lists it happens to carry.
        for (const std::size_t index : refusedSearch) {
            // This waits until the whole list is read because entries need not be sorted. With
            // rule-list levels 1 and 2, a searching level 5 and a refused level 6, level 6 takes
            // the rules of 2: level 5 is passed over because it searches.
            AILevel& level = data.AILevels[index];
            const AILevel* below = nullptr;
            for (const AILevel& other : data.AILevels)
                if (!other.Search && other.Level < level.Level && (below == nullptr || other.Level > below->Level))
                    below = &other;
            if (below == nullptr) continue;
            // Everything is copied from the lower level, then the four members that identify and
            // present the entry are restored. A new member of that kind in AILevel has to be
            // restored here as well.
            AILevel rules = *below;
            rules.Level = level.Level;
            rules.Id = level.Id;
            rules.IsDefault = level.IsDefault;
            rules.Visible = level.Visible;
            level = std::move(rules);
        }
    } else {
        CommonLogger::LogWarn("AI controller data has no AILevels list");
    }
    if (auto it = json.find("AILevelPickAutomaticRules"); it != json.end() && it->is_array()) {
        // A list in the asset replaces the two default rules entirely, so an empty list leaves no
        // automatic rules; a missing list keeps the defaults.
        data.AILevelPickAutomaticRules.clear();
        for (std::size_t i = 0; i < it->size(); ++i) {
            if (auto rule = ReadPickRule((*it)[i])) data.AILevelPickAutomaticRules.push_back(*rule);
            else CommonLogger::LogWarn("Automatic AI level rule {0} is malformed and skipped", i);
        }
    }
    return data;
}

Json::Value AIControllerData::ToJson() const {
    Json::Value json = Json::Value::object();
    json["KnockWhenPossible"] = KnockWhenPossible;
    json["HintAILevel"] = HintAILevel.ToJson();
    Json::Value levels = Json::Value::array();
    for (const auto& level : AILevels) levels.push_back(level.ToJson());
    json["AILevels"] = levels;
    Json::Value rules = Json::Value::array();
    for (const auto& rule : AILevelPickAutomaticRules)
        rules.push_back({{"TriggerStreakType", rule.TriggerStreakType == StreakType::Win ? "Win" : "Lose"},
                         {"NumberOfGames", rule.NumberOfGames},
                         {"AILevelOffsetChange", rule.AILevelOffsetChange}});
    json["AILevelPickAutomaticRules"] = rules;
    return json;
}

std::optional<AIControllerData> AIControllerData::LoadFromFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        CommonLogger::LogError("Could not open the AI levels asset {0}", file.string());
        return std::nullopt;
    }
    std::stringstream text;
    text << in.rdbuf();
    // The last argument turns parse exceptions off, so a syntax error shows up as a discarded
    // value instead.
    Json::Value json = Json::Value::parse(text.str(), nullptr, false);
    if (json.is_discarded()) {
        CommonLogger::LogError("The AI levels asset {0} is not valid JSON", file.string());
        return std::nullopt;
    }
    // Valid JSON of the wrong shape still succeeds here: a file holding only [] gives the
    // defaults.
    return FromJson(json);
}

} // namespace CorvaneLab
