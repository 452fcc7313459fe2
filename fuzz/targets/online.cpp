// fuzz-sources: online/MultiplayerRepository.cpp
#include "fuzz/StoredRecordFuzzer.h"
#include "online/MultiplayerRepository.h"

// The records of online play. The first byte picks the record the rest of the input is stored as:
// the player's profile, a tier's leaderboard, or the points and current tier (text where a number is
// kept). What reads back writes back the same.
GIN_STORED_RECORD_FUZZER("fuzz-input", [](CorvaneLab::IGameStorage& storage) {
    using CorvaneLab::MultiplayerRepository;
    MultiplayerRepository repository(storage);
    const std::string input = storage.GetString("fuzz-input");
    if (input.empty()) return;
    const std::string text = input.substr(1);
    switch (static_cast<unsigned char>(input[0]) % 3) {
    case 0: {
        storage.SetString(MultiplayerRepository::PlayerProfileKey, text);
        const auto profile = repository.GetPlayerProfile();
        if (!profile) return;
        repository.SavePlayerProfile(*profile);
        const auto again = repository.GetPlayerProfile();
        if (!again || CorvaneLab::Json::ToValue(*again) != CorvaneLab::Json::ToValue(*profile))
            Fuzz::Fail("a profile read back differs");
        return;
    }
    case 1: {
        storage.SetString(MultiplayerRepository::TierSaveKey("gold"), text);
        const auto tier = repository.GetTierSave("gold");
        if (!tier) return;
        repository.SaveTier(*tier);
        const auto again = repository.GetTierSave(tier->TierId);
        if (!again || CorvaneLab::Json::ToValue(*again) != CorvaneLab::Json::ToValue(*tier))
            Fuzz::Fail("a tier's leaderboard read back differs");
        return;
    }
    default:
        storage.SetString(MultiplayerRepository::PlayerPointsKey, text);
        storage.SetString(MultiplayerRepository::CurrentTierIdKey, text);
        (void)repository.GetPlayerPoints();
        (void)repository.GetCurrentTierId();
        (void)repository.GetOpponentEmojisEnabled();
        return;
    }
})
