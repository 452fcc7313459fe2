#pragma once
#include "flow/StateBase.h"

namespace CorvaneLab {

// Shows the round's result; on Next, perhaps the rating prompt and an interstitial, then the next
// round or the game result.
class RoundResultState : public StateBase {
public:
    StateNames Id() const override { return StateNames::RoundResult; }
    Engine::Routine OnEntry() override;
    Engine::Routine OnTrigger(StateTrigger trigger, TriggerParameter parameter) override;
    bool CanShowCardsTooltip() const override { return false; }
    bool CanShowSettings() const override { return false; }
    bool CanShowNewGame() const override { return false; }
    bool CanShowScore() const override { return false; }
    bool CanShowLeaderboard() const override { return false; }

private:
    // Set by the first Next of an entry; a second one (a double tap) must not deal twice.
    bool _continuing = false;
};

} // namespace CorvaneLab
