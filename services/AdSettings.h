#pragma once
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>

#include "common/TutorialStage.h"

namespace CorvaneLab {

// What the interstitial rules look at, gathered by the caller from the running game.
struct AdConditions {
    bool ScreenControllerExists = false;
    // Seconds since the game controller was initialized; none while it is not.
    std::optional<double> SecondsSinceGameControllerInitialized;
    // Whether the tutorial has shown the given stage.
    std::function<bool(std::int32_t stage)> IsTutorialStageShown;
    bool HasGameContext = false;
    bool IsOnlineGame = false;
};

// When full-screen (interstitial) advertisements may appear (data asset "ad_settings.json").
struct AdSettings {
    static constexpr const char* AssetFileName = "ad_settings.json";

    float MinTimeToShowInterstitialSeconds = 5.0f;
    std::int32_t ShowInterstitialsFromThisTutorialStage = ToValue(TutorialStage::ThirdRoundEnd);
    bool ShowInterstitialOnResumingGame = true;
    bool ShowInterstitialOnForceNewGame = true;
    bool ShowInterstitialOnFinishedRound = true;

    // The app came back from the background.
    bool CanShowOnResumingGame(const AdConditions& conditions) const;
    // The player left a game for a new one.
    bool CanShowOnForceNewGame(const AdConditions& conditions) const;
    // A round ended (continued from its result, or drawn by an empty stock).
    bool CanShowOnFinishedRound(const AdConditions& conditions) const;

    // Missing or malformed entries keep their defaults and are logged.
    static AdSettings Load(const std::filesystem::path& file);

private:
    bool ControllerReady(const AdConditions& conditions) const;
    bool TutorialReady(const AdConditions& conditions) const;
};

} // namespace CorvaneLab
