#pragma once
#include "table/ITableServices.h"

namespace CorvaneLab {

class TutorialController;

// The table's services with the tutorial's part answered by the tutorial controller (when there is
// one; without one, as a table on its own answers). The composition root's table services derive from
// this and answer the other roles.
class TutorialTableServices : public ITableServices {
public:
    // The controller must outlive this object's use.
    void SetTutorial(TutorialController* tutorial) { _tutorial = tutorial; }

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

private:
    TutorialController* Tutorial() const { return _tutorial; }

    TutorialController* _tutorial = nullptr;
};

} // namespace CorvaneLab
