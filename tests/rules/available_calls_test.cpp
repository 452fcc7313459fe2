// The action list offers a knock or a gin exactly when the full least-deadwood checks allow it, also
// when it skips the search for hands that cannot call.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/platform/Random.h"
#include "rules/GameComputer.h"
#include "rules/game_fixture.h"

namespace CorvaneLab {
namespace {

bool Offers(const std::vector<GameAction>& actions, ActionNames id) {
    return std::any_of(actions.begin(), actions.end(), [id](const GameAction& action) { return action.Id == id; });
}

// Random rounds played to the stock minimum at several knock thresholds (0 makes every knock a gin).
TEST(AvailableCalls, KnockAndGinAreOfferedExactlyWhenTheFullChecksAllowThem) {
    Engine::Random::UseThreadLocal(8);
    int knocks = 0, gins = 0, hands = 0;
    for (int threshold : {0, 10, 25}) {
        GameTest::Table table;
        table.Settings.KnockThreshold = threshold;
        GameComputer computer(table.Context, table.Settings, table.Calculator);
        for (int round = 0; round < 60; ++round) {
            Engine::Random::Shared().Seed(static_cast<std::uint64_t>(round));
            table.Manager.StartRandomRound();
            GameSave& save = table.Save();
            save.FirstCardTaken = true;
            for (int turn = 0; save.StockPile.size() > 2; ++turn) {
                save.CurrentPlayerIndex = turn % 2;
                if (Engine::Random::Shared().Range(0, 4) == 0)
                    table.Manager.TakeFromDiscard();
                else
                    table.Manager.TakeFromStock();
                const std::vector<GameAction> actions = computer.GetAvailableActions();
                ASSERT_EQ(Offers(actions, ActionNames::Knock), computer.CanKnock()) << "round " << round << ", turn " << turn;
                ASSERT_EQ(Offers(actions, ActionNames::Gin), computer.CanGin()) << "round " << round << ", turn " << turn;
                knocks += computer.CanKnock() ? 1 : 0;
                gins += computer.CanGin() ? 1 : 0;
                ++hands;
                // Keep melds together now and then so that calls come up.
                const Hand& hand = table.Context.CurrentHand();
                const std::vector<Card> cards = computer.GetCardsThatCanBeDiscarded();
                Card discard = cards[static_cast<std::size_t>(Engine::Random::Shared().Range(0, static_cast<int>(cards.size())))];
                for (const Card& card : hand.Deadwood)
                    if (std::find(cards.begin(), cards.end(), card) != cards.end() && Engine::Random::Shared().Range(0, 4) != 0) {
                        discard = card;
                        break;
                    }
                table.Manager.Discard(discard);
            }
        }
    }
    EXPECT_GT(hands, 3000);
    EXPECT_GT(knocks, 100);
    EXPECT_GT(gins, 5);
    Engine::Random::UseThreadLocal(0);
}

} // namespace
} // namespace CorvaneLab
