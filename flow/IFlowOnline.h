#pragma once
#include <cstdint>
#include <utility>
#include <vector>

#include "engine/routine/Routine.h"
#include "ui/PopupNames.h"

namespace CorvaneLab {

// What the game states ask of online play: points, tiers, the opponent and its search.
class IFlowOnline {
public:
    virtual ~IFlowOnline() = default;

    virtual std::int32_t ProcessPoints(bool win) = 0;
    virtual void SetupMultiplayerGame() = 0;
    // The popups online play has for the end of a game (a tier unlocked), in order; each is handed out once.
    virtual std::vector<PopupNames> TakeGameEndPopups() = 0;
    virtual bool ApplyLossPointsWhenRestartingExistingGame() const = 0;
    virtual bool ShowMultiplayerHelpFirstTimePlayingMultiplayer() const = 0;
    virtual bool ShowNotificationAboutAbandonedGame() const = 0;
    virtual std::pair<float, float> FakeOpponentTurnTimeInterval() const = 0;
    // The opponent search of a new online game; sets found to whether an opponent was found.
    virtual Engine::Routine RunOpponentSearch(bool* found) = 0;
};

} // namespace CorvaneLab
