/*
 * Defines the sides a pointing hand can point from, the layers it can be drawn over and the text
 * name of each pointing type. PointingTypesName has no default case: a value outside the enum ends
 * in an empty view, and a new type needs its own case there.
 */
#pragma once
#include <cstdint>
#include <string_view>

namespace CorvaneLab {

// Where a pointing hand points from.
enum class PointingTypes : std::int32_t {
    Common = 0,
    FromLeft = 1,
    FromRight = 2,
    FromTop = 3,
    FromBottom = 4,
    FromLeftBottom = 5,
    Alternative = 6,
};

// Over which layer a pointing hand is drawn.
enum class PointingControlLocation : std::int32_t { OverScreen = 0, OverPopups = 1 };

constexpr std::string_view PointingTypesName(PointingTypes type) {
    switch (type) {
    case PointingTypes::Common: return "Common";
    case PointingTypes::FromLeft: return "FromLeft";
    case PointingTypes::FromRight: return "FromRight";
    case PointingTypes::FromTop: return "FromTop";
    case PointingTypes::FromBottom: return "FromBottom";
    case PointingTypes::FromLeftBottom: return "FromLeftBottom";
    case PointingTypes::Alternative: return "Alternative";
    }
    return {};
}

} // namespace CorvaneLab
