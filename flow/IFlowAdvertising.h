#pragma once
#include <functional>

namespace CorvaneLab {

// Advertising and the rating prompt: when they may be shown, and showing them.
class IFlowAdvertising {
public:
    virtual ~IFlowAdvertising() = default;

    virtual bool CanShowOnFinishedRound() const = 0;
    virtual bool CanShowOnForceNewGame() const = 0;
    virtual bool CanShowOnResumingGame() const = 0;
    virtual void ShowInterstitial() = 0;
    virtual bool RewardedAvailable() const = 0;
    // Calls onDone(earned) later on the main thread; may throw when the request fails.
    virtual void PlayRewarded(std::function<void(bool)> onDone) = 0;
    virtual bool CanAskForRate() const = 0;
};

} // namespace CorvaneLab
