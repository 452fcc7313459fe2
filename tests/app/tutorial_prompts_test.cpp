// The tutorial's prompts on the real table: a refused move does not take the prompt away, and the first
// time the card just taken turns grey it is explained.
#include "app_fixture.h"

#include "table/CardItem.h"
#include "table/DiscardPile.h"
#include "table/PlayerHandControl.h"
#include "table/TutorialControl.h"
#include "table/TutorialTipControl.h"
#include "tutorial/TutorialController.h"

namespace CorvaneLab::AppTest {
namespace {

class TutorialPrompts : public AppFixture {
protected:
    TutorialPrompts() { _skipTutorial = false; }
    std::string Shown() {
        TutorialTipControl* tip = _table->Widgets().TutorialControl() ? _table->Widgets().TutorialControl()->TipControl : nullptr;
        return tip && tip->IsVisible() ? tip->CurrentTerm() : std::string();
    }
};

TEST_F(TutorialPrompts, ARefusedTapKeepsThePromptAndTheTakenCardIsExplainedOnce) {
    _store->SetInt("CurrentTutorialStageKey", 100); // round 1 is dealt
    Launch();
    Settle();
    ASSERT_EQ(TutorialController::Instance()->CurrentStage(), TutorialStage::FirstTakeFirstCardPrompt);
    const std::string prompt = Shown();
    ASSERT_FALSE(prompt.empty());
    // Asked to take the upcard, the player taps a card of the hand instead.
    Tap(_table->Widgets().PlayerHandControl().Cards.front()->GetObject());
    for (int i = 0; i < 12; ++i) {
        Run(0.5);
        EXPECT_EQ(Shown(), prompt) << "the stage's own prompt stays, " << 0.5 * (i + 1) << " s after the tap";
    }

    // Taking the upcard: the card turns grey, and why is said before the next prompt returns.
    Tap(_table->Widgets().DiscardPile().GetObject());
    _app->RunUntil([&] { return TutorialController::Instance()->CurrentStage() == TutorialStage::FirstDiscardFirstCardPrompt; }, 10);
    Run(0.5);
    EXPECT_EQ(Shown(), "tutorial/tip/taken-card-locked");
    Run(6);
    EXPECT_EQ(Shown(), "tutorial/prompt/first-discard");
    EXPECT_TRUE(TutorialController::Instance()->HasShownTutorialTip(TutorialTips::TakenCardLocked));
}

} // namespace
} // namespace CorvaneLab::AppTest
