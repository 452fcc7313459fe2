#include "app/OnlineFlowServices.h"

#include "online/MultiplayerController.h"

namespace CorvaneLab {

std::int32_t OnlineFlowServices::ProcessPoints(bool win) { return Controller ? Controller->ProcessPoints(win) : 0; }

void OnlineFlowServices::SetupMultiplayerGame() {
    if (Controller) Controller->SetupMultiplayerGame();
}

bool OnlineFlowServices::HigherTierUnlocked() const { return Controller && Controller->HigherTierUnlocked(); }

void OnlineFlowServices::ClearHigherTierUnlocked() {
    if (Controller) Controller->ClearHigherTierUnlocked();
}

bool OnlineFlowServices::ApplyLossPointsWhenRestartingExistingGame() const {
    return Controller && Controller->MultiplayerSettings().ApplyLossPointsWhenRestartingExistingGame;
}

bool OnlineFlowServices::ShowMultiplayerHelpFirstTimePlayingMultiplayer() const {
    return Controller && Controller->MultiplayerSettings().ShowMultiplayerHelpFirstTimePlayingMultiplayer;
}

bool OnlineFlowServices::ShowNotificationAboutAbandonedGame() const {
    return Controller && Controller->MultiplayerSettings().ShowNotificationAboutAbandonedGame;
}

std::pair<float, float> OnlineFlowServices::FakeOpponentTurnTimeInterval() const {
    if (!Controller) return {2.0f, 5.0f};
    const FloatRange range = Controller->MultiplayerSettings().FakeOpponentTurnTimeInterval;
    return {range.X, range.Y};
}

Engine::Routine OnlineFlowServices::RunOpponentSearch(bool* found) {
    if (found) *found = true;
    co_return;
}

void OnlineFlowServices::NotifyProfile(std::int32_t, ProfileEvent, bool) {}

} // namespace CorvaneLab
