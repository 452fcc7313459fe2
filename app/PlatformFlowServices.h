#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

#include "engine/core/Event.h"
#include "services/AdSettings.h"
#include "services/Analytics.h"

namespace CorvaneLab {

class GameController;
class IGameFlowServices;
class MultiplayerController;
class StatisticsTracker;

// What the game states ask of the platform services (native bridge, advertising rules), answered
// from the running game: the controller's start, the tutorial's stages and the kind of game.
class PlatformFlowServices {
public:
    CorvaneLab::AdSettings AdSettings;

    // The controller and the services its states use (for the tutorial's stages); the finished games
    // of the rules engine reach analytics with the statistics' count.
    void Bind(GameController& controller, const IGameFlowServices& services, const StatisticsTracker& statistics);

    // The loading screen: the native bridge and the banner of the screens.
    void InitializePlatform();
    bool CanShowOnFinishedRound() const { return AdSettings.CanShowOnFinishedRound(Conditions()); }
    bool CanShowOnForceNewGame() const { return AdSettings.CanShowOnForceNewGame(Conditions()); }
    bool CanShowOnResumingGame() const { return AdSettings.CanShowOnResumingGame(Conditions()); }
    void ShowInterstitial();
    bool RewardedAvailable() const;
    void PlayRewarded(std::function<void(bool)> onDone);

    AdConditions Conditions() const;

    // Levels by number, as the record names them.
    void OnDifficultyChangedManually(std::int32_t fromLevel, std::int32_t toLevel);
    // Online play's events: its tiers, their statistics and promotions.
    void BindOnline(MultiplayerController& multiplayer);
    void OnMultiplayerGameStarted();
    void OnMultiplayerGameFinished(bool win);

private:
    GameController* _controller = nullptr;
    const IGameFlowServices* _services = nullptr;
    std::optional<double> _initializedAt;
    std::unique_ptr<GameAnalytics> _gameAnalytics;
    const StatisticsTracker* _statistics = nullptr;
    const MultiplayerController* _multiplayer = nullptr;
    bool _bannerHooked = false;
    Engine::Subscriptions _subscriptions;
};

} // namespace CorvaneLab
