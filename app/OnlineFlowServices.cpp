#include "app/OnlineFlowServices.h"

#include "online/FakeLookForOpponentControl.h"
#include "online/MultiplayerController.h"
#include "online/OpponentProfileControl.h"
#include "online/PlayerProfileControl.h"

namespace CorvaneLab {

// With no controller, no points change hands and the result is 0.
std::int32_t OnlineFlowServices::ProcessPoints(bool win) { return Controller ? Controller->ProcessPoints(win) : 0; }

void OnlineFlowServices::SetupMultiplayerGame() {
    if (Controller) Controller->SetupMultiplayerGame();
}

std::vector<PopupNames> OnlineFlowServices::TakeGameEndPopups() {
    if (Controller == nullptr || !Controller->HigherTierUnlocked()) return {};
    Controller->ClearHigherTierUnlocked();
    return {PopupNames::TierUnlocked};
}

// The && stops at a null Controller, so the settings are read only when there is one; the next two
// methods work the same way.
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
    // The fallback range, lower bound first, matching X and Y below.
    if (!Controller) return {2.0f, 5.0f};
    const FloatRange range = Controller->MultiplayerSettings().FakeOpponentTurnTimeInterval;
    return {range.X, range.Y};
}

// A coroutine: the caller awaits it and then reads *found, which must stay valid until the routine
// ends.
Engine::Routine OnlineFlowServices::RunOpponentSearch(bool* found) {
    if (OpponentSearch == nullptr) {
        // With no search control an opponent counts as found at once, so the caller can go on;
        // found may be null on this path.
        if (found) *found = true;
        co_return;
    }
    // The search is kept in a local and then moved into the await, so this routine finishes only
    // after the search has.
    Engine::Routine search = OpponentSearch->Run(found);
    co_await std::move(search);
}

void OnlineFlowServices::NotifyProfile(std::int32_t playerIndex, ProfileEvent event, bool multiplayer) {
    // Index 0 is the player and any other index selects the opponent. The casts give both branches
    // the common base type that the conditional needs.
    ProfileControl* profile = playerIndex == 0 ? static_cast<ProfileControl*>(PlayerProfile)
                                               : static_cast<ProfileControl*>(OpponentProfile);
    if (profile == nullptr) return;
    // Events that both profiles understand return from here; the others leave through default and
    // go on to the second switch.
    switch (event) {
    case ProfileEvent::ActionStart: profile->OnActionStart(); return;
    case ProfileEvent::ActionEnd: profile->OnActionEnd(); return;
    case ProfileEvent::TurnEnd: profile->OnTurnEnd(); return;
    case ProfileEvent::GameLaunch: profile->OnGameLaunch(multiplayer); return;
    default: break;
    }
    // The rest are the generated opponent's moments for an emoji.
    if (OpponentProfile == nullptr || playerIndex != 1) return;
    // Only index 1 gets this far. NewRound for index 0, for example, passes the first switch and
    // stops at the check above, so the player's profile never reacts to it.
    switch (event) {
    case ProfileEvent::NewRound: OpponentProfile->OnNewRound(); break;
    case ProfileEvent::PlayerKnockOrGin: OpponentProfile->OnPlayerKnockOrGin(); break;
    case ProfileEvent::KnockOrGin: OpponentProfile->OnKnockOrGin(); break;
    case ProfileEvent::RoundWin: OpponentProfile->OnRoundWin(); break;
    case ProfileEvent::RoundLose: OpponentProfile->OnRoundLose(); break;
    case ProfileEvent::RoundDraw: OpponentProfile->OnRoundDraw(); break;
    default: break;
    }
}

} // namespace CorvaneLab
