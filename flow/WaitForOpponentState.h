#pragma once
#include "flow/StateBase.h"
#include "rules/GameAction.h"

namespace CorvaneLab {

// The computer's turn: each entry chooses one action (the tutorial's scripted move, else the computer
// player's), pauses, applies, saves, animates and changes state; a take changes to this state again
// for the discard.
class WaitForOpponentState : public StateBase {
public:
    StateNames Id() const override { return StateNames::WaitForOpponent; }
    Engine::Routine OnEntry() override;

private:
    Engine::Routine PerformAction(GameAction action);
    std::optional<GameAction> ChooseAction();
};

} // namespace CorvaneLab
