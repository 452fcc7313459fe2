/*
 * Reads and writes the sound and music switches through a storage it does not own, which must
 * outlive it.
 */
#pragma once
#include "storage/IGameStorage.h"

namespace CorvaneLab {

// The player's two audio switches in the preference store.
class MediaRepository {
public:
    static constexpr const char* SoundOnKey = "SoundOnKey";
    static constexpr const char* MusicOnKey = "MusicOnKey";

    explicit MediaRepository(IGameStorage& storage) : _storage(storage) {}

    // Sound counts as on until a value has been stored; music follows the same rule.
    bool IsSoundOn() const { return _storage.GetBool(SoundOnKey, true); }
    bool IsMusicOn() const { return _storage.GetBool(MusicOnKey, true); }
    // Committed with each change, so the switch does not wait for a later save.
    void SetSoundOn(bool on) {
        _storage.SetBool(SoundOnKey, on);
        _storage.CommitChanges();
    }
    void SetMusicOn(bool on) {
        _storage.SetBool(MusicOnKey, on);
        _storage.CommitChanges();
    }

private:
    IGameStorage& _storage;
};

} // namespace CorvaneLab
