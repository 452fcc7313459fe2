#pragma once

namespace CorvaneLab {

class GameContext;

// Seam to the statistics, told once per completed round after its score (and a finished game's
// result) are filled; it may mark the result's best score. This base counts nothing.
class IRoundStatistics {
public:
    virtual ~IRoundStatistics() = default;
    virtual void OnRoundFinished(const GameContext& /*context*/) {}

    static IRoundStatistics& None() {
        static IRoundStatistics instance;
        return instance;
    }
};

} // namespace CorvaneLab
