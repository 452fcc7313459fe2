#pragma once
#include <optional>
#include <vector>

#include "rules/Card.h"
#include "table/FadeFocusLocation.h"

namespace CorvaneLab {

// The tutorial as the table follows and tells it: its stage, what it shows, and the table's events.
class ITableTutorial {
public:
    virtual ~ITableTutorial() = default;

    virtual void OnCardDistribution() = 0;
    virtual void OnDiscardReveal() = 0;
    virtual void ShowTapToConfirmTip() = 0;
    virtual std::optional<FadeFocusLocation> ShouldOverrideMask() const = 0;
    virtual int CurrentTutorialStage() const = 0;
    // The scripted rounds of the tutorial are being played (a new game would end them).
    virtual bool IsPlayingTutorialRounds() const = 0;
    virtual int ShowNewGameButtonSince() const = 0;
    virtual int ShowHintButtonSince() const = 0;
    virtual float InactivityIntervalSeconds() const = 0;
    // The demonstration hand of the how-to-play popup.
    virtual std::vector<Card> HowToPlayCards() const = 0;
    // The round result popup has revealed its last line / was continued.
    virtual void OnRoundResultShown() = 0;
    virtual void OnRoundResultContinue() = 0;
    // "I know how to play" on the how-to-play popup.
    virtual void OnSkippedHowToPlay() = 0;
};

} // namespace CorvaneLab
