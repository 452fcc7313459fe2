#pragma once
#include "flow/StateBase.h"

namespace CorvaneLab {

// Shows the game's result; on Next a new game against the computer, or after an online game the
// tier-unlocked popup and the leaderboard, whose closing returns to the game against the computer.
class GameResultState : public StateBase {
public:
    StateNames Id() const override { return StateNames::GameResult; }
    Engine::Routine OnEntry() override;
    Engine::Routine OnTrigger(StateTrigger trigger, TriggerParameter parameter) override;
    bool CanGivePenaltyForMultiplayerAfk() const override { return false; }
    bool CanShowCardsTooltip() const override { return false; }
    bool CanShowSettings() const override { return false; }
    bool CanShowNewGame() const override { return false; }
    bool CanShowScore() const override { return false; }
    bool CanShowLeaderboard() const override { return false; }

private:
    // Set when the state is being left; later Next or HideLeaderboard triggers of the entry are dropped.
    bool _leaving = false;
};

} // namespace CorvaneLab
