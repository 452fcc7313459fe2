#pragma once
#include <cstdint>
#include <optional>
#include <string_view>

namespace CorvaneLab {

// The player's options. AILevel names the computer level (kept by the computer player); here it is
// only the subject of the setting-changed popup.
enum class SettingNames : std::int32_t {
    WinningScore = 0,
    StraightGin = 1,
    ConfirmCard = 2,
    CardRemainingTooltip = 3,
    AILevel = 4,
    Hint = 5,
};

enum class SettingValueType : std::int32_t {
    Integer = 0,
    Boolean = 1,
};

constexpr std::string_view SettingNamesName(SettingNames name) {
    switch (name) {
    case SettingNames::WinningScore: return "WinningScore";
    case SettingNames::StraightGin: return "StraightGin";
    case SettingNames::ConfirmCard: return "ConfirmCard";
    case SettingNames::CardRemainingTooltip: return "CardRemainingTooltip";
    case SettingNames::AILevel: return "AILevel";
    case SettingNames::Hint: return "Hint";
    }
    return {};
}

constexpr std::optional<SettingNames> SettingNamesFromName(std::string_view name) {
    for (SettingNames value : {SettingNames::WinningScore, SettingNames::StraightGin, SettingNames::ConfirmCard,
                               SettingNames::CardRemainingTooltip, SettingNames::AILevel, SettingNames::Hint})
        if (SettingNamesName(value) == name) return value;
    return std::nullopt;
}

} // namespace CorvaneLab
