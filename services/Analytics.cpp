#include "services/Analytics.h"

#include <exception>
#include <stdexcept>

#include <fmt/format.h>

#include "ai/AILevel.h"
#include "common/CommonLogger.h"
#include "rules/GameSave.h"
#include "services/CorvaneManager.h"
#include "storage/TierStatistics.h"

namespace CorvaneLab {
namespace {

// Runs send before returning, which is why the callers' lambdas may capture their arguments by
// reference. The second handler takes whatever is not derived from std::exception. Events sent
// before the exception stay sent.
template <class F>
void Track(const char* operation, F&& send) {
    try {
        send();
    } catch (const std::exception& e) {
        CommonLogger::LogError("Could not track analytics {0} event: {1}", operation, e.what());
    } catch (...) {
        CommonLogger::LogError("Could not track analytics {0} event: {1}", operation, "unknown error");
    }
}

} // namespace

std::string Analytics::Range(std::int32_t value, std::int32_t questRange) {
    // Integer division: 37 with a range of 10 gives 3, written "03". The zero test prevents a
    // division by zero.
    const std::int32_t bucket = questRange == 0 ? 0 : value / questRange;
    return fmt::format("{:02}", bucket);
}

void Analytics::OnTutorial(std::int32_t stage, const std::vector<std::string>* stageStrings) {
    try {
        // Thrown to reach the handler below, so a stage without data is logged like any other
        // failure and sends nothing.
        if (stageStrings == nullptr) throw std::invalid_argument(fmt::format("Stage with id {} not found!", stage));
        std::string name;
        for (std::size_t i = 0; i < stageStrings->size(); ++i) {
            // The separator goes before each text but the first: "a" and "b" become "a:b".
            if (i > 0) name += ':';
            name += (*stageStrings)[i];
        }
        CorvaneManager::SendDesignEvent(name);
    } catch (const std::exception& e) {
        CommonLogger::LogError("Could not track analytics OnTutorial event: {0}", e.what());
    }
}

void Analytics::OnDifficultyChangedManually(const AILevel& previousAILevel, const AILevel& newAILevel) {
    Track("OnDifficultyChangedManually", [&] {
        CorvaneManager::SendDesignEvent("player_difficulty_setting:" + previousAILevel.Id + "_to_" + newAILevel.Id);
    });
}

void Analytics::OnGameFinished(const GameSave& gameSave, const AILevel* level, std::int32_t gamesFinished,
                               std::int32_t questRange) {
    Track("OnGameFinished", [&] {
        // Checked before the first send, so a record without a level produces none of the three
        // events.
        if (level == nullptr) throw std::invalid_argument(fmt::format("AI level {} not found", gameSave.AILevel));
        const GameResult& result = gameSave.GameResult;
        CorvaneManager::SendPageOrEvent("game_played");
        // For level id "x", 37 finished games and a range of 10 the name is
        // "game_played:x:03:0037".
        CorvaneManager::SendDesignEvent(
            fmt::format("game_played:{}:{}:{:04}", level->Id, Range(gamesFinished, questRange), gamesFinished));
        // Equal scores count as a loss.
        const bool won = result.PlayerGameScore > result.OpponentGameScore;
        // The pattern is chosen at run time, so fmt::runtime is needed in place of the
        // compile-time format check.
        CorvaneManager::SendDesignEvent(
            fmt::format(fmt::runtime(won ? "player_win_score:{}:{}" : "player_lose_score:{}:{}"), level->Id,
                        result.PlayerGameScore));
    });
}

void Analytics::OnMultiplayerGameStarted(std::int32_t tierIndex, const TierStatistics& tierStatistics) {
    Track("OnMultiplayerGameStarted", [&] {
        // The count has to include the game just started, so 1 means the first one.
        if (tierStatistics.GamesStarted == 1) CorvaneManager::SendDesignEvent(fmt::format("game_multi_repart:{}", tierIndex));
    });
}

void Analytics::OnPromoted(std::int32_t tierIndex) {
    Track("OnPromoted", [&] { CorvaneManager::SendDesignEvent(fmt::format("game_multi_promotion:{}", tierIndex)); });
}

void Analytics::OnMultiplayerGameFinished(bool playerWon, std::int32_t tierIndex, const TierStatistics& tierStatistics,
                                          std::int32_t playerGameScore, std::int32_t questRange) {
    Track("OnMultiplayerGameFinished", [&] {
        const std::int32_t finished = tierStatistics.GamesFinished();
        CorvaneManager::SendDesignEvent(
            fmt::format("game_multi_played:{}:{}:{:04}", tierIndex, Range(finished, questRange), finished));
        // Here the score travels as the event's value, not as part of its name.
        CorvaneManager::SendDesignEvent(fmt::format("game_multi_score:{}", tierIndex),
                                        static_cast<float>(playerGameScore));
        // Bucket and number both come from the wins or the losses alone: 12 wins with a range of 5
        // end in "02:0012".
        const std::int32_t count = playerWon ? tierStatistics.GamesWon : tierStatistics.GamesLost;
        CorvaneManager::SendDesignEvent(fmt::format(fmt::runtime(playerWon ? "game_multi_win:{}:{}:{:04}" : "game_multi_lose:{}:{}:{:04}"),
                                                    tierIndex, Range(count, questRange), count));
    });
}

void GameAnalytics::OnGameFinished(const GameSave& gameSave) {
    Track("OnGameFinished", [&] {
        // The queries run inside Track too, so one that throws is logged. An unset lookup gives no
        // level, which the static method reports; unset counts become 0.
        const AILevel* level = _levels ? _levels(gameSave.AILevel) : nullptr;
        Analytics::OnGameFinished(gameSave, level, _gamesFinished ? _gamesFinished() : 0,
                                  _questRange ? _questRange() : 0);
    });
}

} // namespace CorvaneLab
