/*
 * Pairs a computer level's number with the gradient its selected segment shows.
 */
#pragma once
#include <cstdint>

#include "table/GradientInfo.h"

namespace CorvaneLab {

struct AILevelButtonAppearance {
    std::int32_t AILevelNumber = 0;
    GradientInfo Gradient = GradientInfo::White();
};

} // namespace CorvaneLab
