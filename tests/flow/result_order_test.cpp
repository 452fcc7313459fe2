// What follows the last round of a game: its result first, then the rating prompt and an advertisement,
// in the order they keep after every other round.
#include <gtest/gtest.h>

#include <algorithm>

#include "flow_fixture.h"

namespace CorvaneLab::FlowTest {
namespace {

TEST_F(FlowFixture, TheRatingPromptAndTheAdvertisementComeAfterTheGameResult) {
    services.AskForRate = true;
    services.Interstitials = true;
    Launch(true);
    ASSERT_TRUE(RunUntil([&] {
        const auto result = std::find(changes.begin(), changes.end(), StateNames::GameResult);
        return result != changes.end() && std::find(result, changes.end(), StateNames::LaunchGame) != changes.end();
    }));
    const std::vector<std::string>& shown = services.Shown;
    const auto result = std::find(shown.begin(), shown.end(), "GameResult");
    ASSERT_NE(result, shown.end());
    ASSERT_NE(result, shown.begin());
    // The round that ended the game led straight to its result.
    EXPECT_EQ(*(result - 1), "RoundResult");
    ASSERT_GE(shown.end() - result, 3);
    EXPECT_EQ(*(result + 1), "Rate");
    EXPECT_EQ(*(result + 2), "interstitial");
    // Every other round: the result, the prompt, then the advertisement.
    for (auto at = shown.begin(); at != result - 1; ++at)
        if (*at == "RoundResult") {
            ASSERT_GE(result - at, 3);
            EXPECT_EQ(*(at + 1), "Rate");
            EXPECT_EQ(*(at + 2), "interstitial");
        }
}

} // namespace
} // namespace CorvaneLab::FlowTest
