#pragma once
// The tutorial's services of a scene without a table: nothing is shown and nothing is showing. Tests
// override what they watch.
#include <optional>
#include <string>

#include "tutorial/ITutorialServices.h"

namespace CorvaneLab::TutorialTest {

class QuietTutorialServices : public ITutorialServices {
public:
    void RaiseCard(Card) override {}
    void DarkenCard(Card) override {}
    void ResetCardHighlight(Card) override {}
    void LiftPlayerHand() override {}
    void RelayStockPile() override {}

    void PointAt(TutorialTarget, PointingControlLocation, PointingTypes, std::optional<Card>) override {}
    void HideAllPointingControls() override {}
    void ShowStageTip(TutorialStage) override {}
    Engine::Routine ShowTip(TutorialTips, std::optional<double>, std::string, bool) override { co_return; }
    void HideTip(bool) override {}
    bool IsShowingTips() const override { return false; }
    bool IsShowingTip(TutorialTips) const override { return false; }

    void UpdateHintButtonVisibility() override {}
    void UpdateNewGameButtonVisibility() override {}
    void UpdateCardsTooltipVisibility() override {}
    bool IsHintButtonVisible() const override { return false; }
    void BumpHintButton() override {}
    void ShowCardsPlayedTip() override {}
    bool CanShowCardsPlayedTip() const override { return true; }
    bool IsHowToPlayPopupOnTop() const override { return false; }

    bool IsCardsTooltipOn() const override { return true; }
    void ToggleCardsTooltip() override {}

    void ReportTutorialStage(TutorialStage) override {}
};

} // namespace CorvaneLab::TutorialTest
