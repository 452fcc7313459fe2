#include "storage/StatisticsRepository.h"

namespace CorvaneLab {

Statistics StatisticsRepository::GetStatistics() const {
    return _gameStorage.GetObject<Statistics>(StatisticsKey).value_or(Statistics());
}

void StatisticsRepository::SaveStatistics(const Statistics& statistics) {
    _gameStorage.SetObject(StatisticsKey, statistics);
}

CorvaneLab::TierStatistics StatisticsRepository::GetTierStatistics(const std::string& tierId) const {
    return _gameStorage.GetObject<CorvaneLab::TierStatistics>(TierStatisticsKey(tierId))
        .value_or(CorvaneLab::TierStatistics());
}

void StatisticsRepository::SaveTierStatistics(const std::string& tierId,
                                              const CorvaneLab::TierStatistics& statistics) {
    _gameStorage.SetObject(TierStatisticsKey(tierId), statistics);
}

std::string StatisticsRepository::TierStatisticsKey(const std::string& tierId) {
    return TierStatisticsKeyPrefix + tierId;
}

void StatisticsRepository::CommitChanges() { _gameStorage.CommitChanges(); }

} // namespace CorvaneLab
