#pragma once
#include "table/ActionButton.h"

namespace CorvaneLab {

class GinButton : public ActionButton {
public:
    explicit GinButton(const TableContext& table) : ActionButton(table) { Id = ActionNames::Gin; }
};

} // namespace CorvaneLab
