// A turn timer that runs out plays the hint's move for the player and says which; it never knocks.
#include <gtest/gtest.h>

#include <algorithm>

#include "crafted_save.h"
#include "flow_fixture.h"

namespace CorvaneLab::FlowTest {
namespace {

constexpr const char* TimeoutOpponentHand = "AD 5C 9H KH 3D 7H JS 2H 6H 10C";

class TurnTimeout : public FlowFixture {
protected:
    std::vector<std::string> TimeoutCalls() const {
        std::vector<std::string> calls;
        std::copy_if(table.Calls.begin(), table.Calls.end(), std::back_inserter(calls),
                     [](const std::string& call) { return call.starts_with("Timeout"); });
        return calls;
    }
};

TEST_F(TurnTimeout, AKnockIsLeftToThePlayerTheTimerDiscardsAndSaysWhich) {
    // After the draw: three melds and 3♥ K♣; the hint would knock with the king.
    StoreCrafted(*store, {"6C 7C 8C 6D 7D 8D 6S 7S 8S 3H KC", TimeoutOpponentHand, StateNames::WaitForPlayer, 0, 10});
    Launch(false);
    ASSERT_EQ(Current(), StateNames::WaitForPlayer);
    ASSERT_TRUE(controller->Computer().CanKnock());
    ASSERT_EQ(ai->GetHint()->Id, ActionNames::Knock);

    controller->Trigger(StateTrigger::TimerEnd);
    ASSERT_TRUE(RunUntil([&] { return Current() != StateNames::WaitForPlayer; }, 10));
    EXPECT_FALSE(Save().Knocking);
    EXPECT_FALSE(Save().WentGin);
    EXPECT_EQ(Save().Hands[0].CardInfos.size(), 10u);
    ASSERT_FALSE(Save().DiscardPile.empty());
    EXPECT_EQ(TimeoutCalls(), std::vector<std::string>{"Timeout Discard " + Save().DiscardPile.back().ToString()});
}

TEST_F(TurnTimeout, BeforeTheDrawTheTimerTakesACardAndSaysFromWhere) {
    StoreCrafted(*store, {"6C 7C 8C 6D 7D 8D 6S 7S 3H KC", TimeoutOpponentHand, StateNames::WaitForPlayer, 0, 10});
    Launch(false);
    ASSERT_EQ(Current(), StateNames::WaitForPlayer);
    ASSERT_EQ(Save().Hands[0].CardInfos.size(), 10u);
    const Card upcard = Save().DiscardPile.back();

    controller->Trigger(StateTrigger::TimerEnd);
    ASSERT_TRUE(RunUntil([&] { return !Context().Busy && Save().Hands[0].CardInfos.size() == 11u; }, 10));
    const std::vector<std::string> calls = TimeoutCalls();
    ASSERT_EQ(calls.size(), 1u);
    const auto& held = Save().Hands[0].CardInfos;
    const bool tookUpcard = std::any_of(held.begin(), held.end(), [&](const CardInfo& info) { return info.Card == upcard; });
    EXPECT_EQ(calls.front(), tookUpcard ? "Timeout TakeDiscard " + upcard.ToString() : std::string("Timeout TakeStock"));
}

} // namespace
} // namespace CorvaneLab::FlowTest
