#pragma once
#include "flow/IFlowTableControls.h"
#include "flow/IFlowTableDisclosure.h"
#include "flow/IFlowTableOpponentTurn.h"
#include "flow/IFlowTablePlayerTurn.h"
#include "flow/IFlowTableRound.h"

namespace CorvaneLab {

// The table as the game states drive it, one role for each part of a round: each operation is one
// step of a state (the routines end when their animation has completed). UITableFlow drives the
// real table.
class IFlowTable : public IFlowTableRound,
                   public IFlowTableControls,
                   public IFlowTablePlayerTurn,
                   public IFlowTableOpponentTurn,
                   public IFlowTableDisclosure {};

} // namespace CorvaneLab
