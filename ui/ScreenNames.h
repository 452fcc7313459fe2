#pragma once
#include <cstdint>
#include <string_view>

namespace CorvaneLab {

// The full screens; the game has one, the table.
enum class ScreenNames : std::int32_t {
    Game = 0,
};

constexpr std::string_view ScreenNamesName(ScreenNames id) {
    switch (id) {
    case ScreenNames::Game: return "Game";
    }
    return {};
}

} // namespace CorvaneLab
