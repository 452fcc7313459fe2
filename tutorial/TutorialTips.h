#pragma once
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace CorvaneLab {

// The one-time and explanatory tips. The name is the tip's stored flag and the name the game states
// use for it.
enum class TutorialTips : std::int32_t {
    YouMustDiscardACard = 0,
    TapToTakeACard = 1,
    DiscardCardCannotBeDiscarded = 2,
    TapToConfirm = 3,
    DrawOrTake = 4,
    CantTakeRejected = 5,
    Draw = 6,
    CardsPlayed = 7,
    Pass = 8,
    Gin = 9,
    BigGin = 10,
    Knock = 11,
    TakeStock = 12,
    TakeDiscard = 13,
    Discard = 14,
    Deadwood = 20,
    LowestDeadwoodWins = 21,
    YouMustTakeCard = 22,
    MultiplayerAbandoned = 23,
    LeaderboardHelp = 24,
    // Explained once, the first time each happens.
    LayoffByOpponent = 25,
    LayoffByPlayer = 26,
    TakenCardLocked = 27,
    // The tutorial's rounds are over.
    WellDone = 28,
};

const std::vector<TutorialTips>& AllTutorialTips();
std::string_view TutorialTipsName(TutorialTips tip);
std::optional<TutorialTips> ParseTutorialTip(std::string_view name);

} // namespace CorvaneLab
