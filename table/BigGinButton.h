/*
 * An action button that sets its id to BigGin on construction.
 */
#pragma once
#include "table/ActionButton.h"

namespace CorvaneLab {

class BigGinButton : public ActionButton {
public:
    BigGinButton() { Id = ActionNames::BigGin; }
};

} // namespace CorvaneLab
