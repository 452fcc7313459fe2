// The autoplay in a window plays at a person's pace: it looks at the table every so often (the loop
// may sleep in between) and pauses before each move of the player's turn.
#include <gtest/gtest.h>

#include "flow_fixture.h"

namespace CorvaneLab::FlowTest {
namespace {

TEST_F(FlowFixture, TheWindowsAutoplayPausesBeforeEachMoveAndSaysWhenItLooksAgain) {
    Launch(true);
    player->LookSeconds = 0.1;
    player->ThinkSeconds = 0.8;
    ASSERT_TRUE(RunToPlayerDraw());
    const double playable = app->GetClock().Time();
    ASSERT_TRUE(player->NextUpdateDue().has_value());
    EXPECT_NEAR(*player->NextUpdateDue() - playable, 0.1, 1e-9);
    // The draw comes after the pause, not before.
    app->RunFor(0.7);
    EXPECT_EQ(Save().Hands[0].CardInfos.size(), 10u);
    ASSERT_TRUE(RunUntil([&] { return Save().Hands[0].CardInfos.size() == 11; }, 5));
    // A frame for the autoplay to see the turn, one for the move to be applied.
    EXPECT_GE(app->GetClock().Time() - playable, 0.8);
    EXPECT_LE(app->GetClock().Time() - playable, 0.8 + 3.0 / 60.0);
    // Headless autoplay asks for no wake-ups of its own.
    player->LookSeconds.reset();
    EXPECT_FALSE(player->NextUpdateDue().has_value());
}

} // namespace
} // namespace CorvaneLab::FlowTest
