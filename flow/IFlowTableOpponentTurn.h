#pragma once
#include "engine/routine/Routine.h"
#include "rules/Card.h"

namespace CorvaneLab {

// The opponent's turn on the table.
class IFlowTableOpponentTurn {
public:
    virtual ~IFlowTableOpponentTurn() = default;

    virtual Engine::Routine AnimateOpponentTake(bool fromDiscard) = 0;
    virtual Engine::Routine AnimateOpponentDiscard(Card card) = 0;
};

} // namespace CorvaneLab
