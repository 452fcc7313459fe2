/*
 * Gives the table's awaitable operations bodies that finish without suspending for an animation,
 * so a state that awaits them simply runs on. None() hands out one shared instance of this base
 * for use where there is no real table.
 */
#include "flow/IFlowTable.h"

namespace CorvaneLab {

// The co_return is what makes each of these bodies a coroutine; an empty body would be a plain
// function that returns no Routine.
Engine::Routine IFlowTable::AnimateRoundStart() { co_return; }
Engine::Routine IFlowTable::ShowCall(int, ActionNames, double) { co_return; }
Engine::Routine IFlowTable::ShowRemainingCards(bool) { co_return; }
Engine::Routine IFlowTable::AnimatePlayerTake(bool) { co_return; }
Engine::Routine IFlowTable::MarkPendingConfirmation(Card) { co_return; }
Engine::Routine IFlowTable::AnimatePlayerDiscard(Card) { co_return; }
Engine::Routine IFlowTable::AnimateOpponentTake(bool) { co_return; }
Engine::Routine IFlowTable::AnimateOpponentDiscard(Card) { co_return; }
Engine::Routine IFlowTable::DiscloseHands(bool, std::optional<ActionNames>) { co_return; }
Engine::Routine IFlowTable::AnimateLayoff(LayoffResult, int) { co_return; }
Engine::Routine IFlowTable::AnimateDeadwoodDifference(bool) { co_return; }
Engine::Routine IFlowTable::AnimateBonuses(bool, bool) { co_return; }
Engine::Routine IFlowTable::ShowDrawTip() { co_return; }

IFlowTable& IFlowTable::None() {
    static IFlowTable instance;
    return instance;
}

} // namespace CorvaneLab
