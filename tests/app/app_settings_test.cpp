#include "app_fixture.h"

#include "ai/AIController.h"
#include "flow/FlowServices.h"
#include "preferences/SettingsController.h"
#include "rules/NewGameOptions.h"

namespace CorvaneLab::AppTest {
namespace {

using AppSettings = AppFixture;

// One settings object answers the rules, the flow and the table, and each change is stored at once
// under its key, so the next launch starts from it.
TEST_F(AppSettings, AChangedSettingReachesTheRulesTheFlowAndTheTableAndSurvivesARestart) {
    Launch();
    SettingsController* settings = SettingsController::Instance();
    ASSERT_NE(settings, nullptr);
    const IFlowSettings& flow = _controller->Services().Settings;
    const ITableSettings& table = _table->Game().PlayerSettings();
    ASSERT_NE(&table, &static_cast<ITableSettings&>(ITableServices::Defaults()));

    // First launch: the defaults of the settings asset.
    EXPECT_EQ(settings->WinningScore(), 100);
    EXPECT_FALSE(flow.ConfirmCardOn());
    EXPECT_FALSE(table.IsCardsTooltipOn());
    EXPECT_TRUE(_controller->Manager().CanUseHint());
    EXPECT_FALSE(_table->Widgets().RemainingCardsTooltipButton().ActiveSelf());

    settings->ToggleBoolSetting(SettingNames::ConfirmCard);
    EXPECT_TRUE(flow.ConfirmCardOn());
    EXPECT_TRUE(table.IsConfirmCardDiscardOn());

    settings->ToggleBoolSetting(SettingNames::CardRemainingTooltip);
    EXPECT_TRUE(table.IsCardsTooltipOn());
    EXPECT_TRUE(flow.CardsTooltipOn());
    EXPECT_TRUE(_table->Widgets().RemainingCardsTooltipButton().ActiveSelf()) << "the table shows the button at once";

    settings->ToggleBoolSetting(SettingNames::Hint);
    EXPECT_FALSE(_controller->Manager().CanUseHint());
    EXPECT_FALSE(table.IsHintsOn());

    settings->ToggleBoolSetting(SettingNames::StraightGin);
    EXPECT_TRUE(settings->StraightGinOn());

    // The winning score is read when the next game is created.
    settings->SetWinningScore(250);
    EXPECT_EQ(_controller->GameContext().GameSave()->WinningScore, 100);
    NewGameOptions options;
    options.ForceStart = true;
    _controller->Trigger(StateTrigger::NewGame, options);
    RunUntilPlayerTurn();
    EXPECT_EQ(_controller->GameContext().GameSave()->WinningScore, 250);

    for (const char* key : {"WinningScore-key", "StraightGin-key", "ConfirmCard-key", "CardRemainingTooltip-key", "Hint-key"})
        EXPECT_TRUE(_store->HasKey(key)) << key;

    Launch();
    settings = SettingsController::Instance();
    EXPECT_EQ(settings->WinningScore(), 250);
    EXPECT_TRUE(settings->ConfirmCardOn());
    EXPECT_TRUE(settings->CardsTooltipOn());
    EXPECT_FALSE(settings->HintsOn());
    EXPECT_TRUE(settings->StraightGinOn());
    EXPECT_TRUE(_controller->Services().Settings.ConfirmCardOn());
}

} // namespace
} // namespace CorvaneLab::AppTest
