#pragma once
#include <functional>

#include "engine/core/Math.h"
#include "tutorial/ITutorialServices.h"

namespace CorvaneLab {

class CardItem;
class PopupController;
class TutorialControl;
class UIController;

// The tutorial on the real table: the player's card items, the piles, buttons and popups pointed at,
// and the tip bubble, whose terms come from the localization controller's data.
class TutorialTablePresenter : public ITutorialServices {
public:
    // The table and its popups, set by the composition root once they are built (none: nothing is
    // shown, as in a scene of the tutorial alone). They must outlive their use here.
    void SetTable(UIController* table, PopupController* popups) {
        _table = table;
        _popups = popups;
    }

    // Settings and analytics are other subsystems': set by the composition root when they exist.
    std::function<bool()> CardsTooltipSetting;
    std::function<void()> ToggleCardsTooltipSetting;
    std::function<void(TutorialStage)> OnTutorialStageReported;

    void RaiseCard(Card card) override;
    void DarkenCard(Card card) override;
    void ResetCardHighlight(Card card) override;
    void LiftPlayerHand() override;
    void RelayStockPile() override;
    void PointAt(TutorialTarget target, PointingControlLocation location, PointingTypes type,
                 std::optional<Card> card = std::nullopt) override;
    void HideAllPointingControls() override;
    void ShowStageTip(TutorialStage stage) override;
    Engine::Routine ShowTip(TutorialTips tip, std::optional<double> duration, std::string parameter,
                            bool restorePreviousTip) override;
    void HideTip(bool animate) override;
    bool IsShowingTips() const override;
    bool IsShowingTip(TutorialTips tip) const override;
    void UpdateHintButtonVisibility() override;
    void UpdateNewGameButtonVisibility() override;
    void UpdateCardsTooltipVisibility() override;
    bool IsHintButtonVisible() const override;
    void BumpHintButton() override;
    void ShowCardsPlayedTip() override;
    bool CanShowCardsPlayedTip() const override;
    bool IsHowToPlayPopupOnTop() const override;
    bool IsCardsTooltipOn() const override { return CardsTooltipSetting ? CardsTooltipSetting() : true; }
    void ToggleCardsTooltip() override {
        if (ToggleCardsTooltipSetting) ToggleCardsTooltipSetting();
    }
    void ReportTutorialStage(TutorialStage stage) override {
        if (OnTutorialStageReported) OnTutorialStageReported(stage);
    }

    // The term of a tip, or empty after the warning "Could not find tutorial tip with id {0}".
    static std::string TipTerm(TutorialTips tip);
    // The term of a stage's prompt, or empty after the warning "Could not find tutorial tip for stage {0}".
    static std::string StageTipTerm(TutorialStage stage);

private:
    UIController* Table() const { return _table; }
    TutorialControl* Control() const;
    CardItem* PlayerCardItem(Card card) const;
    std::optional<Engine::Vec2> TargetPosition(TutorialTarget target, std::optional<Card> card) const;

    UIController* _table = nullptr;
    PopupController* _popups = nullptr;
};

} // namespace CorvaneLab
