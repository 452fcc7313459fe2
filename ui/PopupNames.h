#pragma once
#include <cstdint>
#include <string_view>

namespace CorvaneLab {

// The popups that cover the table; game code shows and hides them by these ids.
enum class PopupNames : std::int32_t {
    Settings = 0,
    Scoreboard = 1,
    NewGame = 2,
    SettingChanged = 3,
    CardsTooltip = 4,
    RoundResult = 5,
    GameResult = 6,
    Rate = 7,
    HowToPlay = 8,
    ChooseGame = 9,
    MultiplayerHelp = 10,
    Leaderboard = 11,
    TierUnlocked = 12,
};

// The id's name; empty for a number that names no popup.
constexpr std::string_view PopupNamesName(PopupNames id) {
    switch (id) {
    case PopupNames::Settings: return "Settings";
    case PopupNames::Scoreboard: return "Scoreboard";
    case PopupNames::NewGame: return "NewGame";
    case PopupNames::SettingChanged: return "SettingChanged";
    case PopupNames::CardsTooltip: return "CardsTooltip";
    case PopupNames::RoundResult: return "RoundResult";
    case PopupNames::GameResult: return "GameResult";
    case PopupNames::Rate: return "Rate";
    case PopupNames::HowToPlay: return "HowToPlay";
    case PopupNames::ChooseGame: return "ChooseGame";
    case PopupNames::MultiplayerHelp: return "MultiplayerHelp";
    case PopupNames::Leaderboard: return "Leaderboard";
    case PopupNames::TierUnlocked: return "TierUnlocked";
    }
    return {};
}

} // namespace CorvaneLab
