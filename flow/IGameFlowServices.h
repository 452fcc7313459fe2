#pragma once
#include <any>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <utility>

#include "common/Sfx.h"
#include "engine/routine/Routine.h"
#include "rules/Card.h"
#include "rules/GameAction.h"
#include "rules/RoundResultTypes.h"
#include "ui/PopupNames.h"

namespace CorvaneLab {

class GameManager;

// Moments the player's and the opponent's profile controls of online play are told about.
enum class ProfileEvent : std::int32_t {
    ActionStart = 0,
    ActionEnd = 1,
    TurnEnd = 2,
    GameLaunch = 3,
    NewRound = 4,
    PlayerKnockOrGin = 5,
    KnockOrGin = 6,
    RoundWin = 7,
    RoundLose = 8,
    RoundDraw = 9,
};

// What the game states ask of the subsystems around the table: tutorial, popups, advertising, rating
// prompt, analytics, online play and its profiles, settings, statistics and sound. Every default
// describes a finished tutorial, no popups, no advertisements, default settings and no online play, so
// the state machine runs on its own (tests, tools); the composition root hands in the real services.
class IGameFlowServices {
public:
    virtual ~IGameFlowServices() = default;

    // Start-up.
    virtual void InitializePlatform() {}
    virtual void ShowGameScreen() {}
    virtual void SetMultiTouch(bool /*enabled*/) {}

    // Sound.
    virtual void PlaySound(Sfx sfx);

    // Settings.
    virtual bool ConfirmCardOn() const { return false; }
    virtual bool CardsTooltipOn() const { return true; }
    virtual void SetShowingRemainingCardsTooltip(bool /*showing*/) {}

    // Statistics.
    virtual void OnNewGameStarted(bool /*multiplayer*/) {}
    virtual std::int32_t GamesStarted() const { return 0; }

    // Tutorial: the scripted deal and moves, and the events it follows.
    virtual bool TryApplyTutorialRound(GameManager& /*manager*/) { return false; }
    virtual bool TryChooseAction(GameAction& /*action*/) { return false; }
    virtual bool IsTutorialActive() const { return false; }
    virtual std::int32_t TutorialStage() const { return 1000; }
    // Whether the tutorial has shown that stage (the interstitial rules wait for one).
    virtual bool IsTutorialStageShown(std::int32_t stage) const { return TutorialStage() >= stage; }
    virtual bool AlwaysShowDeadwoodIndicator() const { return false; }
    virtual std::int32_t GamesToShowDeadwoodIndicator() const { return 3; }
    virtual void OnInactive() {}
    virtual void OnCardDistribution() {}
    virtual void OnDiscardReveal() {}
    virtual void OnTookFromStock() {}
    virtual void OnTookFromDiscard() {}
    virtual void OnDiscarded(Card /*card*/) {}
    virtual void OnPassed() {}
    virtual void OnKnocked() {}
    virtual void OnGin() {}
    virtual void OnBigGin() {}
    virtual void OnRoundFinished() {}
    virtual void OnDismissedHowToPlayPopup() {}
    virtual void ShowHintTip(const GameAction& /*hint*/) {}
    // Tips by their name ("YouMustDiscardACard"); a duration of none is the tip's default.
    virtual bool ShouldShowTip(const std::string& /*tip*/) const { return false; }
    virtual bool HasShownTutorialTip(const std::string& /*tip*/) const { return true; }
    virtual void SetTutorialTipAsShown(const std::string& /*tip*/) {}
    virtual Engine::Routine ShowTip(std::string tip, std::optional<double> duration, std::string parameter,
                                    bool restorePreviousTip);
    virtual void HideTip(bool /*animate*/) {}
    virtual bool IsShowingTips() const { return false; }
    virtual bool IsShowingTip(const std::string& /*tip*/) const { return false; }
    virtual void HideAllPointingControls() {}
    // The tip's text in the current language (the localization controller's term for it).
    virtual std::string TipText(const std::string& tip) const;

    // Popups.
    virtual void ShowPopup(PopupNames /*popup*/, std::any /*data*/ = {}) {}
    virtual void HideAllPopups() {}
    virtual bool IsAnyPopupShowing() const { return false; }
    // The popup on top asked for a rewarded advertisement and shows that none is available.
    virtual void ShowNoAdsAvailable() {}

    // Advertising and the rating prompt.
    virtual bool CanShowOnFinishedRound() const { return false; }
    virtual bool CanShowOnForceNewGame() const { return false; }
    virtual bool CanShowOnResumingGame() const { return false; }
    virtual void ShowInterstitial() {}
    virtual bool RewardedAvailable() const { return false; }
    // Calls onDone(earned) later on the main thread; may throw when the request fails.
    virtual void PlayRewarded(std::function<void(bool)> onDone);
    virtual bool CanAskForRate() const { return false; }

    // Analytics.
    virtual void OnDifficultyChangedManually(std::int32_t /*fromLevel*/, std::int32_t /*toLevel*/) {}
    virtual void OnMultiplayerGameStarted() {}
    virtual void OnMultiplayerGameFinished(bool /*win*/) {}

    // Online play.
    virtual std::int32_t ProcessPoints(bool /*win*/) { return 0; }
    virtual void SetupMultiplayerGame() {}
    virtual bool HigherTierUnlocked() const { return false; }
    virtual void ClearHigherTierUnlocked() {}
    virtual bool ApplyLossPointsWhenRestartingExistingGame() const { return true; }
    virtual bool ShowMultiplayerHelpFirstTimePlayingMultiplayer() const { return false; }
    virtual bool ShowNotificationAboutAbandonedGame() const { return false; }
    virtual std::pair<float, float> FakeOpponentTurnTimeInterval() const { return {2.0f, 5.0f}; }
    // The opponent search of a new online game; sets found to whether an opponent was found.
    virtual Engine::Routine RunOpponentSearch(bool* found);
    // playerIndex 0 is the player's profile, 1 the opponent's.
    virtual void NotifyProfile(std::int32_t /*playerIndex*/, ProfileEvent /*event*/, bool /*multiplayer*/ = false) {}

    static IGameFlowServices& Defaults();
};

} // namespace CorvaneLab
