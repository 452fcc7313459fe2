#include "services/corvane/AdManager.h"

#include "common/CommonLogger.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "services/CorvaneManager.h"

namespace Corvane {

void AdManager::OnCreate() {
    if (_instance && _instance != this) {
        CommonLogger::LogWarn("A second AdManager destroys itself");
        if (Engine::Scene* scene = GetScene()) scene->Destroy(this);
        return;
    }
    _instance = this;
}

void AdManager::OnDestroy() {
    // A duplicate being destroyed must not clear the pointer to the real instance.
    if (_instance == this) _instance = nullptr;
}

bool AdManager::OnMessage(const std::string& method, const std::string& /*payload*/) {
    if (_instance != this) return false;
    if (method == "OnRewardedLoaded") OnRewardedLoaded();
    else if (method == "OnRewardedCompleted") OnRewardedCompleted();
    else if (method == "OnRewardedClosed") OnRewardedClosed();
    else return false;
    return true;
}

void AdManager::OnRewardedLoaded() {
    // Fills the first free slot; a third report with both full changes nothing.
    if (!_rewardedLoaded1) _rewardedLoaded1 = true;
    else _rewardedLoaded2 = true;
}

void AdManager::OnRewardedCompleted() {
    if (!_rewardedPlaying) return;
    _completedRewarded = true;
    Finish(true);
}

void AdManager::OnRewardedClosed() {
    // After a completion nothing is playing any more, so the close that follows does not report a
    // failure.
    if (_rewardedPlaying) Finish(false);
}

void AdManager::Finish(bool success) {
    // Cleared before reporting, so code reached from the report already sees playback as over.
    _rewardedPlaying = false;
    ::CorvaneManager::OnRewardedFinished(success);
}

void AdManager::RewardedStarted() {
    _rewardedPlaying = true;
    _completedRewarded = false;
    if (_rewardedLoaded1) _rewardedLoaded1 = false;
    else _rewardedLoaded2 = false;
}

} // namespace Corvane
