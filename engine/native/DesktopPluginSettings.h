#pragma once
#include <filesystem>

namespace Engine {

// How the desktop plug-in's stand-in advertisements behave (data asset "desktop_plugin.json"), so
// that runs and tests can simulate no fill, slow loads, early closes and completed views.
struct DesktopPluginSettings {
    static constexpr const char* AssetFileName = "desktop_plugin.json";

    bool RewardedFill = true;           // false: rewarded advertisements never load
    double RewardedLoadSeconds = 2.0;   // from asking for one to "OnRewardedLoaded"
    int RewardedPreloaded = 2;          // how many the plug-in keeps loaded
    double RewardedSeconds = 15.0;      // countdown to the reward
    bool InterstitialFill = true;       // false: interstitials are never shown
    bool BannerFill = true;             // false: the banner is never shown (nor room kept for it)
    double InterstitialCloseAfterSeconds = 5.0;
    // The autoplay watches advertisements to the end (rewarded: reward earned) or closes them as soon
    // as it may (rewarded: no reward).
    bool AutoplayWatchesAds = true;
    // The rating the autoplay gives in the rating prompt (0: closes it without a rating).
    int AutoplayRatingStars = 4;

    // Missing or malformed entries keep their defaults and are logged; a missing file gives defaults.
    static DesktopPluginSettings Load(const std::filesystem::path& file);
};

} // namespace Engine
