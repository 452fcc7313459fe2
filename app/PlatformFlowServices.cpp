#include "app/PlatformFlowServices.h"

#include <utility>

#include "ai/AIController.h"
#include "common/CommonLogger.h"
#include "engine/core/App.h"
#include "flow/GameController.h"
#include "flow/IFlowTutorial.h"
#include "online/MultiplayerController.h"
#include "online/Tier.h"
#include "services/CorvaneManager.h"
#include "services/RateController.h"
#include "storage/StatisticsTracker.h"
#include "ui/ScreenController.h"

namespace CorvaneLab {
namespace {
// Gives 0.0 when no engine is running.
double EngineTime() {
    const Engine::App* app = Engine::App::Current();
    return app ? app->GetClock().Time() : 0.0;
}

// Null both when there is no AI controller and when it has no such level, so callers need a single
// test.
const AILevel* FindLevel(int level) {
    if (!AIController::Exists()) return nullptr;
    const AIController* ai = AIController::Instance();
    return ai ? ai->GetLevel(level) : nullptr;
}
} // namespace

void PlatformFlowServices::Bind(GameController& controller, const IFlowTutorial& tutorial,
                                const StatisticsTracker& statistics) {
    _controller = &controller;
    _tutorial = &tutorial;
    _statistics = &statistics;
    GameController* owner = &controller;
    const StatisticsTracker* counts = &statistics;
    _gameAnalytics = std::make_unique<GameAnalytics>(
        &FindLevel, [counts] { return counts->Statistics().GamesFinished(); },
        [owner] { return owner->GameSettings.AnalyticsQuestRange; });
    controller.Manager().SetAnalytics(*_gameAnalytics);
}

void PlatformFlowServices::BindOnline(MultiplayerController& multiplayer) {
    _multiplayer = &multiplayer;
    _subscriptions.Add(multiplayer.TierPromoted.Connect([](const Tier& tier) { Analytics::OnPromoted(tier.Index()); }));
}

void PlatformFlowServices::OnMultiplayerGameStarted() {
    const Tier* tier = _controller && _multiplayer ? _multiplayer->TierById(_controller->GameContext().CurrentGameTierId) : nullptr;
    const TierStatistics* counts = tier && _statistics ? _statistics->FindTierStatistics(tier->Id()) : nullptr;
    if (tier == nullptr || counts == nullptr) {
        CommonLogger::LogError("Could not track analytics OnMultiplayerGameStarted event: {0}", "no tier for the game");
        return;
    }
    Analytics::OnMultiplayerGameStarted(tier->Index(), *counts);
}

void PlatformFlowServices::OnMultiplayerGameFinished(bool win) {
    // The statistics are the game's tier's; the index is the player's tier after the points were booked.
    const Tier* gameTier =
        _controller && _multiplayer ? _multiplayer->TierById(_controller->GameContext().CurrentGameTierId) : nullptr;
    const Tier* playerTier = _multiplayer ? _multiplayer->CurrentTier() : nullptr;
    const TierStatistics* counts = gameTier && _statistics ? _statistics->FindTierStatistics(gameTier->Id()) : nullptr;
    const GameSave* save = _controller ? _controller->GameContext().GameSave() : nullptr;
    if (playerTier == nullptr || counts == nullptr || save == nullptr) {
        CommonLogger::LogError("Could not track analytics OnMultiplayerGameFinished event: {0}", "no tier for the game");
        return;
    }
    Analytics::OnMultiplayerGameFinished(win, playerTier->Index(), *counts, save->GameResult.PlayerGameScore,
                                         _controller->GameSettings.AnalyticsQuestRange);
}

void PlatformFlowServices::OnDifficultyChangedManually(std::int32_t fromLevel, std::int32_t toLevel) {
    const AILevel* from = FindLevel(fromLevel);
    const AILevel* to = FindLevel(toLevel);
    // Both levels are needed, since the event describes the step from one to the other.
    if (from == nullptr || to == nullptr) {
        CommonLogger::LogError("Could not track analytics OnDifficultyChangedManually event: level {0} or {1} not found",
                               fromLevel, toLevel);
        return;
    }
    Analytics::OnDifficultyChangedManually(*from, *to);
}

void PlatformFlowServices::InitializePlatform() {
    CorvaneManager::Initialize();
    // The loading screen runs with the controller's start; the interstitial rules count from here, on
    // the engine's clock.
    if (!_initializedAt) _initializedAt = EngineTime();
    if (!_bannerHooked && ScreenController::Exists()) {
        if (ScreenController* screens = ScreenController::Instance()) {
            _bannerHooked = true;
            _subscriptions.Add(screens->BannerVisibilityChanged.Connect([](bool banner) {
                if (banner) CorvaneManager::ShowBanner();
                else CorvaneManager::HideBanner();
            }));
        }
    }
}

void PlatformFlowServices::ShowGameScreen() {
    if (!ScreenController::Exists()) return;
    if (ScreenController* screens = ScreenController::Instance()) {
        screens->Initialize();
        screens->Show(ScreenNames::Game, false, true, false);
    }
}

void PlatformFlowServices::ShowInterstitial() { CorvaneManager::ShowInterstitial(); }

bool PlatformFlowServices::RewardedAvailable() const { return CorvaneManager::RewardedAvailable(); }

void PlatformFlowServices::PlayRewarded(std::function<void(bool)> onDone) {
    CorvaneManager::PlayRewarded(std::move(onDone));
}

bool PlatformFlowServices::CanAskForRate() const {
    if (!RateController::Exists()) return false;
    const RateController* rate = RateController::Instance();
    return rate && rate->CanAskForRate();
}

AdConditions PlatformFlowServices::Conditions() const {
    AdConditions c;
    c.ScreenControllerExists = ScreenController::Exists();
    if (_controller && _controller->Initialized() && _initializedAt)
        c.SecondsSinceGameControllerInitialized = EngineTime() - *_initializedAt;
    const IFlowTutorial* tutorial = _tutorial;
    c.IsTutorialStageShown = [tutorial](std::int32_t stage) { return tutorial && tutorial->IsTutorialStageShown(stage); };
    if (_controller) {
        c.HasGameContext = true;
        c.IsOnlineGame = _controller->GameContext().MultiplayerGame;
    }
    return c;
}

} // namespace CorvaneLab
