#pragma once
#include "rules/Meld.h"

namespace CorvaneLab {

// Cards of one rank, in the order in which they were found.
class Set : public Meld {
public:
    Set() : Meld(MeldTypes::Set) {}
    explicit Set(std::vector<Card> cards) : Meld(MeldTypes::Set, std::move(cards)) {}
};

} // namespace CorvaneLab
