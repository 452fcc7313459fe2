/*
 * Holds the default service behaviour that needs more than an inline body. Sound and tip texts go
 * to the media and localization controllers if these exist, while the awaitable and callback
 * defaults answer at once so that no state is left waiting.
 */
#include "flow/IGameFlowServices.h"

#include "preferences/LocalizationController.h"
#include "preferences/MediaController.h"

namespace CorvaneLab {

void IGameFlowServices::PlaySound(Sfx sfx) {
    if (MediaController* media = MediaController::Existing()) media->PlaySound(sfx);
}

// Gives an empty string when there is no localization controller or it has no entry for the tip.
std::string IGameFlowServices::TipText(const std::string& tip) const {
    const LocalizationController* localization = LocalizationController::Existing();
    const TutorialTipLocalizationInfo* info = localization ? localization->GetTutorialTipLocalizationInfo(tip) : nullptr;
    return info ? localization->Translate(info->TutorialTipTerm) : std::string();
}

Engine::Routine IGameFlowServices::ShowTip(std::string, std::optional<double>, std::string, bool) { co_return; }

// Answers inside the call itself, so a caller must be ready for onDone before PlayRewarded
// returns.
void IGameFlowServices::PlayRewarded(std::function<void(bool)> onDone) {
    if (onDone) onDone(false);
}

Engine::Routine IGameFlowServices::RunOpponentSearch(bool* found) {
    if (found) *found = true;
    co_return;
}

IGameFlowServices& IGameFlowServices::Defaults() {
    static IGameFlowServices instance;
    return instance;
}

} // namespace CorvaneLab
