#pragma once
#include <any>

#include "ui/Popup.h"

namespace Engine {
class AlphaGroup;
}

namespace CorvaneLab {

// A popup that offers something for watching a rewarded advertisement: with none ready it shows its
// no-ads notice for a moment; otherwise it plays one and grants the offer only when it was watched to
// the end.
class WatchAdPopupBase : public Popup {
public:
    static constexpr int NoAdsAnimationId = 4646;

    // The notice, hidden until needed.
    Engine::AlphaGroup* NoAdsAvailableText = nullptr;
    double FadeAnimationDuration = 0.3;
    double NoAdsAvailableTextShowDuration = 2.0;

    void Awake() override;
    void OnWatchAd(std::any parameter = {});
    void ShowNoAdsAvailable();

protected:
    // The advertisement was watched to the end.
    virtual void OnAdWatched(const std::any& parameter) = 0;
};

} // namespace CorvaneLab
