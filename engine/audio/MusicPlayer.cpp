/*
 * Mixes the current playlist into interleaved stereo floats, one frame at a time. Play copies a
 * registered playlist into _current and rewinds. Render then walks that copy, looks each track
 * name up in _tracks, and loops, switches or crossfades as positions reach the end of a track.
 * Tracks and playlists are registered separately, so a playlist may name a track that arrives
 * later. The public methods that read or change this state hold _mutex, and the private helpers
 * rely on their caller holding it.
 */
#include "engine/audio/MusicPlayer.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace Engine {

MusicPlayer::MusicPlayer(int sampleRate) : _sampleRate(sampleRate > 0 ? sampleRate : 44100) {}

void MusicPlayer::SetSampleRate(int sampleRate) {
    std::lock_guard lock(_mutex);
    if (sampleRate > 0) _sampleRate = sampleRate;
}

int MusicPlayer::SampleRate() const {
    std::lock_guard lock(_mutex);
    return _sampleRate;
}

// Wraps the clip and hands it to the other overload without locking here, because that overload
// takes _mutex itself and a std::mutex must not be locked twice by one thread.
void MusicPlayer::AddTrack(const std::string& name, std::shared_ptr<const AudioClip> clip) {
    if (!clip || clip->Channels != 2 || clip->Frames() == 0) return;
    AddTrack(name, std::make_shared<ClipFrames>(std::move(clip)));
}

void MusicPlayer::AddTrack(const std::string& name, std::shared_ptr<TrackFrames> frames) {
    // Render takes positions modulo the track length, so a track without frames must never get
    // into the map.
    if (!frames || frames->Frames() == 0) return;
    std::lock_guard lock(_mutex);
    _tracks[name] = std::move(frames);
}

bool MusicPlayer::HasTrack(const std::string& name) const {
    std::lock_guard lock(_mutex);
    return _tracks.count(name) > 0;
}

void MusicPlayer::AddPlaylist(const Playlist& playlist) {
    std::lock_guard lock(_mutex);
    _playlists[playlist.Name] = playlist;
}

bool MusicPlayer::HasPlaylist(const std::string& name) const {
    std::lock_guard lock(_mutex);
    return _playlists.count(name) > 0;
}

std::optional<MusicPlayer::Playlist> MusicPlayer::GetPlaylist(const std::string& name) const {
    std::lock_guard lock(_mutex);
    auto it = _playlists.find(name);
    if (it == _playlists.end()) return std::nullopt;
    return it->second;
}

bool MusicPlayer::Play(const std::string& playlist) {
    std::lock_guard lock(_mutex);
    auto it = _playlists.find(playlist);
    // Render and CurrentTrack index Tracks without a check and rely on _current never holding an
    // empty list.
    if (it == _playlists.end() || it->second.Tracks.empty()) return false;
    // This is a copy, so registering another playlist under the same name doesn't alter the one
    // that is playing.
    _current = it->second;
    _trackIndex = 0;
    _position = 0;
    _fading = false;
    _paused = false;
    // Fixed here at the current rate: 1 second at 44100 Hz gives 44100 frames, and a later
    // SetSampleRate leaves the count alone. Negative times count as 0.
    _fadeInFrames = static_cast<std::size_t>(std::max(0.0f, _current->FadeIn) * _sampleRate);
    _fadeInDone = 0;
    return true;
}

void MusicPlayer::Pause() {
    std::lock_guard lock(_mutex);
    if (_current) _paused = true;
}

void MusicPlayer::Resume() {
    std::lock_guard lock(_mutex);
    _paused = false;
}

void MusicPlayer::Stop() {
    std::lock_guard lock(_mutex);
    _current.reset();
    _paused = false;
    _fading = false;
    _position = 0;
}

std::optional<std::string> MusicPlayer::CurrentPlaylist() const {
    std::lock_guard lock(_mutex);
    if (!_current) return std::nullopt;
    return _current->Name;
}

std::optional<std::string> MusicPlayer::CurrentTrack() const {
    std::lock_guard lock(_mutex);
    if (!_current) return std::nullopt;
    return _current->Tracks[_trackIndex];
}

bool MusicPlayer::IsPaused() const {
    std::lock_guard lock(_mutex);
    return _paused;
}

std::size_t MusicPlayer::Position() const {
    std::lock_guard lock(_mutex);
    return _position;
}

void MusicPlayer::SetVolume(float volume) {
    std::lock_guard lock(_mutex);
    _volume = std::clamp(volume, 0.0f, 1.0f);
}

float MusicPlayer::Volume() const {
    std::lock_guard lock(_mutex);
    return _volume;
}

void MusicPlayer::SetMuted(bool muted) {
    std::lock_guard lock(_mutex);
    _muted = muted;
}

bool MusicPlayer::IsMuted() const {
    std::lock_guard lock(_mutex);
    return _muted;
}

// Call with _mutex held. The map keeps ownership, so the pointer must not be kept once the lock is
// released.
TrackFrames* MusicPlayer::Clip(const std::string& track) const {
    auto it = _tracks.find(track);
    return it == _tracks.end() ? nullptr : it->second.get();
}

// Gives the following track, wrapping from the last to the first. False means the current track
// should go on looping, either because the list has a single entry or because the next track has
// no frames registered yet. Use index only after true.
bool MusicPlayer::NextIndex(std::size_t& index) const {
    if (!_current || _current->Tracks.size() < 2) return false;
    index = (_trackIndex + 1) % _current->Tracks.size();
    return Clip(_current->Tracks[index]) != nullptr;
}

void MusicPlayer::Render(float* out, int frames) {
    // Clearing first means every early return below leaves silence. Those returns also leave
    // positions and fade counters untouched, so playback picks up where it was.
    std::memset(out, 0, sizeof(float) * 2 * static_cast<std::size_t>(std::max(0, frames)));
    std::lock_guard lock(_mutex);
    if (!_current || _paused || _muted) return;
    TrackFrames* clip = Clip(_current->Tracks[_trackIndex]);
    if (!clip) return; // still being generated
    const std::size_t crossfade = static_cast<std::size_t>(std::max(0.0f, _current->Crossfade) * _sampleRate);
    for (int i = 0; i < frames; ++i) {
        // Read anew for each frame, since clip can change in the middle of a buffer.
        const std::size_t length = static_cast<std::size_t>(clip->Frames());
        float gain = _volume;
        if (_fadeInDone < _fadeInFrames) {
            // Squared ramp: halfway through the fade-in the gain is 0.25 of the volume.
            const float x = static_cast<float>(_fadeInDone++) / _fadeInFrames;
            gain *= x * x;
        }
        float left = 0.0f, right = 0.0f;
        if (_fading) {
            TrackFrames* next = Clip(_current->Tracks[_nextIndex]);
            // x runs from 0 towards 1. At 0.5 both gains are about 0.707, and their squares always
            // add up to 1.
            const float x = _fadeFrames ? static_cast<float>(_fadeDone) / _fadeFrames : 1.0f;
            // Equal-power curves keep the loudness level through the crossfade.
            const float outGain = std::cos(x * 1.5707963f), inGain = std::sin(x * 1.5707963f);
            const std::size_t nextLength = static_cast<std::size_t>(next->Frames());
            const float* a = clip->At(_position);
            const float* b = next->At(_nextPosition);
            left = a[0] * outGain + b[0] * inGain;
            right = a[1] * outGain + b[1] * inGain;
            _position = (_position + 1) % length;
            _nextPosition = (_nextPosition + 1) % nextLength;
            if (++_fadeDone >= _fadeFrames) {
                _fading = false;
                _trackIndex = _nextIndex;
                // The new track has already sounded during the fade, so it continues from there
                // instead of restarting.
                _position = _nextPosition;
                clip = next;
            }
        } else {
            const float* a = clip->At(_position);
            left = a[0];
            right = a[1];
            _position = (_position + 1) % length;
            std::size_t next = 0;
            // At most half the track, so a short one still plays partly alone before it fades.
            const std::size_t fade = std::min(crossfade, length / 2);
            // With 441000 frames and a fade of 88200, the fade starts at position 352800 and ends
            // with the track's last frame. Without a fade the sum never reaches length, so the
            // wrap to 0 marks the end. Either test holds once per lap, so a next track that isn't
            // ready is tried again a lap later.
            if (_position + fade == length || (fade == 0 && _position == 0)) {
                if (NextIndex(next)) {
                    if (fade == 0) {
                        _trackIndex = next;
                        _position = 0;
                        clip = Clip(_current->Tracks[next]);
                    } else {
                        _fading = true;
                        _nextIndex = next;
                        _nextPosition = 0;
                        _fadeFrames = fade;
                        _fadeDone = 0;
                    }
                }
            }
        }
        out[2 * i] = left * gain;
        out[2 * i + 1] = right * gain;
    }
}

} // namespace Engine
