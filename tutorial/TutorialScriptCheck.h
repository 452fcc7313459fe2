#pragma once
#include <cstddef>
#include <string>

#include "rules/TutorialRound.h"

namespace CorvaneLab {

class TutorialSettings;

// Whether a scripted round's deal fits what its stages' rules will ask: the side that moves second
// deals, the whole deck is dealt once, and each card the rules name is where they need it when its
// stage comes (a knock asked for included). A round that fails would leave the player at a move that
// cannot be made.
class TutorialScriptCheck {
public:
    // The first problem found, or empty. `roundIndex` is 0 for the first round.
    static std::string Check(std::size_t roundIndex, const TutorialRound& round, const TutorialSettings& settings,
                             int knockThreshold = 10);
};

} // namespace CorvaneLab
