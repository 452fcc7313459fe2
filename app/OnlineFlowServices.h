#pragma once
#include <cstdint>
#include <utility>
#include <vector>

#include "engine/routine/Routine.h"
#include "flow/IFlowOnline.h"
#include "flow/IFlowProfiles.h"

namespace CorvaneLab {

class FakeLookForOpponentControl;
class MultiplayerController;
class OpponentProfileControl;
class PlayerProfileControl;

// What the game states ask of online play, answered by the multiplayer controller and the online
// controls of the table. Parts the scene lacks answer as if online play were quiet.
class OnlineFlowServices : public IFlowOnline, public IFlowProfiles {
public:
    MultiplayerController* Controller = nullptr;
    PlayerProfileControl* PlayerProfile = nullptr;
    OpponentProfileControl* OpponentProfile = nullptr;
    FakeLookForOpponentControl* OpponentSearch = nullptr;

    std::int32_t ProcessPoints(bool win) override;
    void SetupMultiplayerGame() override;
    std::vector<PopupNames> TakeGameEndPopups() override;
    bool ApplyLossPointsWhenRestartingExistingGame() const override;
    bool ShowMultiplayerHelpFirstTimePlayingMultiplayer() const override;
    bool ShowNotificationAboutAbandonedGame() const override;
    std::pair<float, float> FakeOpponentTurnTimeInterval() const override;
    Engine::Routine RunOpponentSearch(bool* found) override;
    void NotifyProfile(std::int32_t playerIndex, ProfileEvent event, bool multiplayer) override;
};

} // namespace CorvaneLab
