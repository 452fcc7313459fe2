#pragma once
#include "table/ITableServices.h"

namespace CorvaneLab {

// The table's services with the tutorial's part answered by the tutorial controller (while it exists;
// without one, as a table on its own answers). The composition root's table services derive from this
// and answer the other roles.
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
