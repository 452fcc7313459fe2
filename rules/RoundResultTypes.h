/*
 * Names the three outcomes of a round and turns each into its text.
 */
#pragma once
#include <cstdint>
#include <string_view>

namespace CorvaneLab {

// A round seen from the player's side.
enum class RoundResultTypes : std::int32_t {
    PlayerWon = 0,
    PlayerLost = 1,
    Draw = 2,
};

constexpr std::string_view RoundResultTypesName(RoundResultTypes value) {
    switch (value) {
    case RoundResultTypes::PlayerWon: return "PlayerWon";
    case RoundResultTypes::PlayerLost: return "PlayerLost";
    case RoundResultTypes::Draw: return "Draw";
    }
    // Reached only by a number outside the enum, which gives an empty name.
    return {};
}

} // namespace CorvaneLab
