#include "app/TableScene.h"

#include <memory>
#include <utility>

#include "ai/AIController.h"
#include "app/GameServices.h"
#include "app/PlainPopups.h"
#include "engine/core/Scene.h"
#include "flow/AutoPlayer.h"
#include "flow/GameController.h"
#include "flow/UITableFlow.h"
#include "rules/GameSettings.h"
#include "table/AnimationData.h"
#include "table/TableSceneBuilder.h"
#include "table/UIController.h"
#include "table/UIControllerData.h"

namespace CorvaneLab {

void TableScene::Build(Engine::Scene& scene, const Options& options) {
    const TableSceneBuilder::Result table = TableSceneBuilder::Build(scene, options.AssetsDir);
    Engine::Object* game = scene.CreateObject("Game");

    auto* ai = game->AddComponent<AIController>();
    ai->LoadData(options.AssetsDir / AIControllerData::AssetName);

    auto* services = game->AddComponent<GameServices>();

    auto* controller = game->AddComponent<GameController>();
    controller->GameSettings = GameSettings::Load(options.AssetsDir / GameSettings::AssetFileName);
    GameSettings::SetActive(controller->GameSettings);
    controller->DebugSettings = DebugSettings::LoadFromAssets(options.AssetsDir);
    controller->TableData = UIControllerData::Load(options.AssetsDir / UIControllerData::AssetFileName);
    controller->AnimationData = AnimationData::Load(options.AssetsDir / AnimationData::AssetFileName);
    controller->SetServices(*services);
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
        table.Table->Bind(bindings);
    }
    if (table.PopupLayer) {
        auto* popups = game->AddComponent<PlainPopups>();
        popups->Build(table.PopupLayer);
        services->SetPopups(*popups, *controller);
    }

    if (options.AutoplayGames > 0) game->AddComponent<AutoPlayer>(options.AutoplayGames);
}

} // namespace CorvaneLab
