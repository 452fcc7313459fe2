// A fresh store's first launch, where the tutorial's how-to-play popup holds the table, and the ways out of it.
#include "app_fixture.h"

#include "engine/text/LocalizationComponent.h"
#include "rules/DealCommitment.h"
#include "table/DealLabelControl.h"
#include "table/HowToPlayPopup.h"
#include "ui/UIButton.h"

namespace CorvaneLab::AppTest {
namespace {

class AppFirstGame : public AppFixture {
protected:
    AppFirstGame() { _skipTutorial = false; }

    void BuildToHowToPlay() {
        Build();
        if (::testing::Test::HasFatalFailure()) return;
        _app->RunUntil([this] { return Popups().IsShowingPopup(PopupNames::HowToPlay); }, 30);
        ASSERT_TRUE(Popups().IsShowingPopup(PopupNames::HowToPlay));
        Settle();
    }
};

TEST_F(AppFirstGame, IKnowHowToPlayDealsAtRandomAndTheTableShowsThatDealsCommitment) {
    BuildToHowToPlay();
    auto* howToPlay = Popups().GetPopup<HowToPlayPopup>();
    ASSERT_NE(howToPlay->SkipButton, nullptr);
    Tap(howToPlay->SkipButton->GetObject());
    RunUntilPlayerTurn();

    const DealRecord& deal = _controller->GameContext().GameSave()->Deal;
    ASSERT_FALSE(deal.Scripted);
    ASSERT_FALSE(deal.Commitment.empty());
    Engine::LocalizationComponent* label = _table->Widgets().DealLabelControl().Label;
    EXPECT_TRUE(label->GetObject()->ActiveInHierarchy());
    EXPECT_EQ(label->Term(), "deal/table-label");
    EXPECT_EQ(label->GetParameter("value"), DealCommitment::Label(deal.Commitment));
}

} // namespace
} // namespace CorvaneLab::AppTest
