#include "app/SceneInstallers.h"

#include "Version.h"
#include "app/GameServices.h"
#include "app/SceneSettings.h"
#include "engine/core/Object.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/PreferenceStore.h"
#include "engine/text/Localization.h"
#include "flow/AutoPlayer.h"
#include "flow/GameController.h"
#include "services/AdStandInView.h"
#include "services/CorvaneManager.h"
#include "services/ServicesAutoplay.h"
#include "storage/StorageHealth.h"
#include "ui/AdjustableContent.h"

namespace CorvaneLab::Installers {

DesktopPlatform::Installed InstallPlatform(Engine::Scene& scene, const TableScene::Options& options,
                                           const SceneSettings& assets, const TableSceneBuilder::Result& table,
                                           GameController& controller, GameServices& services) {
    DesktopPlatform::Options platform;
    platform.Plugin = assets.Plugin;
    platform.Bridge = assets.Bridge;
    platform.AnalyticsFile = options.AnalyticsFile.empty() ? Engine::DataFolder::AnalyticsFile() : options.AnalyticsFile;
    platform.AnalyticsEnabled = options.AnalyticsEnabled;
    platform.SafeArea = options.SafeArea;
    platform.AppVersion = GIN_VERSION;
    platform.Texts = &Engine::Localization::Instance();
    platform.Store = &Engine::PreferenceStore::Instance();
    const DesktopPlatform::Installed desktop = DesktopPlatform::Install(scene, platform);
    // The table keeps inside the bridge's safe area, and above the banner while one is shown.
    if (table.SafeArea) {
        table.SafeArea->SafeAreaFrom = [] { return CorvaneManager::GetSafeArea(); };
        AdStandInView* view = desktop.View;
        table.SafeArea->BannerHeightFrom = [view] {
            return view != nullptr && view->IsBannerVisible() ? CorvaneManager::GetBannerHeight() : 0.0f;
        };
    }
    services.Platform().AdSettings = assets.Ads;
    services.Platform().Bind(controller, services, services.Statistics());
    controller.Manager().SetStatistics(services.Statistics());
    return desktop;
}

void InstallAutoplay(Engine::Object& game, const TableScene::Options& options, const TableSceneBuilder::Result& table,
                     AIController& ai, OnlineHandle online, TutorialController& tutorial, GameController& controller,
                     const DesktopPlatform::Installed& desktop) {
    if (options.AutoplayGames <= 0) return;
    AutoPlayer::Collaborators with;
    with.Controller = &controller;
    with.Health = &StorageHealth::Instance();
    with.Computer = &ai;
    with.Tutorial = &tutorial;
    with.Popups = table.Popups;
    with.Multiplayer = online.Multiplayer;
    auto* autoplay = game.AddComponent<AutoPlayer>(options.AutoplayGames, options.AutoplayOnline, with);
    auto* servicesAutoplay = game.AddComponent<ServicesAutoplay>(desktop.View, table.Popups, desktop.PluginSettings);
    autoplay->HoldWhile = [servicesAutoplay] { return servicesAutoplay->IsTableCovered(); };
}

} // namespace CorvaneLab::Installers
