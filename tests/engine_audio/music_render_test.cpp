#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <fstream>
#include <map>
#include <string>

#include "engine/audio/MusicComposer.h"

namespace Engine {
namespace {

// FNV-1a over the samples' bits: any change in what the composer makes shows.
std::uint64_t Fingerprint(const AudioClip& clip) {
    std::uint64_t hash = 1469598103934665603ull;
    for (const float sample : clip.Samples) {
        std::uint32_t bits = 0;
        std::memcpy(&bits, &sample, sizeof bits);
        for (int i = 0; i < 4; ++i) {
            hash ^= (bits >> (8 * i)) & 0xffu;
            hash *= 1099511628211ull;
        }
    }
    return hash;
}

const std::map<std::string, std::uint64_t> kMadeBefore = {
    {"EveningFelt", 262429893759935804ull},
    {"HarbourLights", 10450676770827567637ull},
    {"QuietLantern", 15160784014165429229ull},
};

std::vector<MusicTrack> GameTracks() {
    std::ifstream file(std::string(GIN_SOURCE_DIR) + "/assets/audio/music.json");
    const nlohmann::json bank = nlohmann::json::parse(file);
    std::vector<MusicTrack> tracks;
    for (const auto& item : bank.at("Tracks")) {
        std::string error;
        if (auto track = MusicComposer::Parse(item, error)) tracks.push_back(*track);
    }
    return tracks;
}

// The page makes its tracks a chord at a time between frames: the pieces must add up to exactly the
// track a desktop makes in one go (and that its music cache keeps under the generator's version).
TEST(MusicComposerJob, ThePiecesMakeExactlyTheWholeTrack) {
    const std::vector<MusicTrack> tracks = GameTracks();
    ASSERT_FALSE(tracks.empty());
    for (const MusicTrack& track : tracks) {
        MusicComposer::Job job(track, 8000);
        int steps = 0;
        while (job.Step()) ++steps;
        const AudioClip pieces = job.Take();
        EXPECT_GT(steps, 2) << track.Name;
        const AudioClip whole = MusicComposer::Render(track, 8000);
        EXPECT_EQ(pieces.Samples, whole.Samples) << track.Name;
        // What the composer made before it could make a track in pieces.
        const auto made = kMadeBefore.find(track.Name);
        if (made != kMadeBefore.end()) {
            EXPECT_EQ(Fingerprint(whole), made->second) << track.Name;
        }
    }
}

} // namespace
} // namespace Engine
