#include <gtest/gtest.h>

#include <memory>
#include <vector>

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
    // A ready track of one second, played by hand (the toolkit is never opened).
    _audio.WaitForGeneration();
    auto clip = std::make_shared<Engine::AudioClip>();
    clip->Channels = 2;
    clip->SampleRate = _audio.Music().SampleRate();
    clip->Samples.assign(static_cast<std::size_t>(2 * clip->SampleRate), 0.25f);
    _audio.Music().AddTrack("calm", clip);
    std::vector<float> buffer(2 * 1000);

    MediaController media(_storage, _audio);
    media.Start();
    _audio.Music().Render(buffer.data(), 1000);
    EXPECT_EQ(_audio.Music().Position(), 1000u);
    EXPECT_FALSE(media.ToggleMusic());
    EXPECT_TRUE(_audio.IsMusicPaused());
    EXPECT_FALSE(_storage.GetBool("MusicOnKey", true));
    _audio.Music().Render(buffer.data(), 1000);  // silence while paused: the place is kept
    EXPECT_EQ(_audio.Music().Position(), 1000u);
    EXPECT_TRUE(media.ToggleMusic());
    EXPECT_FALSE(_audio.IsMusicPaused());
    EXPECT_EQ(_audio.CurrentPlaylist(), std::optional<std::string>("Default"));
    EXPECT_EQ(_audio.Music().CurrentTrack(), std::optional<std::string>("calm"));
    // Resumed where it stopped, not from the start of the track.
    _audio.Music().Render(buffer.data(), 500);
    EXPECT_EQ(_audio.Music().Position(), 1500u);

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

// Another window taking the keyboard leaves the music alone unless the player asked for quiet then;
// with it asked, the music pauses in place and comes back with the focus, never against the switch.
TEST_F(MediaControllerTest, FocusLossPausesTheMusicOnlyWhenThePlayerChoseIt) {
    MediaController media(_storage, _audio);
    media.Start();
    EXPECT_FALSE(media.IsMuteMusicWhenUnfocused());
    media.OnApplicationFocus(false);
    EXPECT_FALSE(_audio.IsMusicPaused()) << "off by default";
    media.OnApplicationFocus(true);

    EXPECT_TRUE(media.ToggleMuteMusicWhenUnfocused());
    EXPECT_TRUE(_storage.GetBool("MuteMusicWhenUnfocusedKey", false));
    media.OnApplicationFocus(false);
    EXPECT_TRUE(_audio.IsMusicPaused());
    media.OnApplicationFocus(true);
    EXPECT_FALSE(_audio.IsMusicPaused());
    EXPECT_EQ(_audio.CurrentPlaylist(), std::optional<std::string>("Default"));

    // Music switched off: the focus coming back does not start it.
    EXPECT_FALSE(media.ToggleMusic());
    media.OnApplicationFocus(false);
    media.OnApplicationFocus(true);
    EXPECT_TRUE(_audio.IsMusicPaused());
    EXPECT_TRUE(media.ToggleMusic());

    // The option turned off while unfocused gives the music back at once.
    media.OnApplicationFocus(false);
    EXPECT_TRUE(_audio.IsMusicPaused());
    EXPECT_FALSE(media.ToggleMuteMusicWhenUnfocused());
    EXPECT_FALSE(_audio.IsMusicPaused());
    media.OnApplicationFocus(true);
    EXPECT_FALSE(_audio.IsMusicPaused());
}

} // namespace
} // namespace CorvaneLab
