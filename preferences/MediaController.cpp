#include "preferences/MediaController.h"

#include "common/CommonLogger.h"
#include "engine/audio/AudioSystem.h"

namespace CorvaneLab {

MediaController::MediaController(Engine::AudioSystem& audio)
    : _ownStorage(std::make_unique<PlayerPrefsGameStorage>()), _repository(*_ownStorage), _audio(&audio) {}

// No storage is owned here, so _ownStorage stays null.
MediaController::MediaController(IGameStorage& storage, Engine::AudioSystem& audio)
    : _repository(storage), _audio(&audio) {}

MediaController::~MediaController() = default;

MediaController* MediaController::Existing() { return Exists() ? Instance() : nullptr; }

void MediaController::Start() {
    // The audio follows the switches, so with both off no mixer runs at all.
    _audio->SetSoundEnabled(IsSoundOn());
    _audio->SetMusicEnabled(IsMusicOn());
    if (IsMusicOn()) StartOrResumeMusic();
}

// With a number the item name gets it appended as plain digits: 3 adds "3", without padding. A
// sound that has no name is ignored.
void MediaController::PlaySound(Sfx sfx, std::optional<int> sequenceNumber) {
    if (!IsSoundOn()) return;
    std::string name(SfxName(sfx));
    if (name.empty()) return;
    if (sequenceNumber) name += std::to_string(*sequenceNumber);
    _audio->PlaySound(name);
}

bool MediaController::ToggleSound() {
    const bool on = !IsSoundOn();
    _repository.SetSoundOn(on);
    _audio->SetSoundEnabled(on);
    return on;
}

bool MediaController::ToggleMusic() {
    const bool on = !IsMusicOn();
    _repository.SetMusicOn(on);
    _audio->SetMusicEnabled(on);
    // The player's own switch wins over a pause for the focus.
    _mutedUnfocused = false;
    if (on) StartOrResumeMusic();
    else PauseMusic();
    return on;
}

bool MediaController::ToggleMuteMusicWhenUnfocused() {
    const bool on = !IsMuteMusicWhenUnfocused();
    _repository.SetMuteMusicWhenUnfocused(on);
    if (!on && _mutedUnfocused) {
        _mutedUnfocused = false;
        if (IsMusicOn()) StartOrResumeMusic();
    }
    return on;
}

void MediaController::OnApplicationFocus(bool focused) {
    if (!focused) {
        if (IsMuteMusicWhenUnfocused() && IsMusicOn() && !_mutedUnfocused) {
            PauseMusic();
            _mutedUnfocused = true;
        }
        return;
    }
    if (!_mutedUnfocused) return;
    _mutedUnfocused = false;
    if (IsMusicOn()) StartOrResumeMusic();
}

// A playlist that is already current goes on from where it was paused; otherwise the named one is
// started.
void MediaController::StartOrResumeMusic() {
    if (_audio->CurrentPlaylist().has_value()) {
        _audio->ResumeMusic();
        return;
    }
    _audio->PlayMusic(MusicPlaylistName);
}

void MediaController::PauseMusic() {
    if (_audio->CurrentPlaylist().has_value()) _audio->PauseMusic();
}

} // namespace CorvaneLab
