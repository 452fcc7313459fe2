#pragma once
#include "table/ITableServices.h"

namespace CorvaneLab {

// The table's services with the tutorial's part answered by the tutorial controller (while it
// exists); everything else keeps the table's defaults. Other subsystems derive from this to add theirs.
class TutorialTableServices : public ITableServices {
public:
    void OnCardDistribution() override;
    void OnDiscardReveal() override;
    void ShowTapToConfirmTip() override;
    std::optional<FadeFocusLocation> ShouldOverrideMask() const override;
    int CurrentTutorialStage() const override;
    bool IsPlayingTutorialRounds() const override;
    int ShowNewGameButtonSince() const override;
    int ShowHintButtonSince() const override;
    float InactivityIntervalSeconds() const override;
    std::vector<Card> HowToPlayCards() const override;
    void OnRoundResultShown() override;
    void OnRoundResultContinue() override;
    void OnSkippedHowToPlay() override;
};

} // namespace CorvaneLab
