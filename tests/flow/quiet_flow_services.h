#pragma once
// Every role of the game states' services, answered as a scene without them would: a finished tutorial,
// no popups, no advertisements, default settings and no online play. Tests override what they watch.
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "flow/FlowServices.h"

namespace CorvaneLab::FlowTest {

class QuietFlowServices : public IFlowStartup,
                          public IFlowSound,
                          public IFlowSettings,
                          public IFlowStatistics,
                          public IFlowTutorial,
                          public IFlowTips,
                          public IFlowPopups,
                          public IFlowAdvertising,
                          public IFlowAnalytics,
                          public IFlowOnline,
                          public IFlowProfiles {
public:
    FlowServices Roles() {
        return {.Startup = *this,
                .Sound = *this,
                .Settings = *this,
                .Statistics = *this,
                .Tutorial = *this,
                .Tips = *this,
                .Popups = *this,
                .Advertising = *this,
                .Analytics = *this,
                .Online = *this,
                .Profiles = *this};
    }

    void InitializePlatform() override {}
    void ShowGameScreen() override {}
    void SetMultiTouch(bool) override {}

    void PlaySound(Sfx) override {}

    bool ConfirmCardOn() const override { return false; }
    bool CardsTooltipOn() const override { return true; }
    void SetShowingRemainingCardsTooltip(bool) override {}

    void OnNewGameStarted(bool) override {}
    std::int32_t GamesStarted() const override { return 0; }

    bool TryApplyTutorialRound(GameManager&) override { return false; }
    bool TryChooseAction(GameAction&) override { return false; }
    bool IsTutorialActive() const override { return false; }
    std::int32_t TutorialStage() const override { return 1000; }
    bool IsTutorialStageShown(std::int32_t stage) const override { return TutorialStage() >= stage; }
    bool AlwaysShowDeadwoodIndicator() const override { return false; }
    std::int32_t GamesToShowDeadwoodIndicator() const override { return 3; }
    void OnInactive() override {}
    void OnCardDistribution() override {}
    void OnDiscardReveal() override {}
    void OnTookFromStock() override {}
    void OnTookFromDiscard() override {}
    void OnDiscarded(Card) override {}
    void OnPassed() override {}
    void OnKnocked() override {}
    void OnGin() override {}
    void OnBigGin() override {}
    void OnRoundFinished() override {}
    void OnDismissedHowToPlayPopup() override {}
    void ShowHintTip(const GameAction&) override {}

    bool ShouldShowTip(const std::string&) const override { return false; }
    bool HasShownTutorialTip(const std::string&) const override { return true; }
    void SetTutorialTipAsShown(const std::string&) override {}
    Engine::Routine ShowTip(std::string, std::optional<double>, std::string, bool) override { co_return; }
    void HideTip(bool) override {}
    bool IsShowingTips() const override { return false; }
    bool IsShowingTip(const std::string&) const override { return false; }
    void HideAllPointingControls() override {}
    std::string TipText(const std::string&) const override { return {}; }

    void ShowPopup(PopupNames, std::any) override {}
    void HideAllPopups() override {}
    bool IsAnyPopupShowing() const override { return false; }
    void ShowNoAdsAvailable() override {}

    bool CanShowOnFinishedRound() const override { return false; }
    bool CanShowOnForceNewGame() const override { return false; }
    bool CanShowOnResumingGame() const override { return false; }
    void ShowInterstitial() override {}
    bool RewardedAvailable() const override { return false; }
    void PlayRewarded(std::function<void(bool)> onDone) override {
        if (onDone) onDone(false);
    }
    bool CanAskForRate() const override { return false; }

    void OnDifficultyChangedManually(std::int32_t, std::int32_t) override {}
    void OnMultiplayerGameStarted() override {}
    void OnMultiplayerGameFinished(bool) override {}

    std::int32_t ProcessPoints(bool) override { return 0; }
    void SetupMultiplayerGame() override {}
    std::vector<PopupNames> TakeGameEndPopups() override { return {}; }
    bool ApplyLossPointsWhenRestartingExistingGame() const override { return true; }
    bool ShowMultiplayerHelpFirstTimePlayingMultiplayer() const override { return false; }
    bool ShowNotificationAboutAbandonedGame() const override { return false; }
    std::pair<float, float> FakeOpponentTurnTimeInterval() const override { return {2.0f, 5.0f}; }
    Engine::Routine RunOpponentSearch(bool* found) override {
        if (found) *found = true;
        co_return;
    }

    void NotifyProfile(std::int32_t, ProfileEvent, bool) override {}
};

} // namespace CorvaneLab::FlowTest
