#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>
#include <cstdlib>
#include <vector>
#include <filesystem>
#include <fstream>

#include <unistd.h>
#include <string>

#include "common/Sfx.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/MusicComposer.h"
#include "engine/platform/LogCapture.h"

namespace Engine {
namespace {

const std::string Assets = std::string(GIN_SOURCE_DIR) + "/assets/audio/";

AudioClip Beep(int rate) {
    AudioClip clip;
    clip.SampleRate = rate;
    clip.Samples.assign(static_cast<size_t>(rate / 20), 0.1f);
    return clip;
}

MusicTrack ShortTrack(const char* name) {
    std::string error;
    return *MusicComposer::Parse(nlohmann::json::parse(std::string(R"({"Name": ")") + name +
                                                       R"(", "Tempo": 200, "BeatsPerBar": 2, "Repeats": 1, "Progression": ["C"]})"),
                                 error);
}

// Without ever opening a device the toolkit is silent but keeps every state the game reads.
TEST(AudioSystem, UnopenedToolkitIsSilentButKeepsItsState) {
    AudioSystem audio;
    audio.AddSound("Tap", &Beep);
    LogCapture log(false);
    EXPECT_TRUE(audio.PlaySound("Tap"));
    EXPECT_FALSE(audio.PlaySound("Missing"));
    EXPECT_FALSE(audio.PlaySound("Missing"));
    EXPECT_EQ(log.Count(LogLevel::Warning), 1u);
    audio.SetSoundEnabled(false);
    EXPECT_FALSE(audio.PlaySound("Tap"));
    EXPECT_EQ(audio.PlayedSounds(), std::vector<std::string>{"Tap"});

    audio.AddTrack(ShortTrack("t"));
    audio.AddPlaylist({"Default", {"t"}});
    EXPECT_FALSE(audio.PlayMusic("Other"));
    EXPECT_TRUE(audio.PlayMusic("Default"));
    EXPECT_TRUE(audio.IsMusicPlaying());
    audio.PauseMusic();
    EXPECT_TRUE(audio.IsMusicPaused());
    EXPECT_EQ(audio.CurrentPlaylist(), std::optional<std::string>("Default"));
    audio.ResumeMusic();
    EXPECT_TRUE(audio.IsMusicPlaying());
    EXPECT_EQ(audio.GenerationStats().TracksGenerated, 0); // nothing to hear, nothing generated
}

// The runner sets SDL_AUDIODRIVER=dummy, which opens SDL's dummy device as asked; a driver that
// does not exist falls back to the real devices, and with none (as here) audio is silent with no
// mixer running, yet every call still works.
TEST(AudioSystem, OpensTheDriverAskedForAndIsSilentWithoutADevice) {
    const char* previous = std::getenv("SDL_AUDIODRIVER");
    const std::string saved = previous ? previous : "";
    struct Case {
        const char* Driver;
        bool Dummy;
    };
    for (const Case& c : {Case{"dummy", true}, Case{"no-such-driver", false}}) {
        SCOPED_TRACE(c.Driver);
        setenv("SDL_AUDIODRIVER", c.Driver, 1);
        LogCapture log(false);
        AudioSystem audio;
        const auto output = audio.Open();
        if (c.Dummy) EXPECT_EQ(output, AudioSystem::Output::DummyDevice);
        else EXPECT_TRUE(output == AudioSystem::Output::Device || output == AudioSystem::Output::Silent);
        const bool audible = output != AudioSystem::Output::Silent;
        audio.AddSound("Tap", &Beep, {0.8f, 0.1f, 0.05f, 3});
        EXPECT_TRUE(audio.PlaySound("Tap"));
        EXPECT_TRUE(audio.PlaySound("Tap"));
        EXPECT_EQ(audio.GenerationStats().SoundsGenerated, audible ? 1 : 0);
        audio.AddTrack(ShortTrack("a"));
        audio.AddTrack(ShortTrack("b"));
        audio.AddPlaylist({"Default", {"a", "b"}});
        EXPECT_TRUE(audio.PlayMusic("Default"));
        audio.WaitForMusic();
        EXPECT_EQ(audio.GenerationStats().TracksGenerated, audible ? 2 : 0);
        EXPECT_TRUE(audio.IsMusicPlaying());
        audio.Close();
        EXPECT_EQ(audio.CurrentOutput(), AudioSystem::Output::Closed);
    }
    // A failed opening lets go of the audio subsystem too (its driver is shut down in the background).
    EXPECT_EQ(SDL_WasInit(SDL_INIT_AUDIO), 0u);
    if (previous) setenv("SDL_AUDIODRIVER", saved.c_str(), 1);
    else unsetenv("SDL_AUDIODRIVER");
}

// With sound and music both off nothing can be heard, so the mixer (and its thread) is closed; it
// opens again, with the music going on, when either switch comes back on.
TEST(AudioSystem, BothSwitchesOffCloseTheMixerAndEitherReopensIt) {
    LogCapture log(false);
    AudioSystem audio;
    ASSERT_EQ(audio.Open(), AudioSystem::Output::DummyDevice);
    audio.AddTrack(ShortTrack("a"));
    audio.AddPlaylist({"Default", {"a"}});
    ASSERT_TRUE(audio.PlayMusic("Default"));
    audio.SetSoundEnabled(false);
    EXPECT_EQ(audio.CurrentOutput(), AudioSystem::Output::DummyDevice);
    audio.SetMusicEnabled(false);
    EXPECT_EQ(audio.CurrentOutput(), AudioSystem::Output::Closed);
    EXPECT_EQ(SDL_WasInit(SDL_INIT_AUDIO), 0u);
    EXPECT_EQ(audio.CurrentPlaylist(), std::optional<std::string>("Default"));
    audio.SetMusicEnabled(true);
    EXPECT_EQ(audio.CurrentOutput(), AudioSystem::Output::DummyDevice);
    EXPECT_TRUE(audio.IsMusicPlaying());
    audio.Close();
    audio.SetSoundEnabled(true); // closed by hand: stays closed
    EXPECT_EQ(audio.CurrentOutput(), AudioSystem::Output::Closed);
}

TEST(AudioSystem, ShippedBanksHaveEverySfxAndACalmDefaultPlaylist) {
    LogCapture log(false);
    AudioSystem audio;
    ASSERT_TRUE(audio.LoadSoundBank(Assets + "sounds.json"));
    ASSERT_TRUE(audio.LoadMusicBank(Assets + "music.json"));
    EXPECT_EQ(log.Count(LogLevel::Warning), 0u);
    for (CorvaneLab::Sfx sfx : CorvaneLab::AllSfx) EXPECT_TRUE(audio.HasSound(std::string(CorvaneLab::SfxName(sfx)))) << CorvaneLab::SfxName(sfx);
    // Short effects stay short and below full scale.
    for (const char* name : {"CommonTap", "CardSlide", "CardFlip", "Knock"}) {
        const auto clip = audio.RenderSound(name);
        ASSERT_TRUE(clip);
        EXPECT_LT(clip->Seconds(), 0.5f) << name;
        for (float s : clip->Samples) ASSERT_LT(std::abs(s), 0.9f) << name;
    }
    const auto list = audio.Music().GetPlaylist("Default");
    ASSERT_TRUE(list);
    EXPECT_GE(list->Tracks.size(), 2u);
    auto json = nlohmann::json::parse(std::ifstream(Assets + "music.json"));
    for (const auto& entry : json["Tracks"]) {
        std::string error;
        const auto track = MusicComposer::Parse(entry, error);
        ASSERT_TRUE(track) << error;
        EXPECT_GE(track->Seconds(), 20.0f) << track->Name;
        EXPECT_LE(track->Seconds(), 40.0f) << track->Name;
    }
}

TEST(AudioSystem, BadBanksAreLoggedAndTheirGoodEntriesKept) {
    const auto path = std::filesystem::temp_directory_path() / ("bank-" + std::to_string(::getpid()) + ".json");
    std::ofstream(path) << R"({"Sounds": [{"Name": "ok", "Layers": [{"Type": "Noise"}]}, {"Name": "bad"}, 7]})";
    LogCapture log(false);
    AudioSystem audio;
    EXPECT_TRUE(audio.LoadSoundBank(path.string()));
    EXPECT_TRUE(audio.HasSound("ok"));
    EXPECT_FALSE(audio.HasSound("bad"));
    EXPECT_EQ(log.Count(LogLevel::Warning), 2u);
    EXPECT_FALSE(audio.LoadSoundBank("/no/such/bank.json"));
    std::filesystem::remove(path);
}

} // namespace
} // namespace Engine

namespace Engine {
namespace {

// Sounds of a bank loaded on an open device are made on the worker; playing them afterwards only
// loads the prepared bytes, and a sound played before the worker got to it is made at once.
TEST(AudioSystem, SoundsArePreparedInTheBackgroundOnceTheDeviceIsOpen) {
    AudioSystem audio;
    ASSERT_NE(audio.Open(), AudioSystem::Output::Silent);
    audio.AddSound("Early", &Beep);
    EXPECT_TRUE(audio.PlaySound("Early")); // generated on the spot
    const auto path = std::filesystem::temp_directory_path() / ("prepared-" + std::to_string(::getpid()) + ".json");
    std::ofstream(path) << R"({"Sounds": [
        {"Name": "a", "Layers": [{"Type": "Noise", "Envelope": {"Decay": 0.05}}]},
        {"Name": "b", "PitchVariation": 0.1, "Layers": [{"Type": "Tone", "Notes": ["A4"], "Envelope": {"Decay": 0.05}}]}]})";
    ASSERT_TRUE(audio.LoadSoundBank(path.string()));
    audio.WaitForGeneration();
    EXPECT_EQ(audio.GenerationStats().SoundsGenerated, 3);
    EXPECT_TRUE(audio.PlaySound("a"));
    EXPECT_TRUE(audio.PlaySound("b"));
    EXPECT_EQ(audio.GenerationStats().SoundsGenerated, 3); // nothing made twice
    audio.Close();
    std::filesystem::remove(path);
}

} // namespace
} // namespace Engine

namespace Engine {
namespace {

// A made track goes to the cache as FLAC and is streamed from there, never held whole; a later run
// with the same recipe streams the cached file without making it again, and the music sounds the
// same (16-bit exact); a changed recipe is made anew.
TEST(AudioSystem, MusicIsMadeOnceIntoTheCacheAndStreamedFromIt) {
    const auto cache = std::filesystem::temp_directory_path() / ("music-cache-" + std::to_string(::getpid()));
    std::filesystem::remove_all(cache);
    std::vector<float> first, second;
    for (int run = 0; run < 2; ++run) {
        LogCapture log(false);
        AudioSystem audio;
        audio.SetMusicCacheFolder(cache);
        ASSERT_EQ(audio.Open(), AudioSystem::Output::DummyDevice);
        audio.AddTrack(ShortTrack("a"));
        audio.AddPlaylist({"Default", {"a"}, 0.0f, 0.0f});
        ASSERT_TRUE(audio.PlayMusic("Default"));
        audio.WaitForMusic();
        EXPECT_EQ(audio.GenerationStats().TracksGenerated, run == 0 ? 1 : 0);
        ASSERT_TRUE(audio.Music().HasTrack("a"));
        audio.Close(); // no mixer thread from here: the test renders the music itself, from the start
        ASSERT_TRUE(audio.Music().Play("Default"));
        std::vector<float>& out = run == 0 ? first : second;
        out.resize(2 * 4096);
        audio.Music().Render(out.data(), 4096);
    }
    std::size_t files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(cache)) files += entry.path().extension() == ".flac";
    EXPECT_EQ(files, 1u);
    EXPECT_EQ(first, second);
    EXPECT_GT(*std::max_element(first.begin(), first.end()), 0.01f);
    std::filesystem::remove_all(cache);
}

} // namespace
} // namespace Engine
