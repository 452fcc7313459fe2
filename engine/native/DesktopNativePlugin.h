#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "engine/native/DesktopPluginSettings.h"
#include "engine/native/IAdStandInView.h"
#include "engine/native/INativePlugin.h"
#include "engine/native/INativeScheduler.h"
#include "engine/native/NativeMethodTable.h"

namespace Engine {

// The desktop's native plug-in: answers every method of the phone plug-in the way a desktop would.
// Advertising never touches the network: rewarded advertisements "load" after a delay and play as a
// house panel (completed after the countdown, closed when dismissed early); interstitials show a
// panel that can be closed after a few seconds. The review prompt opens nothing, vibration does
// nothing, and the safe area is the configured inset string (empty: the engine's own).
class DesktopNativePlugin : public INativePlugin {
public:
    // Objects the plug-in addresses its messages to.
    static constexpr const char* AdManagerObject = "AdManager";
    static constexpr const char* ManagerObject = "CorvaneManager";
    // The consent key the phone plug-in checks before asking for consent.
    static constexpr const char* ConsentKey = "gdprconsent";

    struct Options {
        DesktopPluginSettings Settings;
        // "top/bottom/left/right" in pixels, or empty.
        std::string SafeArea;
        // Whether consent was given already; without one, consent is asked at every start.
        std::function<bool()> HasConsent;
    };

    // The scheduler and the view must outlive the plug-in; without a view the panels are invisible
    // and an interstitial closes itself after its wait, a rewarded one after its countdown.
    DesktopNativePlugin(Options options, INativeScheduler& scheduler, IAdStandInView* view);

    std::optional<std::string> Call(const std::string& method, const NativeArguments& arguments) override;

    // What a phone plug-in does when it is created: load advertisements, ask for consent.
    void Start();

    bool IsShowingAd() const { return _showing.has_value(); }
    bool IsBannerVisible() const { return _bannerVisible; }
    int LoadedRewarded() const { return _loadedRewarded; }
    const DesktopPluginSettings& Settings() const { return _options.Settings; }

private:
    void Register();
    void LoadRewarded();
    void ShowRewarded();
    void ShowInterstitial();
    void Present(const AdStandIn& ad);
    void OnClosed(std::uint64_t token);

    Options _options;
    INativeScheduler& _scheduler;
    IAdStandInView* _view;
    NativeMethodTable _methods;
    int _loadedRewarded = 0;
    int _loadingRewarded = 0;
    std::optional<AdStandIn::Kind> _showing;
    std::uint64_t _adToken = 0;
    bool _rewardCompleted = false;
    bool _bannerVisible = false;
    bool _bannerNoFillLogged = false;
};

} // namespace Engine
