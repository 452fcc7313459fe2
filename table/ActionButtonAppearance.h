/*
 * Ties a player action to the gradient its call button is painted with.
 */
#pragma once
#include "rules/ActionNames.h"
#include "table/GradientInfo.h"

namespace CorvaneLab {

struct ActionButtonAppearance {
    ActionNames ActionId = ActionNames::Pass;
    GradientInfo Gradient = GradientInfo::White();
};

} // namespace CorvaneLab
