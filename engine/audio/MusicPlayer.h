#pragma once
#include "engine/audio/TrackFrames.h"
#include <cstddef>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace Engine {

// Plays named playlists of stereo tracks: each track loops without a seam until the next one is
// ready and its turn comes, then they crossfade. Render() runs on the audio thread; every other call
// comes from the main thread. A track that is still being generated is simply not played yet.
class MusicPlayer {
public:
    struct Playlist {
        std::string Name;
        std::vector<std::string> Tracks;
        float Crossfade = 2.0f; // seconds; 0 switches at the end of a track
        float FadeIn = 1.0f;    // seconds, when the playlist starts (not on resume)
    };

    explicit MusicPlayer(int sampleRate = 44100);

    void SetSampleRate(int sampleRate);
    int SampleRate() const;
    // Clips must have the player's sample rate and two channels.
    void AddTrack(const std::string& name, std::shared_ptr<const AudioClip> clip);
    // A track read from elsewhere (a streamed file), at the player's sample rate.
    void AddTrack(const std::string& name, std::shared_ptr<TrackFrames> frames);
    bool HasTrack(const std::string& name) const;
    void AddPlaylist(const Playlist& playlist);
    bool HasPlaylist(const std::string& name) const;
    std::optional<Playlist> GetPlaylist(const std::string& name) const;

    // Starts the playlist from its first track; false (and nothing changes) when it is unknown.
    bool Play(const std::string& playlist);
    // Stops the output at once and keeps the position.
    void Pause();
    void Resume();
    void Stop();

    std::optional<std::string> CurrentPlaylist() const;
    std::optional<std::string> CurrentTrack() const;
    bool IsPaused() const;
    // Frames played of the current track.
    std::size_t Position() const;

    void SetVolume(float volume);
    float Volume() const;
    void SetMuted(bool muted);
    bool IsMuted() const;

    // Writes `frames` stereo frames (interleaved float); silence while paused, muted or waiting.
    void Render(float* out, int frames);

private:
    TrackFrames* Clip(const std::string& track) const;
    bool NextIndex(std::size_t& index) const;

    mutable std::mutex _mutex;
    int _sampleRate;
    std::map<std::string, std::shared_ptr<TrackFrames>> _tracks;
    std::map<std::string, Playlist> _playlists;
    std::optional<Playlist> _current;
    std::size_t _trackIndex = 0;
    std::size_t _position = 0;
    bool _fading = false;
    std::size_t _nextIndex = 0;
    std::size_t _nextPosition = 0;
    std::size_t _fadeFrames = 0;
    std::size_t _fadeDone = 0;
    std::size_t _fadeInFrames = 0;
    std::size_t _fadeInDone = 0;
    bool _paused = false;
    bool _muted = false;
    float _volume = 1.0f;
};

} // namespace Engine
