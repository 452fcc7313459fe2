#include "engine/audio/TrackFrames.h"

#ifndef __EMSCRIPTEN__
#include <sndfile.h>
#endif

namespace Engine {

#ifdef __EMSCRIPTEN__
// The page keeps no music cache: made tracks stay in memory.
std::unique_ptr<SoundFileFrames> SoundFileFrames::Open(const std::string&, int) { return nullptr; }
SoundFileFrames::~SoundFileFrames() { (void)_file; }
const float* SoundFileFrames::At(std::size_t) { return _blockStart + _blockLength > 0 ? _block.data() : _silence; }
bool SoundFileFrames::WriteFlac(const AudioClip&, const std::string&) { return false; }
#else

std::unique_ptr<SoundFileFrames> SoundFileFrames::Open(const std::string& path, int sampleRate) {
    SF_INFO info{};
    SNDFILE* file = sf_open(path.c_str(), SFM_READ, &info);
    if (!file) return nullptr;
    // Nothing here resamples or remixes, so another rate or channel count is refused. The handle
    // is closed by hand because no object owns it yet.
    if (info.channels != 2 || info.samplerate != sampleRate || info.frames <= 0) {
        sf_close(file);
        return nullptr;
    }
    // The constructor is private, which rules out std::make_unique.
    std::unique_ptr<SoundFileFrames> frames(new SoundFileFrames());
    frames->_file = file;
    frames->_frames = static_cast<std::size_t>(info.frames);
    frames->_block.resize(BlockFrames * 2);
    return frames;
}

SoundFileFrames::~SoundFileFrames() {
    if (_file) sf_close(static_cast<SNDFILE*>(_file));
}

const float* SoundFileFrames::At(std::size_t position) {
    if (position < _blockStart || position >= _blockStart + _blockLength) {
        auto* file = static_cast<SNDFILE*>(_file);
        // Blocks begin at multiples of 4096: position 5000 loads from 4096 and is found at offset
        // 904, float 1808. In play order the next block starts where the last read ended, so the
        // seek is skipped.
        const std::size_t start = position - position % BlockFrames;
        if (start != _blockStart + _blockLength) sf_seek(file, static_cast<sf_count_t>(start), SEEK_SET);
        const sf_count_t read = sf_readf_float(file, _block.data(), static_cast<sf_count_t>(BlockFrames));
        _blockStart = start;
        _blockLength = read > 0 ? static_cast<std::size_t>(read) : 0;
        if (position >= _blockStart + _blockLength) return _silence; // a short or damaged file
    }
    return &_block[2 * (position - _blockStart)];
}

bool SoundFileFrames::WriteFlac(const AudioClip& clip, const std::string& path) {
    if (clip.Channels != 2 || clip.Frames() == 0) return false;
    SF_INFO info{};
    info.samplerate = clip.SampleRate;
    info.channels = 2;
    info.format = SF_FORMAT_FLAC | SF_FORMAT_PCM_16;
    SNDFILE* file = sf_open(path.c_str(), SFM_WRITE, &info);
    if (!file) return false;
    const sf_count_t frames = static_cast<sf_count_t>(clip.Frames());
    const bool written = sf_writef_float(file, clip.Samples.data(), frames) == frames;
    return sf_close(file) == 0 && written;
}
#endif

} // namespace Engine
