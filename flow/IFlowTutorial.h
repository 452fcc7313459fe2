#pragma once
#include <cstdint>

#include "rules/Card.h"
#include "rules/GameAction.h"

namespace CorvaneLab {

class GameManager;

// The tutorial as the game states follow it: the scripted deal and moves, its stages, and the
// events of play it waits for.
class IFlowTutorial {
public:
    virtual ~IFlowTutorial() = default;

    virtual bool TryApplyTutorialRound(GameManager& manager) = 0;
    virtual bool TryChooseAction(GameAction& action) = 0;
    virtual bool IsTutorialActive() const = 0;
    virtual std::int32_t TutorialStage() const = 0;
    // Whether the tutorial has shown that stage (the interstitial rules wait for one).
    virtual bool IsTutorialStageShown(std::int32_t stage) const = 0;
    virtual bool AlwaysShowDeadwoodIndicator() const = 0;
    virtual std::int32_t GamesToShowDeadwoodIndicator() const = 0;
    virtual void OnInactive() = 0;
    virtual void OnCardDistribution() = 0;
    virtual void OnDiscardReveal() = 0;
    virtual void OnTookFromStock() = 0;
    virtual void OnTookFromDiscard() = 0;
    virtual void OnDiscarded(Card card) = 0;
    virtual void OnPassed() = 0;
    virtual void OnKnocked() = 0;
    virtual void OnGin() = 0;
    virtual void OnBigGin() = 0;
    virtual void OnRoundFinished() = 0;
    virtual void OnDismissedHowToPlayPopup() = 0;
    virtual void ShowHintTip(const GameAction& hint) = 0;
};

} // namespace CorvaneLab
