#pragma once
#include <string>

namespace CorvaneLab {

class GameSave;
class GameSettings;

// The invariants a saved game must keep: the deck exactly once across both hands, the stock and the
// discard pile; a stock that is still the end of the round's committed deck; one round score per round dealt; a finished game's scores equal to the sums of its
// round scores.
class SavedGameCheck {
public:
    // Empty when the record is consistent; otherwise which invariant is broken.
    static std::string Check(const GameSave& save, const GameSettings& settings);
};

} // namespace CorvaneLab
