#pragma once
#include <filesystem>
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <random>
#include <set>
#include <string>
#include <system_error>
#include <thread>
#include <vector>

#include "engine/audio/AudioClip.h"
#ifdef __EMSCRIPTEN__
#include "engine/audio/MusicComposer.h"
#endif
#include "engine/audio/MusicPlayer.h"
#include "engine/audio/MusicTrack.h"
#include "engine/audio/SoundItemSettings.h"

struct Mix_Chunk;

namespace Engine {

// The audio toolkit: named sound items and named music playlists over SDL_mixer. Sounds are made by
// generators (our synthesiser) on a worker thread once the device is open (or on first play, if that
// comes first); music tracks are generated on the same worker when their playlist first starts, so
// start-up never waits for either. Without a sound device everything
// still works and keeps its state, it is just silent. Main thread only, apart from the mixer's own
// audio thread. No call throws.
class AudioSystem {
public:
    enum class Output { Closed, Device, DummyDevice, Silent };
    using SoundGenerator = std::function<AudioClip(int sampleRate)>;

    AudioSystem();
    ~AudioSystem();
    AudioSystem(const AudioSystem&) = delete;
    AudioSystem& operator=(const AudioSystem&) = delete;

    // The game's instance.
    static AudioSystem& Instance();

    // Opens the sound device; when there is none, stays silent without any mixer (SDL's dummy driver
    // only when SDL_AUDIODRIVER asks for it). While sound and music are both off the device stays
    // closed and opens when one comes on. Idempotent. Call it before sounds are generated so they
    // match the device's rate.
    Output Open();
    void Close();
    Output CurrentOutput() const { return _output; }
    int SampleRate() const { return _sampleRate; }

    // Sound items.
    void AddSound(const std::string& name, SoundGenerator generator, const SoundItemSettings& settings = {});
    bool HasSound(const std::string& name) const;
    std::vector<std::string> SoundNames() const;
    // Plays the item, its volume scaled by `volume` (its own variation still applies); false when
    // sound is off or there is no such item (logged once per name).
    bool PlaySound(const std::string& name, float volume = 1.0f);
    // Generates every item not generated yet; returns the milliseconds it took.
    double PrepareSounds();

    // Music.
    void AddTrack(const MusicTrack& track);
    // Where made tracks are kept as FLAC and streamed from (none: tracks are held in memory).
    void SetMusicCacheFolder(const std::filesystem::path& folder);
    // Raised when the synthesiser changes what it makes, so that cached tracks are made again.
    static constexpr int MusicGeneratorVersion = 1;
    void AddPlaylist(const MusicPlayer::Playlist& playlist);
    bool HasPlaylist(const std::string& name) const;
    // Starts the playlist from its start; false when it is unknown.
    bool PlayMusic(const std::string& playlist);
    void PauseMusic();
    void ResumeMusic();
    void StopMusic();
    std::optional<std::string> CurrentPlaylist() const;
    bool IsMusicPaused() const;
    // A playlist is current and not paused.
    bool IsMusicPlaying() const;
    // Blocks until the worker has generated every requested sound and track (tools and tests).
    void WaitForGeneration();
    void WaitForMusic() { WaitForGeneration(); }

    // Global switches and volumes.
    void SetSoundEnabled(bool enabled);
    bool IsSoundEnabled() const { return _soundEnabled; }
    void SetMusicEnabled(bool enabled);
    bool IsMusicEnabled() const { return _musicEnabled; }
    void SetSoundVolume(float volume);
    void SetMusicVolume(float volume);

    // Banks in their asset form (assets/audio/*.json). Bad entries are logged and skipped; false
    // only when the file cannot be read or parsed at all.
    bool LoadSoundBank(const std::string& path);
    bool LoadMusicBank(const std::string& path);

    struct Stats {
        double SoundMilliseconds = 0;
        int SoundsGenerated = 0;
        double MusicMilliseconds = 0;
        int TracksGenerated = 0;
    };
    Stats GenerationStats() const;

    // The items whose play was accepted, oldest first (kept for the last 256 plays; tests read it).
    std::vector<std::string> PlayedSounds() const;
    void ClearPlayedSounds();

    MusicPlayer& Music() { return _music; }
    // Generates one item's clip as it would be played at the current rate (debug listening).
    std::optional<AudioClip> RenderSound(const std::string& name) const;
    std::optional<AudioClip> RenderTrack(const std::string& name) const;

private:
    struct Item {
        SoundGenerator Generator;
        SoundItemSettings Settings;
        std::vector<Mix_Chunk*> Variants;
        bool Generated = false;
    };
    using Variants = std::vector<std::vector<std::uint8_t>>; // WAV bytes per pitch variant
    static Variants RenderVariants(const SoundGenerator& generator, const SoundItemSettings& settings, int sampleRate);
    void Generate(const std::string& name, Item& item);
    void FreeChunks();
    void RequestTracks(const std::vector<std::string>& names);
    std::filesystem::path CachedTrackPath(const MusicTrack& track, int sampleRate) const;
    void PrepareSoundsInBackground();
    void Enqueue(std::function<void()> task);
    // Closes the mixer while sound and music are both off and opens it again when one comes on.
    void FollowSwitches();
    // SDL's ALSA back end stops its device watcher only at the watcher's next 100 ms tick, and
    // shutting the driver down waits for it: after a failed opening at start that shutdown runs on a
    // thread of its own, and the subsystem is let go (cheap then) before the next opening or at the end.
    bool TryOpenMixer();
    void ReleaseDriverInBackground();
    void FinishDriverRelease();
    void Worker();
#ifdef __EMSCRIPTEN__
    static void WorkInBrowser(void* self);
    void MakeTrackInPieces(std::shared_ptr<MusicComposer::Job> job, std::string name);
#endif
    static void MixCallback(void* self, std::uint8_t* stream, int length);

    Output _output = Output::Closed;
    bool _openWanted = false; // Open() was asked for and Close() not since
    int _sampleRate = 44100;
    int _deviceFormat = 0;
    int _deviceChannels = 2;
    bool _soundEnabled = true;
    bool _musicEnabled = true;
    float _soundVolume = 1.0f;
    std::map<std::string, Item> _items;
    std::set<std::string> _warnedMissing;
    std::deque<std::string> _played;
    std::mt19937 _variation{0x5EEDu};
    MusicPlayer _music;
    std::vector<float> _mixBuffer;

    mutable std::mutex _workMutex;
    std::map<std::string, MusicTrack> _trackRecipes;
    std::map<std::string, std::string> _trackKeys; // the asset text of each recipe
    std::filesystem::path _musicCache;
    std::set<std::string> _requested;
    std::deque<std::function<void()>> _queue;
    std::map<std::string, Variants> _prepared; // sounds rendered by the worker, not loaded yet
    std::set<std::string> _generatedNames;     // sounds the main thread has loaded
    std::condition_variable _workDone;
    std::thread _worker;
    bool _workerBusy = false;
    std::atomic<bool> _stopWorker{false};
    std::thread _driverRelease;
    bool _subsystemToRelease = false;
    Stats _stats;
};

} // namespace Engine
