#pragma once
#include "table/ActionButton.h"

namespace CorvaneLab {

class BigGinButton : public ActionButton {
public:
    explicit BigGinButton(const TableContext& table) : ActionButton(table) { Id = ActionNames::BigGin; }
};

} // namespace CorvaneLab
