#include "app/TableScene.h"

#include "app/GameServices.h"
#include "app/SceneInstallers.h"
#include "app/SceneSettings.h"
#include "engine/core/Scene.h"
#include "engine/text/Localization.h"

namespace CorvaneLab {

void TableScene::Build(Engine::Scene& scene, const Options& options) {
    using namespace Installers;
    const SceneSettings assets = SceneSettings::Load(options.AssetsDir);
    const TableSceneBuilder::Result table = TableSceneBuilder::Build(scene, assets.Layout, assets.Table, assets.Animation,
                                                                     Engine::Localization::Instance());
    Engine::Object& game = *scene.CreateObject("Game");
    const PreferencesHandle preferences = InstallPreferences(game, assets, options.LanguageCode);
    SettingsController& settings = preferences.Options;
    AIController& ai = InstallComputer(game, assets);
    const OnlineHandle online = InstallOnline(game, assets, ai);
    GameServices& services = InstallServices(game, online);
    TutorialController& tutorial = InstallTutorial(game, assets, preferences, services);
    GameController& controller = InstallFlow(game, assets, settings, ai, services);
    const DesktopPlatform::Installed desktop = InstallPlatform(scene, options, assets, table, controller, services);
    BindTutorial(tutorial, controller);
    BindRecords(controller, services);
    RateController& rate = InstallRating(game, assets, controller, services);
    AttachOnlineGame(online, controller, services);
    BindTable(table, settings, online, controller, services, tutorial);
    InstallPopups(table, ai, preferences, rate);
    InstallOnlineViews(table, assets, preferences, online, controller, services);
    InstallTableControls(scene, table);
    services.SetController(controller);
    InstallAutoplay(game, options, table, ai, online, tutorial, controller, desktop);
}

} // namespace CorvaneLab
