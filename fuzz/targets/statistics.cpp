#include "fuzz/StoredRecordFuzzer.h"
#include "storage/StatisticsRepository.h"

// The statistics or, for inputs whose first byte is odd, a tier's record (the rest of the input is
// the stored text); counts never come back negative and what reads back writes back the same.
GIN_STORED_RECORD_FUZZER(CorvaneLab::StatisticsRepository::StatisticsKey, [](CorvaneLab::IGameStorage& storage) {
    CorvaneLab::StatisticsRepository repository(storage);
    const std::string input = storage.GetString(CorvaneLab::StatisticsRepository::StatisticsKey);
    if (input.empty() || (static_cast<unsigned char>(input[0]) & 1) == 0) {
        const CorvaneLab::Statistics statistics = repository.GetStatistics();
        if (statistics.GamesWon < 0 || statistics.GamesFinished() < 0) Fuzz::Fail("a negative count was read");
        repository.SaveStatistics(statistics);
        if (!(repository.GetStatistics() == statistics)) Fuzz::Fail("statistics read back differ");
        return;
    }
    storage.SetString(CorvaneLab::StatisticsRepository::TierStatisticsKey("gold"), input.substr(1));
    const CorvaneLab::TierStatistics tier = repository.GetTierStatistics("gold");
    if (tier.GamesStarted < 0 || tier.GamesWon < 0 || tier.GamesFinished() < 0) Fuzz::Fail("a negative tier count was read");
    repository.SaveTierStatistics("gold", tier);
    if (!(repository.GetTierStatistics("gold") == tier)) Fuzz::Fail("a tier's record read back differs");
})
