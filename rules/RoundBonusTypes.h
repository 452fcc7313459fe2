#pragma once
#include <cstdint>
#include <string_view>

namespace CorvaneLab {

// The bonus of a round; stored in the saved game by number.
enum class RoundBonusTypes : std::int32_t {
    None = 0,
    Gin = 1,
    BigGin = 2,
    Undercut = 3,
};

constexpr std::string_view RoundBonusTypesName(RoundBonusTypes value) {
    switch (value) {
    case RoundBonusTypes::None: return "None";
    case RoundBonusTypes::Gin: return "Gin";
    case RoundBonusTypes::BigGin: return "BigGin";
    case RoundBonusTypes::Undercut: return "Undercut";
    }
    return {};
}

} // namespace CorvaneLab
