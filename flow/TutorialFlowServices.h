#pragma once
#include "flow/IFlowTips.h"
#include "flow/IFlowTutorial.h"

namespace CorvaneLab {

class LocalizationController;
class TutorialController;

// The game states' tutorial and tips answered by the tutorial controller (once it is set; without one
// the tutorial counts as finished and shows nothing).
class TutorialFlowServices : public IFlowTutorial, public IFlowTips {
public:
    // The tutorial answered through; it must outlive these services or be unset. Default: none.
    void SetTutorial(TutorialController* tutorial) { _tutorial = tutorial; }
    // The texts a tip without a term of its own is read from; they must outlive these services or be
    // unset. Default: none (such a tip has no text).
    void SetTexts(const LocalizationController* texts) { _texts = texts; }

    bool TryApplyTutorialRound(GameManager& manager) override;
    // The action is passed by reference for the controller to fill in. Without a controller the
    // result is false and the action is left as it was.
    bool TryChooseAction(GameAction& action) override;
    bool IsTutorialActive() const override;
    std::int32_t TutorialStage() const override;
    bool IsTutorialStageShown(std::int32_t stage) const override;
    bool AlwaysShowDeadwoodIndicator() const override;
    std::int32_t GamesToShowDeadwoodIndicator() const override;
    void OnInactive() override;
    void OnCardDistribution() override;
    void OnDiscardReveal() override;
    void OnTookFromStock() override;
    void OnTookFromDiscard() override;
    void OnDiscarded(Card card) override;
    void OnPassed() override;
    void OnKnocked() override;
    void OnGin() override;
    void OnBigGin() override;
    void OnRoundFinished() override;
    void OnDismissedHowToPlayPopup() override;
    void ShowHintTip(const GameAction& hint) override;
    bool ShouldShowTip(const std::string& tip) const override;
    // Also true when the tip cannot be looked up, so true alone does not prove that the player saw
    // it.
    bool HasShownTutorialTip(const std::string& tip) const override;
    void SetTutorialTipAsShown(const std::string& tip) override;
    Engine::Routine ShowTip(std::string tip, std::optional<double> duration, std::string parameter,
                            bool restorePreviousTip) override;
    void HideTip(bool animate) override;
    bool IsShowingTips() const override;
    bool IsShowingTip(const std::string& tip) const override;
    void HideAllPointingControls() override;
    std::string TipText(const std::string& tip) const override;

private:
    TutorialController* Tutorial() const { return _tutorial; }

    TutorialController* _tutorial = nullptr;
    const LocalizationController* _texts = nullptr;
};

} // namespace CorvaneLab
