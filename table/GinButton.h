/*
 * An ActionButton preset to the Gin action, with no behaviour added.
 */
#pragma once
#include "table/ActionButton.h"

namespace CorvaneLab {

class GinButton : public ActionButton {
public:
    GinButton() { Id = ActionNames::Gin; }
};

} // namespace CorvaneLab
