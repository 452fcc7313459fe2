#pragma once
#include "flow/StateBase.h"

namespace CorvaneLab {

// Entered at the start of every round and after every change of game: resumes the saved game where it
// stopped, or makes a new record and deals the round, plays the deal and hands the first turn over.
class LaunchGameState : public StateBase {
public:
    StateNames Id() const override { return StateNames::LaunchGame; }
    Engine::Routine OnEntry() override;
    Engine::Routine OnTrigger(StateTrigger trigger, TriggerParameter parameter) override;
    bool CanGivePenaltyForMultiplayerAfk() const override { return !_searchingForOpponent; }

    // The states a saved game may resume in; any other stored id is not resumed.
    static bool IsResumableState(StateNames id);

private:
    bool _searchingForOpponent = false;
};

} // namespace CorvaneLab
