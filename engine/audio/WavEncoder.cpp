/*
 * Encodes a float clip as a complete WAV image in memory, a 44-byte header followed by 16-bit
 * samples, and can save that image to disk. Encode sizes the buffer first and ByteWriter fills it
 * from front to back, so the order of the Put calls is the file layout.
 */
#include "engine/audio/WavEncoder.h"

#include <algorithm>
#include <cmath>
#include <fstream>

namespace Engine {

namespace {
// Writes into a buffer sized up front (vector::insert of short tags trips a false g++ 12 warning).
class ByteWriter {
public:
    explicit ByteWriter(std::vector<std::uint8_t>& out) : _out(out) {}
    // Low byte first, as RIFF requires, whatever the host's byte order: 0x01020304 is stored as 04
    // 03 02 01.
    void Put32(std::uint32_t v) {
        for (int i = 0; i < 4; ++i) _out[_at++] = static_cast<std::uint8_t>((v >> (8 * i)) & 0xFF);
    }
    void Put16(std::uint16_t v) {
        _out[_at++] = static_cast<std::uint8_t>(v & 0xFF);
        _out[_at++] = static_cast<std::uint8_t>(v >> 8);
    }
    void PutTag(const char* tag) {
        for (int i = 0; i < 4; ++i) _out[_at++] = static_cast<std::uint8_t>(tag[i]);
    }

private:
    // Must outlive the writer and already have room for every Put, since nothing here grows it or
    // checks the position.
    std::vector<std::uint8_t>& _out;
    std::size_t _at = 0;
};
} // namespace

std::vector<std::uint8_t> WavEncoder::Encode(const AudioClip& clip) {
    const int channels = std::max(1, clip.Channels);
    const std::uint32_t dataBytes = static_cast<std::uint32_t>(clip.Samples.size() * 2);
    std::vector<std::uint8_t> out(44 + static_cast<std::size_t>(dataBytes));
    ByteWriter w(out);
    w.PutTag("RIFF");
    // The RIFF size leaves out its own tag and size field: 44 - 8 = 36 header bytes plus the data.
    w.Put32(36 + dataBytes);
    w.PutTag("WAVE");
    w.PutTag("fmt ");
    w.Put32(16);
    w.Put16(1); // PCM
    w.Put16(static_cast<std::uint16_t>(channels));
    w.Put32(static_cast<std::uint32_t>(clip.SampleRate));
    // Bytes per second: 44100 Hz stereo gives 44100 * 2 * 2 = 176400.
    w.Put32(static_cast<std::uint32_t>(clip.SampleRate * channels * 2));
    w.Put16(static_cast<std::uint16_t>(channels * 2));
    w.Put16(16);
    w.PutTag("data");
    w.Put32(dataBytes);
    for (float s : clip.Samples) {
        // NaN and infinity become silence, because clamp would let a NaN through to lround.
        // Scaling by 32767 keeps both ends within 16 bits: -1 gives -32767 and 0.5 gives 16384.
        const float clamped = std::clamp(std::isfinite(s) ? s : 0.0f, -1.0f, 1.0f);
        w.Put16(static_cast<std::uint16_t>(static_cast<std::int16_t>(std::lround(clamped * 32767.0f))));
    }
    return out;
}

bool WavEncoder::WriteFile(const AudioClip& clip, const std::string& path) {
    const auto bytes = Encode(clip);
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    if (!file) return false;
    file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(file);
}

} // namespace Engine
