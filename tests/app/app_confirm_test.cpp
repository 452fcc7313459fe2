#include "app_fixture.h"

#include "ai/AIController.h"
#include "preferences/SettingsController.h"
#include "table/CardItem.h"
#include "table/DiscardPile.h"
#include "table/DiscardPileHighlight.h"
#include "table/PlayerHandControl.h"
#include "table/StockPile.h"
#include "table/ActionButton.h"

namespace CorvaneLab::AppTest {
namespace {

using AppConfirmCard = AppFixture;

// With the option on, a discard takes two taps in the running game: the first marks the card, a tap
// on the discard pile then discards it.
TEST_F(AppConfirmCard, ADiscardWaitsForItsConfirmationWhenTheOptionIsOn) {
    Launch();
    SettingsController::Instance()->ToggleBoolSetting(SettingNames::ConfirmCard);
    GameContext& context = _controller->GameContext();
    AIController* ai = AIController::Instance();
    // Play the hinted moves until the player has to discard.
    for (int step = 0; step < 6; ++step) {
        ai->ResetHint();
        const std::optional<GameAction> hint = ai->GetHint();
        ASSERT_TRUE(hint.has_value());
        if (hint->Id == ActionNames::Discard) break;
        Engine::Object* target = nullptr;
        switch (hint->Id) {
        case ActionNames::TakeStock: target = _table->Widgets().StockPile().Peek()->GetObject(); break;
        case ActionNames::TakeDiscard: target = _table->Widgets().DiscardPile().Peek()->GetObject(); break;
        default: target = _table->Actions().Get(hint->Id)->GetObject(); break;
        }
        Run(0.5);
        Tap(target);
        Run(0.5);
        RunUntilPlayerTurn();
    }
    ai->ResetHint();
    const std::optional<GameAction> discard = ai->GetHint();
    ASSERT_TRUE(discard && discard->Id == ActionNames::Discard);
    const std::size_t cards = context.PlayerHand().CardInfos.size();
    CardItem* item = _table->Widgets().PlayerHandControl().GetCard(*discard->Parameter);
    ASSERT_NE(item, nullptr);

    Tap(item->GetObject());
    Run(0.5);
    EXPECT_EQ(context.PlayerHand().CardInfos.size(), cards) << "the first tap only marks the card";
    EXPECT_TRUE(item->ConfirmationPending);

    Tap(_table->Widgets().DiscardPileHighlight().GetObject());
    Run(1.0);
    EXPECT_EQ(context.PlayerHand().CardInfos.size(), cards - 1);
    EXPECT_EQ(context.DiscardPile().back(), *discard->Parameter);
}

} // namespace
} // namespace CorvaneLab::AppTest
