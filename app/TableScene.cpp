#include "app/TableScene.h"

#include "ai/AIController.h"
#include "app/GameServices.h"
#include "engine/core/Scene.h"
#include "flow/AutoPlayer.h"
#include "flow/GameController.h"
#include "rules/GameSettings.h"
#include "table/AnimationData.h"
#include "table/UIControllerData.h"

namespace CorvaneLab {

void TableScene::Build(Engine::Scene& scene, const Options& options) {
    Engine::Object* game = scene.CreateObject("Game");

    auto* ai = game->AddComponent<AIController>();
    ai->LoadData(options.AssetsDir / AIControllerData::AssetName);

    auto* services = game->AddComponent<GameServices>();

    auto* controller = game->AddComponent<GameController>();
    controller->GameSettings = GameSettings::Load(options.AssetsDir / GameSettings::AssetFileName);
    GameSettings::SetActive(controller->GameSettings);
    controller->TableData = UIControllerData::Load(options.AssetsDir / UIControllerData::AssetFileName);
    controller->AnimationData = AnimationData::Load(options.AssetsDir / AnimationData::AssetFileName);
    controller->SetServices(*services);
    controller->Manager().SetStatistics(services->Statistics());
    services->Statistics().SetGameSettings(controller->GameSettings);

    if (options.AutoplayGames > 0) game->AddComponent<AutoPlayer>(options.AutoplayGames);
}

} // namespace CorvaneLab
