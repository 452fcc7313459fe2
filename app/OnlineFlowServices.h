#pragma once
#include <cstdint>
#include <utility>

#include "engine/routine/Routine.h"
#include "flow/IGameFlowServices.h"

namespace CorvaneLab {

class FakeLookForOpponentControl;
class MultiplayerController;
class OpponentProfileControl;
class PlayerProfileControl;

// What the game states ask of online play, answered by the multiplayer controller and the online
// controls of the table. Parts the scene lacks answer as if online play were quiet.
class OnlineFlowServices {
public:
    MultiplayerController* Controller = nullptr;
    PlayerProfileControl* PlayerProfile = nullptr;
    OpponentProfileControl* OpponentProfile = nullptr;
    FakeLookForOpponentControl* OpponentSearch = nullptr;

    std::int32_t ProcessPoints(bool win);
    void SetupMultiplayerGame();
    bool HigherTierUnlocked() const;
    void ClearHigherTierUnlocked();
    bool ApplyLossPointsWhenRestartingExistingGame() const;
    bool ShowMultiplayerHelpFirstTimePlayingMultiplayer() const;
    bool ShowNotificationAboutAbandonedGame() const;
    std::pair<float, float> FakeOpponentTurnTimeInterval() const;
    Engine::Routine RunOpponentSearch(bool* found);
    void NotifyProfile(std::int32_t playerIndex, ProfileEvent event, bool multiplayer);
};

} // namespace CorvaneLab
