#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "rules/IGameAnalytics.h"

namespace CorvaneLab {

class AILevel;
class GameSave;
class TierStatistics;

// The game's analytics events and their names, sent through the native bridge. Every operation
// catches its own errors and only logs them: nothing the game does depends on analytics.
class Analytics {
public:
    // value / questRange without the fraction (0 for a range of 0), at least two digits: "00", "12".
    static std::string Range(std::int32_t value, std::int32_t questRange);

    // A tutorial stage was reached; the stage data's texts joined with ":" (none: the stage has no data).
    static void OnTutorial(std::int32_t stage, const std::vector<std::string>* stageStrings);
    static void OnDifficultyChangedManually(const AILevel& previousAILevel, const AILevel& newAILevel);
    // A finished game of either mode: the screen view "game_played", then the game's level, bucket and
    // count, then the player's score as a win or a loss. level is none when the record names no level.
    static void OnGameFinished(const GameSave& gameSave, const AILevel* level, std::int32_t gamesFinished,
                               std::int32_t questRange);
    // The first round of an online game was launched; sent for the first game in that tier only.
    static void OnMultiplayerGameStarted(std::int32_t tierIndex, const TierStatistics& tierStatistics);
    static void OnPromoted(std::int32_t tierIndex);
    // An online game ended after its points were booked; tierIndex is the player's tier after them.
    static void OnMultiplayerGameFinished(bool playerWon, std::int32_t tierIndex, const TierStatistics& tierStatistics,
                                          std::int32_t playerGameScore, std::int32_t questRange);
};

// The rules engine's game-finished seam: looks the record's level up and counts the player's finished
// games from the statistics, which have already counted this one.
class GameAnalytics : public IGameAnalytics {
public:
    using LevelLookup = std::function<const AILevel*(int level)>;
    using GamesFinishedQuery = std::function<std::int32_t()>;
    using QuestRangeQuery = std::function<std::int32_t()>;

    GameAnalytics(LevelLookup levels, GamesFinishedQuery gamesFinished, QuestRangeQuery questRange)
        : _levels(std::move(levels)), _gamesFinished(std::move(gamesFinished)), _questRange(std::move(questRange)) {}

    void OnGameFinished(const GameSave& gameSave) override;

private:
    LevelLookup _levels;
    GamesFinishedQuery _gamesFinished;
    QuestRangeQuery _questRange;
};

} // namespace CorvaneLab
