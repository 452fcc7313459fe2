#include <gtest/gtest.h>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSystem.h"
#include "engine/platform/MemoryPreferenceStore.h"
#include "preferences/MediaController.h"
#include "storage/PlayerPrefsGameStorage.h"

namespace CorvaneLab {
namespace {

// A controller over an in-memory store and an audio toolkit that is never opened (silent, but it
// still records accepted plays and keeps the music state).
class MediaControllerTest : public ::testing::Test {
protected:
    MediaControllerTest() : _storage(_store) {
        for (Sfx sfx : AllSfx) _audio.AddSound(std::string(SfxName(sfx)), [](int) { return Engine::AudioClip(); });
        _audio.AddSound("Poof2", [](int) { return Engine::AudioClip(); });
        Engine::MusicTrack track;
        track.Name = "calm";
        _audio.AddTrack(track);
        _audio.AddPlaylist({"Default", {"calm"}});
    }

    Engine::MemoryPreferenceStore _store;
    PlayerPrefsGameStorage _storage;
    Engine::AudioSystem _audio;
};

TEST_F(MediaControllerTest, FirstLaunchHasBothSwitchesOnAndStartsTheDefaultPlaylist) {
    MediaController media(_storage, _audio);
    EXPECT_TRUE(media.IsSoundOn());
    EXPECT_TRUE(media.IsMusicOn());
    media.Start();
    EXPECT_EQ(_audio.CurrentPlaylist(), std::optional<std::string>("Default"));
    EXPECT_TRUE(_audio.IsMusicPlaying());
}

TEST_F(MediaControllerTest, MusicOffPausesAndOnResumesTheSamePlaylist) {
    MediaController media(_storage, _audio);
    media.Start();
    EXPECT_FALSE(media.ToggleMusic());
    EXPECT_TRUE(_audio.IsMusicPaused());
    EXPECT_FALSE(_storage.GetBool("MusicOnKey", true));
    EXPECT_TRUE(media.ToggleMusic());
    EXPECT_FALSE(_audio.IsMusicPaused());
    EXPECT_EQ(_audio.CurrentPlaylist(), std::optional<std::string>("Default"));

    // A later launch with music off does not start it.
    media.ToggleMusic();
    _audio.StopMusic();
    MediaController next(_storage, _audio);
    next.Start();
    EXPECT_FALSE(_audio.CurrentPlaylist().has_value());
}

TEST_F(MediaControllerTest, SoundOffDropsPlaysUntilTurnedOnAgain) {
    MediaController media(_storage, _audio);
    media.PlaySound(Sfx::CommonTap);
    EXPECT_FALSE(media.ToggleSound());
    media.PlaySound(Sfx::CardSlide);
    EXPECT_TRUE(media.ToggleSound());
    media.PlaySound(Sfx::Poof, 2);
    EXPECT_EQ(_audio.PlayedSounds(), (std::vector<std::string>{"CommonTap", "Poof2"}));
    // The switch is read from storage on every call.
    _storage.SetBool("SoundOnKey", false);
    EXPECT_FALSE(media.IsSoundOn());
}

} // namespace
} // namespace CorvaneLab
