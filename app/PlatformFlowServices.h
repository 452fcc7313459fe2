#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

#include "engine/core/Event.h"
#include "flow/IFlowAdvertising.h"
#include "flow/IFlowAnalytics.h"
#include "flow/IFlowStartup.h"
#include "services/AdSettings.h"
#include "services/Analytics.h"

namespace CorvaneLab {

class GameController;
class IFlowTutorial;
class MultiplayerController;
class StatisticsTracker;

// What the game states ask of the platform services (native bridge, first screen, advertising rules,
// rating prompt, analytics), answered from the running game: the controller's start, the tutorial's
// stages and the kind of game.
class PlatformFlowServices : public IFlowStartup, public IFlowAdvertising, public IFlowAnalytics {
public:
    CorvaneLab::AdSettings AdSettings;

    // The controller and the tutorial its states follow (for the tutorial's stages); the finished games
    // of the rules engine reach analytics with the statistics' count.
    void Bind(GameController& controller, const IFlowTutorial& tutorial, const StatisticsTracker& statistics);

    // The loading screen: the native bridge and the banner of the screens.
    void InitializePlatform() override;
    void ShowGameScreen() override;
    // The desktop's pointer has no multi-touch to switch off; pinch zoom turns it on where it is used.
    void SetMultiTouch(bool /*enabled*/) override {}

    bool CanShowOnFinishedRound() const override { return AdSettings.CanShowOnFinishedRound(Conditions()); }
    bool CanShowOnForceNewGame() const override { return AdSettings.CanShowOnForceNewGame(Conditions()); }
    bool CanShowOnResumingGame() const override { return AdSettings.CanShowOnResumingGame(Conditions()); }
    void ShowInterstitial() override;
    bool RewardedAvailable() const override;
    void PlayRewarded(std::function<void(bool)> onDone) override;
    bool CanAskForRate() const override;

    AdConditions Conditions() const;

    // Levels by number, as the record names them.
    void OnDifficultyChangedManually(std::int32_t fromLevel, std::int32_t toLevel) override;
    // Online play's events: its tiers, their statistics and promotions.
    void BindOnline(MultiplayerController& multiplayer);
    void OnMultiplayerGameStarted() override;
    void OnMultiplayerGameFinished(bool win) override;

private:
    GameController* _controller = nullptr;
    const IFlowTutorial* _tutorial = nullptr;
    std::optional<double> _initializedAt;
    std::unique_ptr<GameAnalytics> _gameAnalytics;
    const StatisticsTracker* _statistics = nullptr;
    const MultiplayerController* _multiplayer = nullptr;
    bool _bannerHooked = false;
    Engine::Subscriptions _subscriptions;
};

} // namespace CorvaneLab
