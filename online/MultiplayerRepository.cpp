#include "online/MultiplayerRepository.h"

#include <fmt/format.h>

#include "common/CommonLogger.h"

namespace CorvaneLab {

std::string MultiplayerRepository::TierSaveKey(const std::string& tierId) {
    // The format is a constant read at run time, hence fmt::runtime; the id "gold" gives the key
    // "tiersave-gold".
    return fmt::format(fmt::runtime(TierSaveKeyFormat), tierId);
}

bool MultiplayerRepository::HoldsNonInteger(const std::string& key) const {
    // A stored 0 answers 0 to both reads and a stored 5 answers 5, so neither passes both tests. A
    // value that cannot be read echoes the defaults 0 and 1. An absent key would echo them too,
    // which is why HasKey comes first.
    return _storage.HasKey(key) && _storage.GetInt(key, 0) == 0 && _storage.GetInt(key, 1) == 1;
}

void MultiplayerRepository::SavePlayerProfile(const PlayerProfile& playerProfile) {
    _storage.SetObject(PlayerProfileKey, playerProfile);
    _storage.CommitChanges();
}

std::optional<PlayerProfile> MultiplayerRepository::GetPlayerProfile() const {
    return _storage.GetObject<PlayerProfile>(PlayerProfileKey);
}

void MultiplayerRepository::SavePlayerPoints(std::int32_t value) {
    _storage.SetInt(PlayerPointsKey, value);
    _storage.CommitChanges();
}

std::int32_t MultiplayerRepository::GetPlayerPoints() const {
    if (HoldsNonInteger(PlayerPointsKey)) {
        CommonLogger::LogWarn("The stored points at {0} are not a number; starting from 0", PlayerPointsKey);
        return 0;
    }
    return _storage.GetInt(PlayerPointsKey, 0);
}

void MultiplayerRepository::SaveCurrentTierId(const std::string& tierId) {
    _storage.SetString(CurrentTierIdKey, tierId);
    _storage.CommitChanges();
}

std::string MultiplayerRepository::GetCurrentTierId() const { return _storage.GetString(CurrentTierIdKey, {}); }

void MultiplayerRepository::SetOpponentEmojisEnabled(bool value) {
    _storage.SetBool(OpponentEmojisEnabledKey, value);
    _storage.CommitChanges();
}

bool MultiplayerRepository::GetOpponentEmojisEnabled() const {
    if (HoldsNonInteger(OpponentEmojisEnabledKey)) {
        CommonLogger::LogWarn("The stored switch at {0} is not a number; opponent emojis stay on", OpponentEmojisEnabledKey);
        return true;
    }
    return _storage.GetBool(OpponentEmojisEnabledKey, true);
}

void MultiplayerRepository::SaveTier(const TierSave& tierSave) {
    _storage.SetObject(TierSaveKey(tierSave.TierId), tierSave);
    _storage.CommitChanges();
}

std::optional<TierSave> MultiplayerRepository::GetTierSave(const std::string& tierId) const {
    return _storage.GetObject<TierSave>(TierSaveKey(tierId));
}

} // namespace CorvaneLab
