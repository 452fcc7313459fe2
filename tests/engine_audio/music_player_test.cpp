#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "engine/audio/MusicPlayer.h"

namespace Engine {
namespace {

// A stereo clip whose left channel counts frames (so the played position can be read back) and
// whose right channel holds a constant marking the track.
std::shared_ptr<AudioClip> Ramp(int frames, float marker) {
    auto clip = std::make_shared<AudioClip>();
    clip->SampleRate = 100;
    clip->Channels = 2;
    for (int i = 0; i < frames; ++i) {
        clip->Samples.push_back(static_cast<float>(i) / 1000.0f);
        clip->Samples.push_back(marker);
    }
    return clip;
}

class MusicPlayerTest : public ::testing::Test {
protected:
    MusicPlayerTest() : _player(100) {
        _player.AddTrack("a", Ramp(400, 0.25f));
        _player.AddTrack("b", Ramp(300, -0.25f));
        _player.AddPlaylist({"Single", {"a"}, 0.0f, 0.0f});
        _player.AddPlaylist({"Pair", {"a", "b"}, 1.0f, 0.0f}); // crossfade 100 frames
        _player.AddPlaylist({"Cut", {"a", "b"}, 0.0f, 0.0f});
    }
    std::vector<float> Render(int frames) {
        std::vector<float> out(static_cast<size_t>(frames) * 2);
        _player.Render(out.data(), frames);
        return out;
    }
    MusicPlayer _player;
};

TEST_F(MusicPlayerTest, UnknownPlaylistIsRefusedAndNothingPlays) {
    EXPECT_FALSE(_player.Play("Nope"));
    EXPECT_FALSE(_player.CurrentPlaylist().has_value());
    for (float s : Render(50)) EXPECT_EQ(s, 0.0f);
}

TEST_F(MusicPlayerTest, SingleTrackLoopsWithoutAGap) {
    ASSERT_TRUE(_player.Play("Single"));
    const auto out = Render(900);
    // Frame 400 is frame 0 again, frame 401 frame 1, and so on: no silence at the seam.
    for (int i : {0, 399, 400, 401, 899}) EXPECT_FLOAT_EQ(out[2 * i], (i % 400) / 1000.0f) << i;
    EXPECT_EQ(_player.CurrentTrack(), std::optional<std::string>("a"));
}

TEST_F(MusicPlayerTest, PauseHoldsThePositionAndResumeContinuesFromIt) {
    ASSERT_TRUE(_player.Play("Single"));
    Render(120);
    _player.Pause();
    EXPECT_TRUE(_player.IsPaused());
    for (float s : Render(200)) EXPECT_EQ(s, 0.0f);
    EXPECT_EQ(_player.Position(), 120u);
    _player.Resume();
    EXPECT_FLOAT_EQ(Render(1)[0], 0.120f);
    // Muting silences without moving on either.
    _player.SetMuted(true);
    Render(50);
    EXPECT_EQ(_player.Position(), 121u);
    _player.SetMuted(false);
    EXPECT_FLOAT_EQ(Render(1)[0], 0.121f);
}

TEST_F(MusicPlayerTest, NextTrackCrossfadesInBeforeTheEnd) {
    ASSERT_TRUE(_player.Play("Pair"));
    const auto out = Render(400);
    // Before the fade only track a (right = +0.25); the fade takes the last 100 frames of a.
    EXPECT_FLOAT_EQ(out[2 * 299 + 1], 0.25f);
    EXPECT_NEAR(out[2 * 350 + 1], 0.25f * std::cos(0.5f * 1.5707963f) - 0.25f * std::sin(0.5f * 1.5707963f), 0.01f);
    EXPECT_EQ(_player.CurrentTrack(), std::optional<std::string>("b"));
    // b started at the fade's start, so 100 frames of it have played.
    EXPECT_EQ(_player.Position(), 100u);
    EXPECT_FLOAT_EQ(Render(1)[1], -0.25f);
}

TEST_F(MusicPlayerTest, WithoutCrossfadeTheNextTrackStartsRightAtTheEnd) {
    ASSERT_TRUE(_player.Play("Cut"));
    const auto out = Render(401);
    EXPECT_FLOAT_EQ(out[2 * 399 + 1], 0.25f);
    EXPECT_FLOAT_EQ(out[2 * 400 + 1], -0.25f);
    EXPECT_FLOAT_EQ(out[2 * 400], 0.0f);
}

TEST_F(MusicPlayerTest, ATrackStillBeingGeneratedIsWaitedFor) {
    _player.AddPlaylist({"Later", {"c"}, 0.0f, 0.0f});
    ASSERT_TRUE(_player.Play("Later"));
    for (float s : Render(100)) EXPECT_EQ(s, 0.0f);
    _player.AddTrack("c", Ramp(50, 0.5f));
    EXPECT_FLOAT_EQ(Render(1)[1], 0.5f);
}

TEST_F(MusicPlayerTest, FadeInRampsUpFromSilenceOnStart) {
    _player.AddPlaylist({"Soft", {"a"}, 0.0f, 1.0f});
    ASSERT_TRUE(_player.Play("Soft"));
    const auto out = Render(200);
    EXPECT_EQ(out[1], 0.0f);
    EXPECT_LT(out[2 * 50 + 1], 0.25f * 0.5f);
    EXPECT_FLOAT_EQ(out[2 * 150 + 1], 0.25f);
}

} // namespace
} // namespace Engine
