#pragma once
#include <optional>

#include "flow/StateBase.h"
#include "rules/GameAction.h"

namespace CorvaneLab {

// The human player's turn: offers the call button that applies, then answers the player's taps,
// drags, buttons, the hint, the inactivity check and the turn timer. GameContext::Busy guards every
// action while it is applied and animated, held by a BusyScope.
class WaitForPlayerState : public StateBase {
public:
    StateNames Id() const override { return StateNames::WaitForPlayer; }
    Engine::Routine OnEntry() override;
    Engine::Routine OnTrigger(StateTrigger trigger, TriggerParameter parameter) override;
    Engine::Routine OnExit() override;

    void UpdateActionButtons();
    // Carries out an action for the player by sending its trigger (turn timer, autoplay).
    void PerformAction(const GameAction& action);
    // What a run-out turn timer plays for the player: the hint's move, never a knock.
    std::optional<GameAction> TimeoutMove() const;

private:
    Engine::Routine TakeStock();
    Engine::Routine TakeDiscard();
    // The steps every take of the player starts and ends with, around the move and its animation.
    void BeginTake();
    void EndTake(bool fromDiscard);
    Engine::Routine Discard(Card card);
    void ShowDiscardRefusalTip(Card card);
    Engine::Routine Pass();
    Engine::Routine Knock();
    Engine::Routine Gin();
    Engine::Routine BigGin();
    void OnInactive();
    void OnHint();
    void ShowTip(const char* tip, std::optional<double> duration = std::nullopt, std::string parameter = {},
                 bool restorePreviousTip = false);
};

} // namespace CorvaneLab
