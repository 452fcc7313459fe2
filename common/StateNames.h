#pragma once
#include <cstdint>
#include <optional>
#include <string_view>

namespace CorvaneLab {

// The game states. The number is what the saved game stores as the state to resume in, so the values
// are part of the saved data (2 and 3 are not used). Below the rules because the saved game and its
// repository need it as well as the game flow.
enum class StateNames : std::int32_t {
    LoadingScreen = 0,
    LaunchGame = 1,
    CardDistribution = 4,
    WaitForOpponent = 5,
    WaitForPlayer = 6,
    HandDisclosure = 7,
    RoundResult = 8,
    GameResult = 9,
};

// The state's name; for a number that names no state, empty.
constexpr std::string_view StateNamesName(StateNames value) {
    switch (value) {
    case StateNames::LoadingScreen: return "LoadingScreen";
    case StateNames::LaunchGame: return "LaunchGame";
    case StateNames::CardDistribution: return "CardDistribution";
    case StateNames::WaitForOpponent: return "WaitForOpponent";
    case StateNames::WaitForPlayer: return "WaitForPlayer";
    case StateNames::HandDisclosure: return "HandDisclosure";
    case StateNames::RoundResult: return "RoundResult";
    case StateNames::GameResult: return "GameResult";
    }
    return {};
}

} // namespace CorvaneLab
