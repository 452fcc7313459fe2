#pragma once
#include <optional>
#include <string>

#include "online/MultiplayerRecords.h"
#include "storage/IGameStorage.h"

namespace CorvaneLab {

// The stored values of online play: profile, points, current tier, the emoji switch and one generated
// leaderboard per tier. Values that are absent or unreadable come back as their defaults; the ones
// that are present but unreadable also say so once in the log.
class MultiplayerRepository {
public:
    static constexpr const char* PlayerProfileKey = "PlayerProfileKey";
    static constexpr const char* PlayerPointsKey = "PlayerPointsKey";
    static constexpr const char* CurrentTierIdKey = "CurrentTierIdKey";
    static constexpr const char* OpponentEmojisEnabledKey = "OpponentEmojisEnabledKey";
    static constexpr const char* TierSaveKeyFormat = "tiersave-{0}";

    // The storage must outlive the repository.
    explicit MultiplayerRepository(IGameStorage& storage) : _storage(storage) {}

    void SavePlayerProfile(const PlayerProfile& playerProfile);
    std::optional<PlayerProfile> GetPlayerProfile() const;
    void SavePlayerPoints(std::int32_t value);
    std::int32_t GetPlayerPoints() const;
    void SaveCurrentTierId(const std::string& tierId);
    std::string GetCurrentTierId() const;
    void SetOpponentEmojisEnabled(bool value);
    bool GetOpponentEmojisEnabled() const;
    void SaveTier(const TierSave& tierSave);
    std::optional<TierSave> GetTierSave(const std::string& tierId) const;
    void CommitChanges() { _storage.CommitChanges(); }

    static std::string TierSaveKey(const std::string& tierId);

private:
    // Whether a present key holds something other than an integer (both defaults come back).
    bool HoldsNonInteger(const std::string& key) const;

    IGameStorage& _storage;
};

} // namespace CorvaneLab
