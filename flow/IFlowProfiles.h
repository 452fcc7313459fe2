#pragma once
#include <cstdint>

namespace CorvaneLab {

// Moments the player's and the opponent's profile controls of online play are told about.
enum class ProfileEvent : std::int32_t {
    ActionStart = 0,
    ActionEnd = 1,
    TurnEnd = 2,
    GameLaunch = 3,
    NewRound = 4,
    PlayerKnockOrGin = 5,
    KnockOrGin = 6,
    RoundWin = 7,
    RoundLose = 8,
    RoundDraw = 9,
};

// The profile controls of online play as the game states tell them what happened.
class IFlowProfiles {
public:
    virtual ~IFlowProfiles() = default;

    // playerIndex 0 is the player's profile, 1 the opponent's.
    virtual void NotifyProfile(std::int32_t playerIndex, ProfileEvent event, bool multiplayer = false) = 0;
};

} // namespace CorvaneLab
