#include "app/TableScene.h"

#include <memory>
#include <utility>

#include "ai/AIController.h"
#include "app/GameServices.h"
#include "app/TableServices.h"
#include "engine/audio/AudioSystem.h"
#include "app/PlainPopups.h"
#include "engine/core/Scene.h"
#include "engine/platform/DataFolder.h"
#include "Version.h"
#include "flow/AutoPlayer.h"
#include "flow/GameController.h"
#include "flow/UITableFlow.h"
#include "preferences/LocalizationController.h"
#include "preferences/MediaController.h"
#include "preferences/SettingsController.h"
#include "preferences/SkinController.h"
#include "services/AdSettings.h"
#include "services/DesktopPlatform.h"
#include "rules/GameSettings.h"
#include "table/AnimationData.h"
#include "table/CardItem.h"
#include "table/GamePopupsBuilder.h"
#include "table/PlayerHandControl.h"
#include "table/TableSceneBuilder.h"
#include "table/UIController.h"
#include "table/UIControllerData.h"
#include "ui/ScreenController.h"
#include "ui/UIButton.h"

namespace CorvaneLab {
namespace {

// What the table shows at once when an option changes; the rest is read at the next game.
void OnSettingChanged(UIController& table, SettingNames name) {
    switch (name) {
    case SettingNames::CardRemainingTooltip: table.UpdateCardsTooltipVisibility(); break;
    case SettingNames::Hint: table.UpdateHintButtonVisibility(); break;
    case SettingNames::ConfirmCard:
        // A first tap made under the old option is forgotten.
        if (table.PlayerHandControl)
            for (CardItem* card : table.PlayerHandControl->Cards)
                if (card && card->ConfirmationPending) card->ResetConfirmation();
        break;
    default: break;
    }
}

} // namespace

void TableScene::Build(Engine::Scene& scene, const Options& options) {
    const TableSceneBuilder::Result table = TableSceneBuilder::Build(scene, options.AssetsDir);
    Engine::Object* game = scene.CreateObject("Game");
    game->AddComponent<SkinController>(SkinControllerData::Load(options.AssetsDir / SkinControllerData::AssetFileName));
    // Sound only where the host opened the audio (windowed runs); headless runs stay silent.
    if (Engine::AudioSystem::Instance().CurrentOutput() != Engine::AudioSystem::Output::Closed)
        game->AddComponent<MediaController>();
    // Buttons ignore taps while a screen changes.
    UIButton::SetScreenTransitionQuery(
        [] { return ScreenController::Exists() && ScreenController::Instance()->IsBusy(); });

    // The player's options and the texts come first: everything built after reads them.
    auto* localization = game->AddComponent<LocalizationController>(
        LocalizationControllerData::Load(options.AssetsDir / LocalizationControllerData::AssetFileName),
        options.LanguageCode);
    (void)localization;
    auto* settings = game->AddComponent<SettingsController>(
        SettingsControllerData::Load(options.AssetsDir / SettingsControllerData::AssetFileName));

    auto* ai = game->AddComponent<AIController>();
    ai->LoadData(options.AssetsDir / AIControllerData::AssetName);

    auto* services = game->AddComponent<GameServices>();
    // Streaks of won and lost games drive the automatic level change.
    ai->SetStatisticsSource([services]() -> const Statistics* { return &services->Statistics().Statistics(); });

    auto* controller = game->AddComponent<GameController>();
    controller->GameSettings = GameSettings::Load(options.AssetsDir / GameSettings::AssetFileName);
    GameSettings::SetActive(controller->GameSettings);
    controller->DebugSettings = DebugSettings::LoadFromAssets(options.AssetsDir);
    controller->TableData = UIControllerData::Load(options.AssetsDir / UIControllerData::AssetFileName);
    controller->AnimationData = AnimationData::Load(options.AssetsDir / AnimationData::AssetFileName);
    controller->SetServices(*services);
    services->SetSettings(*settings);
    controller->Manager().SetPreferences(*settings);
    controller->Computer().SetPreferences(*settings);
    settings->SetGameInProgressQuery([controller] {
        return controller->Manager().HasActiveGame() && !controller->GameContext().MultiplayerGame;
    });
    // A change that waits for the next game (an option, or the computer level) offers a new game now.
    settings->AppliedNextGame.Subscribe([services](SettingNames name) { services->ShowPopup(PopupNames::SettingChanged, name); });
    ai->LevelChangedDuringGame.Subscribe([services] { services->ShowPopup(PopupNames::SettingChanged, SettingNames::AILevel); });
    // The desktop's plug-in and analytics behind the native bridge.
    DesktopPlatform::Options platform;
    platform.AssetsDir = options.AssetsDir;
    platform.AnalyticsFile = options.AnalyticsFile.empty() ? Engine::DataFolder::AnalyticsFile() : options.AnalyticsFile;
    platform.AnalyticsEnabled = options.AnalyticsEnabled;
    platform.SafeArea = options.SafeArea;
    platform.AppVersion = GIN_VERSION;
    DesktopPlatform::Install(scene, platform);
    services->Platform().AdSettings = AdSettings::Load(options.AssetsDir / AdSettings::AssetFileName);
    services->Platform().Bind(*controller, *services, services->Statistics());
    controller->Manager().SetStatistics(services->Statistics());
    services->Statistics().SetGameSettings(controller->GameSettings);

    if (table.Table) {
        controller->TableData = table.Table->Data;
        controller->AnimationData = table.Table->AnimationData;
        controller->SetTable(services->AdoptTable(std::make_unique<UITableFlow>(*table.Table)));
        TableBindings bindings;
        bindings.Context = &controller->GameContext();
        bindings.Computer = &std::as_const(*controller).Computer();
        bindings.Manager = &controller->Manager();
        bindings.Settings = &controller->GameSettings;
        bindings.Flow = controller;
        bindings.Triggers = controller;
        bindings.Services =
            &services->AdoptTableServices(std::make_unique<TableServices>(*settings, services->Statistics()));
        table.Table->Bind(bindings);
        UIController* tableController = table.Table;
        settings->Changed.Subscribe([tableController](SettingNames name) { OnSettingChanged(*tableController, name); });
    }
    if (table.PopupLayer && table.Popups) GamePopupsBuilder::Build(table.PopupLayer, *table.Popups, table.Table);
    if (table.PopupLayer) {
        // Stand-ins for the popups the table does not build (the choice of a new game).
        auto* popups = game->AddComponent<PlainPopups>();
        popups->Build(table.PopupLayer);
        services->SetPopups(*popups, *controller);
    }

    if (options.AutoplayGames > 0) game->AddComponent<AutoPlayer>(options.AutoplayGames);
}

} // namespace CorvaneLab
