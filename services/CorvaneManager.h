#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "engine/native/INativePlugin.h"
#include "engine/platform/DeviceInfo.h"
#include "services/corvane/Analytics.h"

namespace Corvane {
class AdManager;
}

// The game's one way to the app's native side: advertising, analytics, the store's review prompt,
// vibration and the display's safe area. Calls go to the plug-in object by method name; its answers
// come back as messages to the objects "AdManager" and "CorvaneManager". Without a plug-in object
// (no platform set up) advertisement calls are skipped, so a rewarded advertisement never completes.
class CorvaneManager {
public:
    using OnRewardedCompleted = std::function<void(bool success)>;
    using OnRewardedReady = std::function<void()>;

    // What the composition root hands in before Initialize: how to make the plug-in object and the
    // analytics services of this platform.
    struct Platform {
        std::function<std::unique_ptr<Engine::INativePlugin>()> CreatePlugin;
        std::function<Corvane::AnalyticsServices()> CreateAnalytics;
        // Runs after the plug-in object exists (a stand-in starts loading advertisements here).
        std::function<void()> PluginCreated;
    };
    static void SetPlatform(Platform platform);

    // Once per app run (the loading screen): the analytics object, the plug-in object, the
    // advertisement object, the analytics set-up and the screen view "session_start".
    static void Initialize();
    static bool IsInitialized() { return State().Initialized; }
    // The scene with the facade's objects is going away: forget them (a new scene initializes again).
    static void Shutdown();

    static void ShowInterstitial();
    static void PlayRewarded(OnRewardedCompleted callback);
    static bool RewardedAvailable();
    static bool RewardedPlaying();
    // The plug-in's answer to the rewarded advertisement being played (true: watched to the end).
    static void OnRewardedFinished(bool status);
    static void ShowBanner();
    static void HideBanner();
    static void ShowNativeReview();
    static void Vibrate(int milliseconds);
    static void LogFirebaseEvent(const std::string& eventName);
    static void SetFirebaseUserProperty(const std::string& property, const std::string& value);
    static void FBDeepLinkCallback(const std::string& data);
    static void RegisterFCM() {}

    // The plug-in's insets "top/bottom/left/right" applied to the screen (origin bottom left), or the
    // engine's safe area when it has none. A malformed answer is logged once and ignored.
    static Engine::DeviceInfo::Rect GetSafeArea();
    // Room kept for the banner: 8 % of the engine's safe-area height.
    static float GetBannerHeight();
    // The safe area from an inset string over a screen; none for an empty or malformed string.
    static std::optional<Engine::DeviceInfo::Rect> ParseSafeArea(const std::string& insets, int screenWidth,
                                                                 int screenHeight);

    // Analytics forwarding; each does nothing without the analytics component.
    static void SendPageOrEvent(const std::string& page, const std::string& category = {},
                                const std::string& action = {}, std::int64_t amount = 0);
    static void SendDesignEvent(const std::string& eventName, float eventValue = 1.0f);
    static void SendProgressionEvent(Corvane::ProgressionStatus status, const std::string& progression01,
                                     const std::string& progression02 = {}, const std::string& progression03 = {},
                                     int score = 0);

    static Engine::INativePlugin* Plugin() { return State().Plugin.get(); }

private:
    struct Data {
        Platform Setup;
        OnRewardedCompleted RewardedCallback;
        OnRewardedReady RewardedReady; // never set: the plug-in has no such message
        bool Initialized = false;
        std::unique_ptr<Engine::INativePlugin> Plugin;
        std::string LastBadSafeArea;
    };
    static Data& State();
    // The bridge's advertising and analytics objects (none before Initialize, or after their scene).
    static Corvane::AdManager* Ads();
    static Corvane::Analytics* Tracker();
    static void Call(const std::string& method, const Engine::NativeArguments& arguments = {});
};
