/*
 * An action button whose constructor gives it the pass action's id.
 */
#pragma once
#include "table/ActionButton.h"

namespace CorvaneLab {

class PassButton : public ActionButton {
public:
    PassButton() { Id = ActionNames::Pass; }
};

} // namespace CorvaneLab
