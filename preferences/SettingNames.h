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
    // Accessibility: shown and applied at once, stored like the others.
    LargeCards = 6,
    FourColorDeck = 7,
    HighContrast = 8,
    MeldPatterns = 9,
    ReducedMotion = 10,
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
    case SettingNames::LargeCards: return "LargeCards";
    case SettingNames::FourColorDeck: return "FourColorDeck";
    case SettingNames::HighContrast: return "HighContrast";
    case SettingNames::MeldPatterns: return "MeldPatterns";
    case SettingNames::ReducedMotion: return "ReducedMotion";
    }
    return {};
}

// The accessibility options, in the order the settings show them.
constexpr SettingNames AccessibilitySettings[] = {SettingNames::LargeCards, SettingNames::FourColorDeck,
                                                  SettingNames::HighContrast, SettingNames::MeldPatterns,
                                                  SettingNames::ReducedMotion};

constexpr std::optional<SettingNames> SettingNamesFromName(std::string_view name) {
    for (SettingNames value : {SettingNames::WinningScore, SettingNames::StraightGin, SettingNames::ConfirmCard,
                               SettingNames::CardRemainingTooltip, SettingNames::AILevel, SettingNames::Hint,
                               SettingNames::LargeCards, SettingNames::FourColorDeck, SettingNames::HighContrast,
                               SettingNames::MeldPatterns, SettingNames::ReducedMotion})
        if (SettingNamesName(value) == name) return value;
    return std::nullopt;
}

} // namespace CorvaneLab
