#pragma once
#include <string>

#include "storage/IGameStorage.h"
#include "storage/Statistics.h"
#include "storage/TierStatistics.h"

namespace CorvaneLab {

// Storage of the statistics: "StatisticsKey" and one "TierStatistics-<id>" key per tier. A missing or
// unreadable record reads as a new zero record (unreadable ones with the storage's warning).
class StatisticsRepository {
public:
    static constexpr const char* StatisticsKey = "StatisticsKey";
    static constexpr const char* TierStatisticsKeyPrefix = "TierStatistics-";

    // The storage must outlive the repository.
    explicit StatisticsRepository(IGameStorage& gameStorage) : _gameStorage(gameStorage) {}

    Statistics GetStatistics() const;
    void SaveStatistics(const Statistics& statistics);
    CorvaneLab::TierStatistics GetTierStatistics(const std::string& tierId) const;
    void SaveTierStatistics(const std::string& tierId, const CorvaneLab::TierStatistics& statistics);
    static std::string TierStatisticsKey(const std::string& tierId);
    void CommitChanges();

private:
    IGameStorage& _gameStorage;
};

} // namespace CorvaneLab
