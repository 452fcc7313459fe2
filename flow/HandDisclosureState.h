#pragma once
#include "flow/StateBase.h"

namespace CorvaneLab {

// Ends a round: lays both hands open, lets the defender lay off, shows the deadwood difference and
// the bonuses flying to the winner, scores the round, and goes on to the round result (or, for a round
// drawn at the stock minimum, straight to the next round).
class HandDisclosureState : public StateBase {
public:
    StateNames Id() const override { return StateNames::HandDisclosure; }
    Engine::Routine OnEntry() override;
    Engine::Routine OnExit() override;
    bool CanShowCardsTooltip() const override { return false; }
    bool CanShowSettings() const override { return false; }
    bool CanShowNewGame() const override { return false; }
    bool CanShowScore() const override { return false; }
    bool CanShowLeaderboard() const override { return false; }
};

} // namespace CorvaneLab
