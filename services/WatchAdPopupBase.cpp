/*
 * Runs the offer of a rewarded advertisement. OnWatchAd either shows the notice or starts
 * playback, and the result comes back through a callback that grants the offer through the
 * subclass's OnAdWatched.
 */
#include "services/WatchAdPopupBase.h"

#include <exception>
#include <utility>

#include "engine/core/Object.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/AlphaGroup.h"
#include "preferences/CommonLogger.h"
#include "services/CorvaneManager.h"

namespace CorvaneLab {

void WatchAdPopupBase::Awake() {
    if (NoAdsAvailableText) NoAdsAvailableText->GetObject()->SetActive(false);
}

void WatchAdPopupBase::OnWatchAd(std::any parameter) {
    if (!CorvaneManager::RewardedAvailable()) {
        ShowNoAdsAvailable();
        return;
    }
    // A failure to start is logged and grants nothing; the popup stays usable.
    try {
        // The popup lives with the scene, as long as any advertisement can answer.
        CorvaneManager::PlayRewarded([this, parameter = std::move(parameter)](bool success) {
            if (success) OnAdWatched(parameter);
        });
    } catch (const std::exception& e) {
        CommonLogger::LogError("Could not play rewarded video: {0}", e.what());
    }
}

void WatchAdPopupBase::ShowNoAdsAvailable() {
    if (NoAdsAvailableText == nullptr) return;
    // A repeated tap restarts the notice. Left running, the earlier sequence would hide it too
    // soon through its last callback.
    Engine::Tweens::KillById(NoAdsAnimationId);
    Engine::AlphaGroup* text = NoAdsAvailableText;
    text->GetObject()->SetActive(true);
    text->SetAlpha(0.0f);
    Engine::Sequence sequence = Engine::Tweens::NewSequence();
    sequence.SetId(NoAdsAnimationId);
    sequence.Append(text->DoFade(1.0f, FadeAnimationDuration));
    // With the default durations the notice lasts 0.3 + 2.0 + 0.3 = 2.6 seconds.
    sequence.AppendInterval(NoAdsAvailableTextShowDuration);
    sequence.Append(text->DoFade(0.0f, FadeAnimationDuration));
    sequence.AppendCallback([text] { text->GetObject()->SetActive(false); });
}

} // namespace CorvaneLab
