#pragma once
#include "table/ActionButton.h"

namespace CorvaneLab {

class PassButton : public ActionButton {
public:
    explicit PassButton(const TableContext& table) : ActionButton(table) { Id = ActionNames::Pass; }
};

} // namespace CorvaneLab
