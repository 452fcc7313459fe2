#pragma once
#include <string>

#include "engine/core/Component.h"

namespace Corvane {

// Tracks the rewarded advertisements the plug-in reports: two slots of loaded ones, and the one that
// is playing. Lives on the object "AdManager", which the plug-in addresses its messages to; a second
// instance destroys itself.
class AdManager : public Engine::Component {
public:
    static constexpr const char* ObjectName = "AdManager";

    static AdManager* Instance() { return _instance; }

    void OnCreate() override;
    void OnDestroy() override;
    bool OnMessage(const std::string& method, const std::string& payload) override;

    // "OnRewardedLoaded", "OnRewardedCompleted", "OnRewardedClosed" (the argument is ignored).
    void OnRewardedLoaded();
    void OnRewardedCompleted();
    void OnRewardedClosed();

    bool RewardedAvailable() const { return _rewardedLoaded1 || _rewardedLoaded2; }
    // A rewarded advertisement starts playing: it takes one loaded slot.
    void RewardedStarted();
    bool RewardedIsPlaying() const { return _rewardedPlaying; }
    bool CompletedRewarded() const { return _completedRewarded; }

private:
    // Whichever of completed and closed arrives first decides; the later one finds nothing playing.
    void Finish(bool success);

    static inline AdManager* _instance = nullptr;
    bool _rewardedLoaded1 = false;
    bool _rewardedLoaded2 = false;
    bool _rewardedPlaying = false;
    bool _completedRewarded = false;
};

} // namespace Corvane
