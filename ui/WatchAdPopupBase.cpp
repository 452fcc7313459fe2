#include "ui/WatchAdPopupBase.h"

#include <exception>

#include "common/CommonLogger.h"
#include "engine/core/Object.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/AlphaGroup.h"

namespace CorvaneLab {

void WatchAdPopupBase::Awake() {
    if (NoAdsAvailableText) {
        NoAdsAvailableText->SetAlpha(0);
        NoAdsAvailableText->GetObject()->SetActive(false);
    }
}

void WatchAdPopupBase::OnWatchAd(std::any parameter) {
    if (!RewardedAvailable || !PlayRewarded || !RewardedAvailable()) {
        ShowNoAdsAvailable();
        return;
    }
    try {
        PlayRewarded([this, parameter = std::move(parameter)](bool earned) {
            if (earned) OnAdWatched(parameter);
        });
    } catch (const std::exception& e) {
        CommonLogger::LogError("Could not play rewarded video: {0}", e.what());
    }
}

void WatchAdPopupBase::ShowNoAdsAvailable() {
    if (NoAdsAvailableText == nullptr) return;
    // Stops a notice still running, whose final callback would otherwise hide the text partway
    // through the new one.
    Engine::Tweens::KillById(NoAdsAnimationId);
    Engine::AlphaGroup* text = NoAdsAvailableText;
    text->GetObject()->SetActive(true);
    text->SetAlpha(0);
    // With the defaults the notice lasts 0.3 + 3.0 + 0.3 = 3.6 seconds before its object is
    // deactivated.
    Engine::Tweens::NewSequence()
        .SetId(NoAdsAnimationId)
        .Append(text->DoFade(1, FadeAnimationDuration))
        .AppendInterval(NoAdsAvailableTextShowDuration)
        .Append(text->DoFade(0, FadeAnimationDuration))
        .AppendCallback([text] { text->GetObject()->SetActive(false); });
}

} // namespace CorvaneLab
