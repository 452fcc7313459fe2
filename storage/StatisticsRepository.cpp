#include "storage/StatisticsRepository.h"

#include "common/CommonLogger.h"

#include <utility>

namespace CorvaneLab {

namespace {
// A field's name for the log, paired with a pointer to that member, so one loop can check either
// record type.
template <class Record>
using Counter = std::pair<const char*, std::int32_t Record::*>;

// Counts only grow from 0: a negative one was not written by us, and counting on from it would be wrong.
template <class Record, std::size_t N>
Record WithoutNegativeCounts(Record record, const std::string& key, const Counter<Record> (&counters)[N]) {
    // Each field is judged alone: with GamesWon -3 and GamesLost 5, GamesWon becomes 0 and
    // GamesLost stays 5. Only this copy changes; the stored value remains until the next save.
    for (const auto& [name, member] : counters) {
        if (record.*member >= 0) continue;
        CommonLogger::LogWarn("Stored value at key {0}: {1} is {2}; it is read as 0", key, name, record.*member);
        record.*member = 0;
    }
    return record;
}
} // namespace

Statistics StatisticsRepository::GetStatistics() const {
    // A count added to Statistics needs a row here too, or a negative stored value for it gets
    // through.
    static const Counter<Statistics> counters[] = {
        {"BestScore", &Statistics::BestScore},
        {"GamesWon", &Statistics::GamesWon},
        {"GamesLost", &Statistics::GamesLost},
        {"RoundsWon", &Statistics::RoundsWon},
        {"RoundsLost", &Statistics::RoundsLost},
        {"GamesStarted", &Statistics::GamesStarted},
        {"RoundWinStreak", &Statistics::RoundWinStreak},
        {"RoundLoseStreak", &Statistics::RoundLoseStreak},
        {"GameWinStreak", &Statistics::GameWinStreak},
        {"GameLoseStreak", &Statistics::GameLoseStreak},
        {"MultiplayerGamesStarted", &Statistics::MultiplayerGamesStarted},
        {"MultiplayerGamesWon", &Statistics::MultiplayerGamesWon},
        {"MultiplayerGamesLost", &Statistics::MultiplayerGamesLost},
    };
    return WithoutNegativeCounts(_gameStorage.GetObject<Statistics>(StatisticsKey).value_or(Statistics()),
                                 StatisticsKey, counters);
}

void StatisticsRepository::SaveStatistics(const Statistics& statistics) {
    _gameStorage.SetObject(StatisticsKey, statistics);
}

CorvaneLab::TierStatistics StatisticsRepository::GetTierStatistics(const std::string& tierId) const {
    using Tier = CorvaneLab::TierStatistics;
    static const Counter<Tier> counters[] = {
        {"GamesStarted", &Tier::GamesStarted},
        {"GamesWon", &Tier::GamesWon},
        {"GamesLost", &Tier::GamesLost},
    };
    const std::string key = TierStatisticsKey(tierId);
    return WithoutNegativeCounts(_gameStorage.GetObject<Tier>(key).value_or(Tier()), key, counters);
}

void StatisticsRepository::SaveTierStatistics(const std::string& tierId,
                                              const CorvaneLab::TierStatistics& statistics) {
    _gameStorage.SetObject(TierStatisticsKey(tierId), statistics);
}

// The id goes in unchanged, so "gold" gives "TierStatistics-gold"; a changed id reads a different
// record.
std::string StatisticsRepository::TierStatisticsKey(const std::string& tierId) {
    return TierStatisticsKeyPrefix + tierId;
}

// The save methods above do not call this; committing is left to the caller.
void StatisticsRepository::CommitChanges() { _gameStorage.CommitChanges(); }

} // namespace CorvaneLab
