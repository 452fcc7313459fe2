#include "flow/IGameFlowServices.h"

#include "preferences/MediaController.h"

namespace CorvaneLab {

void IGameFlowServices::PlaySound(Sfx sfx) {
    if (MediaController* media = MediaController::Existing()) media->PlaySound(sfx);
}

Engine::Routine IGameFlowServices::ShowTip(std::string, std::optional<double>, std::string, bool) { co_return; }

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
