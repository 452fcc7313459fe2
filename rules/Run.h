#pragma once
#include "rules/Meld.h"

namespace CorvaneLab {

// Three or more cards of one suit with consecutive ranks, kept sorted by suit, then rank.
class Run : public Meld {
public:
    Run() : Meld(MeldTypes::Run) {}
    explicit Run(std::vector<Card> cards) : Meld(MeldTypes::Run, std::move(cards)) {}
};

} // namespace CorvaneLab
