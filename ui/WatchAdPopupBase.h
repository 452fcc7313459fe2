#pragma once
#include <any>
#include <functional>

#include "ui/Popup.h"

namespace Engine {
class AlphaGroup;
}

namespace CorvaneLab {

// Base of the popups that offer a rewarded advertisement: when none is ready they show a short notice
// for a few seconds instead.
class WatchAdPopupBase : public Popup {
public:
    static constexpr int NoAdsAnimationId = 4646;

    // The notice (an alpha group over its text).
    Engine::AlphaGroup* NoAdsAvailableText = nullptr;
    double NoAdsAvailableTextShowDuration = 3.0;
    double FadeAnimationDuration = 0.3;

    // The platform's rewarded advertisement; none: no advertisement is ever ready.
    std::function<bool()> RewardedAvailable;
    std::function<void(std::function<void(bool)>)> PlayRewarded;

    void Awake() override;
    // Plays a rewarded advertisement and, once it was watched, calls OnAdWatched(parameter).
    void OnWatchAd(std::any parameter = {});
    void ShowNoAdsAvailable();
    virtual void OnAdWatched(const std::any& /*parameter*/) {}
};

} // namespace CorvaneLab
