#include "storage/StatisticsTracker.h"

#include "common/CommonLogger.h"
#include "storage/Counters.h"
#include "rules/GameContext.h"
#include "rules/GameSave.h"
#include "rules/GameSettings.h"

namespace CorvaneLab {

StatisticsTracker::StatisticsTracker(IGameStorage& gameStorage, std::vector<std::string> tierIds,
                                     const IOnlineTier& onlineTier)
    : _repository(gameStorage), _onlineTier(onlineTier), _settings(&GameSettings::Active()) {
    _statistics = _repository.GetStatistics();
    _tierStatistics.reserve(tierIds.size());
    for (std::string& id : tierIds) {
        // Read before the id is moved into the list below, since a moved-from id could build the
        // wrong key.
        CorvaneLab::TierStatistics record = _repository.GetTierStatistics(id);
        _tierStatistics.emplace_back(std::move(id), record);
    }
}

// The pointer goes into the tracker's own list, which is not resized after the constructor, so
// later counts show through it.
const CorvaneLab::TierStatistics* StatisticsTracker::FindTierStatistics(const std::string& tierId) const {
    for (const auto& [id, record] : _tierStatistics)
        if (id == tierId) return &record;
    return nullptr;
}

// Asks for the tier on every call, so a game's start and its result each go to the tier current at
// that moment. Callers must handle null; the overall counts are already updated by then.
CorvaneLab::TierStatistics* StatisticsTracker::CurrentTierStatistics() {
    const std::string tierId = _onlineTier.CurrentTierId();
    for (auto& [id, record] : _tierStatistics)
        if (id == tierId) return &record;
    // Only the tiers of the online settings are counted.
    CommonLogger::LogWarn("Statistics: tier {0} is not one of the online tiers; its games are not counted", tierId);
    return nullptr;
}

void StatisticsTracker::OnNewGameStarted(bool multiplayer) {
    Counters::AddOne(_statistics.GamesStarted);
    if (!multiplayer) return;
    Counters::AddOne(_statistics.MultiplayerGamesStarted);
    if (CorvaneLab::TierStatistics* tier = CurrentTierStatistics()) Counters::AddOne(tier->GamesStarted);
}

void StatisticsTracker::OnRoundFinished(const GameContext& context) {
    GameSave* save = context.GameSave();
    if (save == nullptr || save->RoundScores.empty()) {
        CommonLogger::LogWarn("Statistics: a round finished without a round score");
        return;
    }
    const bool multiplayer = context.MultiplayerGame;
    const bool finished = save->IsGameFinished(*_settings);

    // The best score is that of the player's best won game: a lost game's total is never "best".
    const bool won = save->RoundScores.back().GetRoundResultType(*_settings) == RoundResultTypes::PlayerWon;
    // Strictly greater, so a tie sets no mark: with BestScore 500, a won game of 520 stores 520
    // and marks its result, while one of 500 changes neither.
    if (finished && won && save->GameResult.PlayerTotalScore() > _statistics.BestScore) {
        _statistics.BestScore = save->GameResult.PlayerTotalScore();
        save->GameResult.BestScore = true;
    }

    switch (save->RoundScores.back().GetRoundResultType(*_settings)) {
    // A draw ends both round streaks but leaves the win and loss counts and the game streaks as
    // they were.
    case RoundResultTypes::Draw:
        _statistics.RoundWinStreak = 0;
        _statistics.RoundLoseStreak = 0;
        break;
    case RoundResultTypes::PlayerLost:
        Counters::AddOne(_statistics.RoundsLost);
        // Game counts move only with the round that ends the game. A round lost mid-game with
        // RoundWinStreak 3 and RoundLoseStreak 0 leaves them at 0 and 1 and adds to RoundsLost,
        // but GameWinStreak stands.
        if (finished) {
            Counters::AddOne(_statistics.GamesLost);
            _statistics.GameWinStreak = 0;
            Counters::AddOne(_statistics.GameLoseStreak);
            if (multiplayer) {
                Counters::AddOne(_statistics.MultiplayerGamesLost);
                if (CorvaneLab::TierStatistics* tier = CurrentTierStatistics()) Counters::AddOne(tier->GamesLost);
            }
        }
        _statistics.RoundWinStreak = 0;
        Counters::AddOne(_statistics.RoundLoseStreak);
        break;
    case RoundResultTypes::PlayerWon:
        Counters::AddOne(_statistics.RoundsWon);
        if (finished) {
            Counters::AddOne(_statistics.GamesWon);
            Counters::AddOne(_statistics.GameWinStreak);
            _statistics.GameLoseStreak = 0;
            if (multiplayer) {
                Counters::AddOne(_statistics.MultiplayerGamesWon);
                if (CorvaneLab::TierStatistics* tier = CurrentTierStatistics()) Counters::AddOne(tier->GamesWon);
            }
        }
        Counters::AddOne(_statistics.RoundWinStreak);
        _statistics.RoundLoseStreak = 0;
        break;
    }
    SaveStatistics();
}

// Every record is written whether it changed or not: with three tiers that makes four writes.
void StatisticsTracker::SaveStatistics() {
    _repository.SaveStatistics(_statistics);
    for (const auto& [id, record] : _tierStatistics) _repository.SaveTierStatistics(id, record);
}

} // namespace CorvaneLab
