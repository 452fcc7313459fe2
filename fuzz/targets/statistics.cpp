#include "fuzz/StoredRecordFuzzer.h"
#include "storage/StatisticsRepository.h"

// The statistics and a tier's record read from the same text; counts never come back negative.
GIN_STORED_RECORD_FUZZER(CorvaneLab::StatisticsRepository::StatisticsKey, [](CorvaneLab::IGameStorage& storage) {
    CorvaneLab::StatisticsRepository repository(storage);
    const std::string tierKey = CorvaneLab::StatisticsRepository::TierStatisticsKey("gold");
    storage.SetString(tierKey, storage.GetString(CorvaneLab::StatisticsRepository::StatisticsKey));
    const CorvaneLab::Statistics statistics = repository.GetStatistics();
    if (statistics.GamesWon < 0 || statistics.GamesFinished() < 0) Fuzz::Fail("a negative count was read");
    repository.SaveStatistics(statistics);
    if (!(repository.GetStatistics() == statistics)) Fuzz::Fail("statistics read back differ");

    const CorvaneLab::TierStatistics tier = repository.GetTierStatistics("gold");
    if (tier.GamesStarted < 0 || tier.GamesFinished() < 0) Fuzz::Fail("a negative tier count was read");
})
