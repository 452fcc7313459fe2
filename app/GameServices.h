#pragma once
#include <memory>

#include "engine/core/Component.h"
#include "app/PlatformFlowServices.h"
#include "flow/IFlowTable.h"
#include "flow/TutorialFlowServices.h"
#include "app/OnlineFlowServices.h"
#include "storage/DealJournal.h"
#include "storage/PlayerPrefsGameStorage.h"
#include "storage/StatisticsTracker.h"
#include "table/ITableServices.h"
#include "tutorial/TutorialTablePresenter.h"

namespace CorvaneLab {

class GameController;
class SettingsController;

// The services of the table scene that the game states reach through IGameFlowServices: the settings,
// sound, the statistics (games started; each completed round is counted by the rules engine), the
// tutorial and the table's popups. Subsystems not built yet keep the quiet defaults (no advertisements).
class GameServices : public Engine::Component, public TutorialFlowServices {
public:
    GameServices();
    ~GameServices() override;

    StatisticsTracker& Statistics() { return *_statistics; }
    DealJournal& Deals() { return _deals; }
    // Keeps the game states' view of the table for as long as the scene lives.
    IFlowTable& AdoptTable(std::unique_ptr<IFlowTable> table) {
        _table = std::move(table);
        return *_table;
    }

    // The player's settings, read by the flow (and handed to the rules and the table by the root).
    void SetSettings(SettingsController& settings) { _settings = &settings; }
    // Keeps the table's services for as long as the scene lives.
    ITableServices& AdoptTableServices(std::unique_ptr<ITableServices> services) {
        _tableServices = std::move(services);
        return *_tableServices;
    }

    bool ConfirmCardOn() const override;
    bool CardsTooltipOn() const override;
    void SetShowingRemainingCardsTooltip(bool showing) override;

    // The controller the popups' choices go to; the result popups close when their state ends.
    void SetController(GameController& controller);

    void ShowGameScreen() override;
    void ShowPopup(PopupNames popup, std::any data = {}) override;
    void HideAllPopups() override;
    bool IsAnyPopupShowing() const override;
    // The popup on top, when it offers an advertisement, says none is available.
    void ShowNoAdsAvailable() override;

    // Online play: the tiers counted by the statistics (call before the statistics are handed out),
    // and what the game states ask of it.
    void SetOnlineTiers(std::vector<std::string> tierIds, const IOnlineTier& onlineTier);
    OnlineFlowServices& Online() { return _online; }
    std::int32_t ProcessPoints(bool win) override { return _online.ProcessPoints(win); }
    void SetupMultiplayerGame() override { _online.SetupMultiplayerGame(); }
    bool HigherTierUnlocked() const override { return _online.HigherTierUnlocked(); }
    void ClearHigherTierUnlocked() override { _online.ClearHigherTierUnlocked(); }
    bool ApplyLossPointsWhenRestartingExistingGame() const override {
        return _online.ApplyLossPointsWhenRestartingExistingGame();
    }
    bool ShowMultiplayerHelpFirstTimePlayingMultiplayer() const override {
        return _online.ShowMultiplayerHelpFirstTimePlayingMultiplayer();
    }
    bool ShowNotificationAboutAbandonedGame() const override { return _online.ShowNotificationAboutAbandonedGame(); }
    std::pair<float, float> FakeOpponentTurnTimeInterval() const override {
        return _online.FakeOpponentTurnTimeInterval();
    }
    Engine::Routine RunOpponentSearch(bool* found) override { return _online.RunOpponentSearch(found); }
    void NotifyProfile(std::int32_t playerIndex, ProfileEvent event, bool multiplayer) override {
        _online.NotifyProfile(playerIndex, event, multiplayer);
    }

    void OnNewGameStarted(bool multiplayer) override { _statistics->OnNewGameStarted(multiplayer); }
    std::int32_t GamesStarted() const override { return _statistics->Statistics().GamesStarted; }
    void OnApplicationPause(bool paused) override;
    void OnDestroy() override;

    // Native bridge and advertising.
    PlatformFlowServices& Platform() { return _platform; }
    void InitializePlatform() override { _platform.InitializePlatform(); }
    bool CanShowOnFinishedRound() const override { return _platform.CanShowOnFinishedRound(); }
    bool CanShowOnForceNewGame() const override { return _platform.CanShowOnForceNewGame(); }
    bool CanShowOnResumingGame() const override { return _platform.CanShowOnResumingGame(); }
    void ShowInterstitial() override { _platform.ShowInterstitial(); }
    bool RewardedAvailable() const override { return _platform.RewardedAvailable(); }
    void PlayRewarded(std::function<void(bool)> onDone) override { _platform.PlayRewarded(std::move(onDone)); }
    bool CanAskForRate() const override;
    void OnMultiplayerGameStarted() override { _platform.OnMultiplayerGameStarted(); }
    void OnMultiplayerGameFinished(bool win) override { _platform.OnMultiplayerGameFinished(win); }
    void OnDifficultyChangedManually(std::int32_t fromLevel, std::int32_t toLevel) override {
        _platform.OnDifficultyChangedManually(fromLevel, toLevel);
    }
    // What the tutorial asks of the table; lives as long as the scene.
    TutorialTablePresenter& TutorialPresenter() { return _tutorialPresenter; }

private:
    SettingsController* _settings = nullptr;
    std::unique_ptr<ITableServices> _tableServices;
    GameController* _controller = nullptr;
    PlayerPrefsGameStorage _storage;
    DealJournal _deals;
    std::unique_ptr<StatisticsTracker> _statistics;
    std::unique_ptr<IFlowTable> _table;
    PlatformFlowServices _platform;
    OnlineFlowServices _online;
    TutorialTablePresenter _tutorialPresenter;
};

} // namespace CorvaneLab
