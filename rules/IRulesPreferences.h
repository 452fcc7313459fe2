#pragma once
#include <cstdint>
#include <vector>

namespace CorvaneLab {

// Seam to the player's settings the rules read: the winning score of a new game against the computer,
// straight gin (no knocking outside online play) and hints. This base gives the settings' defaults.
class IRulesPreferences {
public:
    virtual ~IRulesPreferences() = default;
    virtual std::int32_t WinningScore() const { return 100; }
    // The winning scores the player can choose; a stored game to another score is not played to it.
    virtual std::vector<std::int32_t> OfferedWinningScores() const { return {100, 250, 500}; }
    virtual bool StraightGinOn() const { return false; }
    virtual bool HintsOn() const { return true; }

    static IRulesPreferences& Defaults() {
        static IRulesPreferences instance;
        return instance;
    }
};

} // namespace CorvaneLab
