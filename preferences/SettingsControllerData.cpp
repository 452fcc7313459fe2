#include "preferences/SettingsControllerData.h"

#include <algorithm>
#include <fstream>

#include "common/CommonLogger.h"

namespace CorvaneLab {
namespace {

using Json = nlohmann::json;

// The options a settings asset must describe (AILevel belongs to the computer player). The
// accessibility options may be left out: they start off and apply at once.
constexpr SettingNames StoredSettings[] = {SettingNames::WinningScore, SettingNames::StraightGin,
                                          SettingNames::ConfirmCard, SettingNames::CardRemainingTooltip,
                                          SettingNames::Hint};

// Says that the default is used because the value being read was already filled by Defaults and is
// left alone.
void Warn(const std::string& source, const std::string& entry, const std::string& problem) {
    CommonLogger::LogWarn("Settings asset {0}: entry {1} {2}; using the default", source, entry, problem);
}

// Reads a boolean member when present and of the right type; otherwise warns and leaves the value.
void ReadBool(const Json& json, const char* member, bool& value, const std::string& source, const std::string& entry) {
    const auto it = json.find(member);
    if (it == json.end()) return;
    if (!it->is_boolean()) {
        Warn(source, entry + "." + member, "is not true or false");
        return;
    }
    value = it->get<bool>();
}

// Replaces the offered values all or nothing. They are gathered in a local vector first, so one
// bad item leaves the whole default list in place instead of a half-read one. An absent list is no
// error and also keeps the defaults.
bool ReadIntValues(const Json& json, SettingData& setting, const std::string& source, const std::string& entry) {
    const auto it = json.find("DefinedIntValues");
    if (it == json.end()) return true;
    const std::string name = entry + ".DefinedIntValues";
    if (!it->is_array()) {
        Warn(source, name, "is not a list");
        return false;
    }
    std::vector<PredefinedIntValue> values;
    for (const Json& item : *it) {
        const auto value = item.is_object() ? item.find("Value") : item.end();
        // The object test is repeated first so that the iterator is not dereferenced for an item
        // that has no members.
        if (!item.is_object() || value == item.end() || !value->is_number_integer()) {
            Warn(source, name, "holds a value that is not a whole number");
            return false;
        }
        PredefinedIntValue entryValue;
        entryValue.Value = value->get<std::int32_t>();
        // A mistyped flag is logged, but the value itself is still offered.
        ReadBool(item, "IsDefault", entryValue.IsDefault, source, name);
        values.push_back(entryValue);
    }
    // An empty list is refused, as it would leave the option with nothing to choose and no
    // default.
    if (values.empty()) {
        Warn(source, name, "is empty");
        return false;
    }
    setting.DefinedIntValues = std::move(values);
    return true;
}

} // namespace

// The first value marked as default wins, else the first in the list, else none. From 50 and 200
// with 200 marked the result is 200; with neither marked it is 50.
std::optional<std::int32_t> SettingData::DefaultIntValue() const {
    for (const PredefinedIntValue& value : DefinedIntValues)
        if (value.IsDefault) return value.Value;
    if (!DefinedIntValues.empty()) return DefinedIntValues.front().Value;
    return std::nullopt;
}

// The base that FromJson builds on: an option without an entry here cannot be added by an asset.
SettingsControllerData SettingsControllerData::Defaults() {
    SettingsControllerData data;
    SettingData score;
    score.Id = SettingNames::WinningScore;
    score.ValueType = SettingValueType::Integer;
    score.DefinedIntValues = {{100, true}, {250, false}, {500, false}};
    score.AppliedNextGame = true;
    data.Settings.push_back(score);
    // Captures data by reference, so each call appends one on/off option. The two flags are the
    // default value and whether a change waits for the next game.
    const auto boolean = [&data](SettingNames id, bool defaultValue, bool nextGame) {
        SettingData setting;
        setting.Id = id;
        setting.ValueType = SettingValueType::Boolean;
        setting.DefaultBoolValue = defaultValue;
        setting.AppliedNextGame = nextGame;
        data.Settings.push_back(setting);
    };
    boolean(SettingNames::StraightGin, false, true);
    boolean(SettingNames::ConfirmCard, false, false);
    boolean(SettingNames::CardRemainingTooltip, false, false);
    boolean(SettingNames::Hint, true, false);
    for (SettingNames name : AccessibilitySettings) boolean(name, false, false);
    return data;
}

SettingsControllerData SettingsControllerData::Load(const std::filesystem::path& file) {
    std::ifstream in(file);
    if (!in) {
        CommonLogger::LogWarn("Settings asset {0} could not be read; using the defaults", file.string());
        return Defaults();
    }
    // Exceptions are off, so malformed text comes back as a discarded value rather than a throw.
    Json json = Json::parse(in, nullptr, false);
    if (json.is_discarded()) {
        CommonLogger::LogWarn("Settings asset {0} is not valid JSON; using the defaults", file.string());
        return Defaults();
    }
    return FromJson(json, file.filename().string());
}

// Members that an entry leaves out keep their defaults. If an option is listed twice, both entries
// are applied in order, so the later one wins where they overlap.
SettingsControllerData SettingsControllerData::FromJson(const nlohmann::json& json, const std::string& source) {
    SettingsControllerData data = Defaults();
    // For a root that is not an object the end iterator stands in, so one check covers a wrong
    // root and a missing list.
    const auto list = json.is_object() ? json.find("Settings") : json.end();
    if (list == json.end() || !list->is_array()) {
        Warn(source, "Settings", "is missing or not a list");
        return data;
    }
    std::vector<SettingNames> seen;
    for (const Json& item : *list) {
        const auto idIt = item.is_object() ? item.find("Id") : item.end();
        if (idIt == item.end() || !idIt->is_string()) {
            Warn(source, "Settings[]", "has no Id");
            continue;
        }
        const std::string entry = idIt->get<std::string>();
        const std::optional<SettingNames> id = SettingNamesFromName(entry);
        SettingData* setting = nullptr;
        // Searches the defaults, not just the known names. AILevel is therefore refused like an
        // unknown name: it is in the enum but has no entry in the defaults.
        for (SettingData& candidate : data.Settings)
            if (id && candidate.Id == *id) setting = &candidate;
        if (setting == nullptr) {
            Warn(source, entry, "is not a stored option");
            continue;
        }
        // Noted before the other members are read, so an entry with bad fields is not also
        // reported as missing.
        seen.push_back(*id);
        // The type is only checked, not taken over: on a mismatch the entry is still read by the
        // type that the defaults give it.
        if (const auto type = item.find("ValueType"); type != item.end()) {
            const std::string expected = setting->IsInteger() ? "Integer" : "Boolean";
            if (!type->is_string() || type->get<std::string>() != expected)
                Warn(source, entry + ".ValueType", "is not " + expected);
        }
        ReadBool(item, "AppliedNextGame", setting->AppliedNextGame, source, entry);
        if (setting->IsInteger()) ReadIntValues(item, *setting, source, entry);
        else ReadBool(item, "DefaultBoolValue", setting->DefaultBoolValue, source, entry);
    }
    // A missing option only causes a warning, since its default entry is already in data.
    for (SettingNames id : StoredSettings) {
        if (std::find(seen.begin(), seen.end(), id) == seen.end()) Warn(source, std::string(SettingNamesName(id)), "is missing");
    }
    return data;
}

// Returns null for an option without an entry, which callers have to check. The pointer refers
// into Settings and is valid only while that vector stays unchanged.
const SettingData* SettingsControllerData::GetSetting(SettingNames id) const {
    for (const SettingData& setting : Settings)
        if (setting.Id == id) return &setting;
    return nullptr;
}

} // namespace CorvaneLab
