#pragma once
#include "flow/StateBase.h"

namespace CorvaneLab {

// Registered for the saved numbering of the states; nothing changes to it (the launch deals).
class CardDistributionState : public StateBase {
public:
    StateNames Id() const override { return StateNames::CardDistribution; }
};

} // namespace CorvaneLab
