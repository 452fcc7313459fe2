#pragma once
#include "storage/IGameStorage.h"

namespace CorvaneLab {

// The player's audio switches in the preference store.
class MediaRepository {
public:
    static constexpr const char* SoundOnKey = "SoundOnKey";
    static constexpr const char* MusicOnKey = "MusicOnKey";
    static constexpr const char* MuteMusicWhenUnfocusedKey = "MuteMusicWhenUnfocusedKey";

    explicit MediaRepository(IGameStorage& storage) : _storage(storage) {}

    bool IsSoundOn() const { return _storage.GetBool(SoundOnKey, true); }
    bool IsMusicOn() const { return _storage.GetBool(MusicOnKey, true); }
    // Off unless the player chose it: a glance at another window keeps the music going.
    bool IsMuteMusicWhenUnfocused() const { return _storage.GetBool(MuteMusicWhenUnfocusedKey, false); }
    void SetMuteMusicWhenUnfocused(bool on) {
        _storage.SetBool(MuteMusicWhenUnfocusedKey, on);
        _storage.CommitChanges();
    }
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
