// The deck of a random round leaves the stock in exactly the order committed at the deal, through
// the real states and the computer player, across a relaunch in the middle of the round.
#include <gtest/gtest.h>

#include "flow_fixture.h"
#include "rules/DealCommitment.h"

namespace CorvaneLab::FlowTest {
namespace {

class RecordingJournal : public IDealJournal {
public:
    std::vector<DealRecord> Committed, Revealed;
    void OnDealCommitted(const GameSave& save) override { Committed.push_back(save.Deal); }
    void OnDealRevealed(const GameSave& save) override { Revealed.push_back(save.Deal); }
};

class DealOrderTest : public FlowFixture {
protected:
    RecordingJournal journal;
    std::vector<std::string> problems;
    std::size_t lowestStock = 52;

    void LaunchWatched() {
        Launch(true, [this](GameController& c) { c.Manager().SetDealJournal(journal); });
        controller->OnStateChanged.Subscribe([this](StateNames) {
            const GameSave& save = Save();
            if (save.Deal.Round != 1) return;
            if (const std::string problem = DealCommitment::CheckStockFollowsDeck(save); !problem.empty())
                problems.push_back(problem);
            if (!save.StockPile.empty()) lowestStock = std::min(lowestStock, save.StockPile.size());
        });
    }
};

TEST_F(DealOrderTest, CardsDealtAndDrawnFollowTheCommitmentToTheRoundsEndAcrossARelaunch) {
    LaunchWatched();
    const DealRecord dealt = Save().Deal;
    ASSERT_EQ(dealt.Round, 1);
    ASSERT_FALSE(dealt.Scripted);
    // The hands and the upcard as dealt: the first 21 cards of the committed deck.
    const std::vector<Card> order = *DealCommitment::ParseDeck(dealt.Deck);
    const int nonDealer = 1 - Save().DealerIndex;
    for (std::size_t i = 0; i < 10; ++i) {
        EXPECT_EQ(Save().Hands[nonDealer].CardInfos[i].Card, order[2 * i]);
        EXPECT_EQ(Save().Hands[1 - nonDealer].CardInfos[i].Card, order[2 * i + 1]);
    }
    EXPECT_EQ(Save().DiscardPile.front(), order[20]);

    ASSERT_TRUE(RunUntil([&] { return Save().TurnNumber >= 6 && Current() == StateNames::WaitForPlayer; }));
    const std::size_t stockAtRelaunch = Save().StockPile.size();
    ASSERT_LT(stockAtRelaunch, 31u);

    LaunchWatched(); // killed and started again on the same store
    ASSERT_EQ(resumedIn, StateNames::WaitForPlayer);
    EXPECT_EQ(Save().Deal, dealt);
    ASSERT_TRUE(RunUntil([&] { return !journal.Revealed.empty(); }));

    EXPECT_EQ(problems, std::vector<std::string>{});
    EXPECT_LT(lowestStock, stockAtRelaunch) << "the resumed round drew more cards";
    EXPECT_EQ(player->Result().Failure, "");
    ASSERT_EQ(journal.Committed.size(), 1u) << "the resumed round is not dealt again";
    const DealRecord& revealed = journal.Revealed.front();
    EXPECT_EQ(revealed.Commitment, dealt.Commitment);
    EXPECT_EQ(DealCommitment::Compute(revealed.Salt, revealed.Deck), dealt.Commitment);
}

} // namespace
} // namespace CorvaneLab::FlowTest
