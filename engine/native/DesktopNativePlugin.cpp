#include "engine/native/DesktopNativePlugin.h"

#include <algorithm>
#include <utility>

#include "engine/native/NativeMessenger.h"
#include "engine/platform/Log.h"

namespace Engine {

DesktopNativePlugin::DesktopNativePlugin(Options options, INativeScheduler& scheduler, IAdStandInView* view)
    : _options(std::move(options)), _scheduler(scheduler), _view(view) {
    Register();
}

std::optional<std::string> DesktopNativePlugin::Call(const std::string& method, const NativeArguments& arguments) {
    return _methods.Invoke(method, arguments);
}

void DesktopNativePlugin::Register() {
    using K = NativeKind;
    const auto none = [](auto action) {
        return [action](const NativeArguments&) -> std::optional<std::string> {
            action();
            return std::nullopt;
        };
    };
    _methods.Add("ShowInterstitial", {}, none([this] { ShowInterstitial(); }));
    _methods.Add("ShowRewarded", {}, none([this] { ShowRewarded(); }));
    _methods.Add("ShowBanner", {}, none([this] {
                     if (!_options.Settings.BannerFill) {
                         if (!_bannerNoFillLogged) Log::Info("Banner asked for: no fill");
                         _bannerNoFillLogged = true;
                         return;
                     }
                     _bannerVisible = true;
                     if (_view) _view->SetBannerVisible(true);
                 }));
    _methods.Add("HideBanner", {}, none([this] {
                     _bannerVisible = false;
                     if (_view) _view->SetBannerVisible(false);
                 }));
    _methods.Add("ShowNativeReview", {},
                 none([] { Log::Info("Native review requested: the desktop has no store review dialog"); }));
    _methods.Add("Vibrate", {K::Int}, [](const NativeArguments&) -> std::optional<std::string> { return std::nullopt; });
    _methods.Add("LogFirebaseEvent", {K::String}, [](const NativeArguments& a) -> std::optional<std::string> {
        Log::Info("Firebase event (not sent on the desktop): " + StringArg(a, 0));
        return std::nullopt;
    });
    _methods.Add("SetFirebaseUserProperty", {K::String, K::String},
                 [](const NativeArguments& a) -> std::optional<std::string> {
                     Log::Info("Firebase user property (not sent on the desktop): " + StringArg(a, 0) + " = " +
                               StringArg(a, 1));
                     return std::nullopt;
                 });
    _methods.Add("FBDeferredAppLink", {K::String}, [](const NativeArguments&) -> std::optional<std::string> {
        Log::Info("Deferred app link requested: the desktop has none");
        return std::nullopt;
    });
    _methods.Add("GetSafeArea", {}, [this](const NativeArguments&) -> std::optional<std::string> {
        return _options.SafeArea;
    });
}

void DesktopNativePlugin::Start() {
    LoadRewarded();
    // The first test keeps an empty std::function from being called, which would throw.
    if (!_options.HasConsent || !_options.HasConsent()) NativeMessenger::Send(ManagerObject, "ShowGDPRConsent");
}

void DesktopNativePlugin::LoadRewarded() {
    if (!_options.Settings.RewardedFill) return;
    const int wanted = std::max(0, _options.Settings.RewardedPreloaded);
    // Loads under way count too, so repeated calls do not start more than are wanted: with 2
    // wanted, 1 loaded and 1 loading, nothing starts.
    while (_loadedRewarded + _loadingRewarded < wanted) {
        ++_loadingRewarded;
        _scheduler.After(_options.Settings.RewardedLoadSeconds, [this] {
            --_loadingRewarded;
            ++_loadedRewarded;
            NativeMessenger::Send(AdManagerObject, "OnRewardedLoaded");
        });
    }
}

void DesktopNativePlugin::ShowRewarded() {
    if (_showing) {
        Log::Warning("Rewarded advertisement asked for while another advertisement shows; refused");
        NativeMessenger::Send(AdManagerObject, "OnRewardedClosed");
        return;
    }
    if (_loadedRewarded == 0) {
        // What a phone network does when asked for a video it has not loaded: it fails at once.
        Log::Info("Rewarded advertisement asked for with none loaded");
        NativeMessenger::Send(AdManagerObject, "OnRewardedClosed");
        return;
    }
    --_loadedRewarded;
    _rewardCompleted = false;
    AdStandIn ad;
    ad.Type = AdStandIn::Kind::Rewarded;
    ad.Seconds = _options.Settings.RewardedSeconds;
    ad.ClosableEarly = true;
    Present(ad);
    // Read after Present, which has just raised it; a value read earlier would make the countdown
    // below look stale, and no reward would be sent.
    const std::uint64_t token = _adToken;
    _scheduler.After(ad.Seconds, [this, token] {
        if (token != _adToken || !_showing) return;
        _rewardCompleted = true;
        NativeMessenger::Send(AdManagerObject, "OnRewardedCompleted");
        // With a view the panel stays up until closing is reported; without one nothing else would
        // end the advertisement, so it closes here, right after the completed message.
        if (_view) _view->MarkAdCompleted();
        else OnClosed(token);
    });
    LoadRewarded();
}

void DesktopNativePlugin::ShowInterstitial() {
    if (!_options.Settings.InterstitialFill) {
        Log::Info("Interstitial asked for: no fill");
        return;
    }
    if (_showing) return;
    AdStandIn ad;
    ad.Type = AdStandIn::Kind::Interstitial;
    ad.Seconds = _options.Settings.InterstitialCloseAfterSeconds;
    Present(ad);
    if (_view == nullptr) {
        const std::uint64_t token = _adToken;
        _scheduler.After(ad.Seconds, [this, token] { OnClosed(token); });
    }
}

void DesktopNativePlugin::Present(const AdStandIn& ad) {
    _showing = ad.Type;
    const std::uint64_t token = ++_adToken;
    Log::Info(ad.Type == AdStandIn::Kind::Rewarded ? "Showing the stand-in rewarded advertisement"
                                                   : "Showing the stand-in interstitial");
    // _showing and the token are set before this call, so a view that reports closing at once is
    // still accepted by OnClosed.
    if (_view) _view->ShowAd(ad, [this, token] { OnClosed(token); });
}

void DesktopNativePlugin::OnClosed(std::uint64_t token) {
    // The first advertisement has token 1 and closing raises it to 2, so the next gets 3 and a
    // leftover countdown holding 1 does nothing.
    if (token != _adToken || !_showing) return;
    const AdStandIn::Kind kind = *_showing;
    // State is cleared before HideAd and the message, so a second close report arriving during
    // them is ignored.
    _showing.reset();
    ++_adToken; // pending countdowns of this advertisement end here
    if (_view) _view->HideAd();
    if (kind == AdStandIn::Kind::Rewarded) NativeMessenger::Send(AdManagerObject, "OnRewardedClosed");
}

} // namespace Engine
