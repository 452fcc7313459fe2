#pragma once
#include <cstdint>
#include <string_view>

namespace CorvaneLab {

// What a side does on its turn. Layoff and Undercut are only shown, never chosen.
enum class ActionNames : std::int32_t {
    Pass = 0,
    Knock = 1,
    Gin = 2,
    BigGin = 3,
    Discard = 4,
    TakeStock = 5,
    TakeDiscard = 6,
    Layoff = 7,
    Undercut = 8,
};

constexpr std::string_view ActionNamesName(ActionNames value) {
    switch (value) {
    case ActionNames::Pass: return "Pass";
    case ActionNames::Knock: return "Knock";
    case ActionNames::Gin: return "Gin";
    case ActionNames::BigGin: return "BigGin";
    case ActionNames::Discard: return "Discard";
    case ActionNames::TakeStock: return "TakeStock";
    case ActionNames::TakeDiscard: return "TakeDiscard";
    case ActionNames::Layoff: return "Layoff";
    case ActionNames::Undercut: return "Undercut";
    }
    return {};
}

} // namespace CorvaneLab
