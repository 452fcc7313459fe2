#pragma once
#include <memory>
#include <optional>
#include <string>

#include "engine/core/Component.h"
#include "common/ISoundPlayer.h"
#include "common/SingletonComponent.h"
#include "preferences/MediaRepository.h"
#include "common/Sfx.h"
#include "storage/PlayerPrefsGameStorage.h"

namespace Engine {
class AudioSystem;
}

namespace CorvaneLab {

// Plays the game's sounds and its background music, and keeps the player's two switches.
// A sound asked for while sound is off is not played at all.
class MediaController : public SingletonComponent<MediaController>, public ISoundPlayer {
public:
    std::string MusicPlaylistName = "Default";

    // Over the game's preference store and the given audio toolkit (which must outlive the controller).
    explicit MediaController(Engine::AudioSystem& audio);
    // Over a given storage and audio toolkit (tests); both must outlive the controller.
    MediaController(IGameStorage& storage, Engine::AudioSystem& audio);
    ~MediaController() override;

    // The registered instance, or null (without a warning: sound is optional for tools and tests).
    static MediaController* Existing();

    bool IsSoundOn() const { return _repository.IsSoundOn(); }
    bool IsMusicOn() const { return _repository.IsMusicOn(); }
    // The item named after the sound, or after the sound followed by the number.
    void PlaySound(Sfx sfx, std::optional<int> sequenceNumber);
    void PlaySound(Sfx sfx) override { PlaySound(sfx, std::nullopt); }
    bool ToggleSound();
    bool ToggleMusic();
    // Whether the music pauses while another window has the keyboard focus (off by default).
    bool IsMuteMusicWhenUnfocused() const { return _repository.IsMuteMusicWhenUnfocused(); }
    bool ToggleMuteMusicWhenUnfocused();

    void Start() override;
    void OnApplicationFocus(bool focused) override;

private:
    void StartOrResumeMusic();
    void PauseMusic();

    std::unique_ptr<PlayerPrefsGameStorage> _ownStorage;
    MediaRepository _repository;
    Engine::AudioSystem* _audio;
    // The music was paused for the focus loss, so the focus coming back resumes it.
    bool _mutedUnfocused = false;
};

} // namespace CorvaneLab
