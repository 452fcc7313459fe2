#include <gtest/gtest.h>

#include <vector>

#include "engine/tween/TweenManager.h"
#include "engine/tween/Tweens.h"
#include "table/RoundStartTimeline.h"

namespace CorvaneLab {
namespace {

// Stand-ins with the default receive durations: a hand card moves 0.1 s and the player's turns
// face up for 0.3 s after it; the upcard moves 0.1 s; the final arrangement moves 0.1 s.
class RoundStartTimelineTest : public ::testing::TestWithParam<bool> {
protected:
    static constexpr double Step = 0.001;

    Engine::TweenManager _manager;
    double _now = 0;
    std::vector<double> _playerStarts, _opponentStarts;
    // Negative until the step has run, so a callback that never fires cannot pass for one at time
    // 0.
    double _counterShownAt = -1, _placeholderReturnedAt = -1;

    // Notes the start when the sequence begins to play, not when it is built. The list is captured
    // by reference and has to outlive the sequence, which the fixture's members do.
    Engine::Sequence Receive(std::vector<double>& starts, double length) {
        Engine::Sequence s = _manager.NewSequence();
        s.InsertCallback(0, [this, &starts] { starts.push_back(_now); });
        s.AppendInterval(length);
        return s;
    }

    Engine::Sequence Build(bool playerDeals) {
        RoundStartTimeline::Steps steps;
        steps.ReturnPlaceholder = [this] { _placeholderReturnedAt = _now; };
        steps.DealPlayerCard = [this](int) { return Receive(_playerStarts, 0.1 + 0.3); };
        steps.DealOpponentCard = [this](int) { return Receive(_opponentStarts, 0.1); };
        steps.ShowPlayerDeadwood = [this] { _counterShownAt = _now; };
        steps.ReceiveUpcard = [this] { Engine::Sequence s = _manager.NewSequence(); s.AppendInterval(0.1); return s; };
        steps.ArrangePlayerHand = [this] { Engine::Sequence s = _manager.NewSequence(); s.AppendInterval(0.1); return s; };
        RoundStartTimeline::Timing timing;
        timing.PlayerDeals = playerDeals;
        return RoundStartTimeline::Build(steps, timing);
    }

    void RunUntilDone(const Engine::Sequence& s) {
        // The limit of 4000 frames is 4 s, more than the longest schedule of 2.6 s; a sequence
        // that never ends then fails the IsComplete check instead of hanging the test.
        for (int frame = 0; frame < 4000 && s.IsActive(); ++frame) {
            _manager.BeginFrame();
            // The clock moves before the update, so that callbacks fired in it see the time of
            // this frame.
            _now += Step;
            _manager.Update(Step);
        }
    }
};

TEST_P(RoundStartTimelineTest, NonDealerIsServedFirstAndCounterFollowsThePlayersLastTurn) {
    const bool playerDeals = GetParam();
    Engine::Sequence s = Build(playerDeals);
    // When the player deals, their last card starts at 1.10 + 9 * 0.1 = 2.00 and is face up at
    // 2.40; the upcard and the arrangement add 0.1 s each, which makes 2.6. Served first,
    // everything is 0.05 s earlier.
    EXPECT_NEAR(s.Duration(), playerDeals ? 2.6 : 2.55, 1e-9);
    RunUntilDone(s);
    EXPECT_TRUE(s.IsComplete());

    ASSERT_EQ(_playerStarts.size(), 10u);
    ASSERT_EQ(_opponentStarts.size(), 10u);
    const double firstPlayer = playerDeals ? 1.10 : 1.05;
    const double firstOpponent = playerDeals ? 1.05 : 1.10;
    for (int i = 0; i < 10; ++i) {
        // A callback fires on the first frame that reaches its time, up to one step late; the
        // extra half step leaves room for rounding.
        EXPECT_NEAR(_playerStarts[i], firstPlayer + 0.1 * i, 1.5 * Step) << "player card " << i;
        EXPECT_NEAR(_opponentStarts[i], firstOpponent + 0.1 * i, 1.5 * Step) << "opponent card " << i;
    }
    EXPECT_NEAR(_placeholderReturnedAt, 1.05, 1.5 * Step);
    EXPECT_NEAR(_counterShownAt, playerDeals ? 2.4 : 2.35, 1.5 * Step);
}

INSTANTIATE_TEST_SUITE_P(Dealer, RoundStartTimelineTest, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "PlayerDeals" : "OpponentDeals"; });

TEST(RoundStartTimeline, DealTimesAlternateEveryInterval) {
    RoundStartTimeline::Timing timing;
    EXPECT_NEAR(RoundStartTimeline::FlourishSeconds(), 1.05, 1e-12);
    EXPECT_NEAR(RoundStartTimeline::DealTime(timing, 0, true), 1.05, 1e-12);
    // Card 2 of the side served second: 1.05 + 2 * 0.1 + 0.05 = 1.30. Changing the dealer below
    // gives the same time to the player.
    EXPECT_NEAR(RoundStartTimeline::DealTime(timing, 2, false), 1.30, 1e-12);
    timing.PlayerDeals = true;
    EXPECT_NEAR(RoundStartTimeline::DealTime(timing, 2, true), 1.30, 1e-12);
}

} // namespace
} // namespace CorvaneLab
