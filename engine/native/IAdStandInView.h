#pragma once
#include <functional>

namespace Engine {

// A stand-in advertisement on screen: a full-window house panel with a countdown and a close button.
struct AdStandIn {
    enum class Kind : int { Rewarded = 0, Interstitial = 1 };
    Kind Type = Kind::Interstitial;
    // Rewarded: the countdown to the reward; interstitial: the wait before it can be closed.
    double Seconds = 5.0;
    // A rewarded panel can be closed at any time (forfeiting the reward); an interstitial only after
    // its wait.
    bool ClosableEarly = false;
};

// What draws the stand-in advertisements and the banner (the game, over everything else). The plug-in
// decides what is shown and when; the view only reports the close button.
class IAdStandInView {
public:
    virtual ~IAdStandInView() = default;
    virtual void ShowAd(const AdStandIn& ad, std::function<void()> onClosed) = 0;
    // The rewarded countdown ran out: the reward is granted, the panel waits to be closed.
    virtual void MarkAdCompleted() = 0;
    virtual void HideAd() = 0;
    virtual void SetBannerVisible(bool visible) = 0;
};

} // namespace Engine
