#pragma once
#include <string>

#include "rules/ActionNames.h"

namespace CorvaneLab {

// The table's texts in the current language.
class ITableTexts {
public:
    virtual ~ITableTexts() = default;

    virtual std::string CallTerm(ActionNames action) const = 0;
    // "Deadwood: {value}" with the value written in.
    virtual std::string DeadwoodCounterText(int value) const = 0;
    virtual std::string Translate(const std::string& term) const = 0;
    // Who a call or a disclosed hand belongs to: "You" for side 0, the opponent's name for side 1 (in
    // a game against the computer the localized "Opponent"; online play may name its opponent).
    virtual std::string SideName(int side) const = 0;
};

} // namespace CorvaneLab
