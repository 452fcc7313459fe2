#pragma once
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "preferences/SettingNames.h"

namespace CorvaneLab {

struct PredefinedIntValue {
    std::int32_t Value = 0;
    bool IsDefault = false;
};

// One option: its kind, the values offered (integer options) or the default (boolean options), and
// whether a change waits for the next game.
struct SettingData {
    SettingNames Id = SettingNames::WinningScore;
    SettingValueType ValueType = SettingValueType::Integer;
    std::vector<PredefinedIntValue> DefinedIntValues;
    bool DefaultBoolValue = false;
    bool AppliedNextGame = false;

    bool IsInteger() const { return ValueType == SettingValueType::Integer; }
    bool IsBoolean() const { return ValueType == SettingValueType::Boolean; }
    // The value marked as default, else the first offered one.
    std::optional<std::int32_t> DefaultIntValue() const;
};

// The options of the settings, loaded from assets/settings_controller_data.json. A bad entry is logged
// once by name and skipped; an option the asset does not describe keeps its built-in description.
class SettingsControllerData {
public:
    static constexpr const char* AssetFileName = "settings_controller_data.json";

    std::vector<SettingData> Settings;

    // The built-in list: winning score 100 (default), 250, 500 applied next game; straight gin off,
    // next game; confirm card off; remaining-cards tooltip off; hints on.
    static SettingsControllerData Defaults();
    static SettingsControllerData Load(const std::filesystem::path& file);
    static SettingsControllerData FromJson(const nlohmann::json& json, const std::string& source = "(memory)");

    // The first entry with that id, or none.
    const SettingData* GetSetting(SettingNames id) const;
};

} // namespace CorvaneLab
