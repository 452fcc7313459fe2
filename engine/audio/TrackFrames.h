#pragma once
#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace Engine {

// The stereo frames of one music track, read in play order by the music player (on the audio thread,
// under its lock): a clip held in memory, or a file streamed a block at a time.
class TrackFrames {
public:
    virtual ~TrackFrames() = default;
    virtual std::size_t Frames() const = 0;
    // The left and right sample of a frame (position below Frames()).
    virtual const float* At(std::size_t position) = 0;
};

class ClipFrames final : public TrackFrames {
public:
    explicit ClipFrames(std::shared_ptr<const AudioClip> clip) : _clip(std::move(clip)) {}
    std::size_t Frames() const override { return static_cast<std::size_t>(_clip->Frames()); }
    const float* At(std::size_t position) override { return &_clip->Samples[2 * position]; }

private:
    std::shared_ptr<const AudioClip> _clip;
};

// A stereo sound file (the music cache's FLAC) read through libsndfile in blocks of a few thousand
// frames, so a track costs tens of kilobytes of memory instead of megabytes.
class SoundFileFrames final : public TrackFrames {
public:
    // None when the file cannot be opened as a stereo sound file at `sampleRate`.
    static std::unique_ptr<SoundFileFrames> Open(const std::string& path, int sampleRate);
    ~SoundFileFrames() override;
    std::size_t Frames() const override { return _frames; }
    const float* At(std::size_t position) override;

    static constexpr std::size_t BlockFrames = 4096;
    // Writes a stereo clip as 16-bit FLAC; false when it cannot be written.
    static bool WriteFlac(const AudioClip& clip, const std::string& path);

private:
    SoundFileFrames() = default;
    void* _file = nullptr; // SNDFILE
    std::size_t _frames = 0;
    std::size_t _blockStart = 0;
    std::size_t _blockLength = 0;
    std::vector<float> _block;
    const float _silence[2] = {0.0f, 0.0f};
};

} // namespace Engine
