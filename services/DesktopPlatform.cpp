#include "services/DesktopPlatform.h"

#include <memory>

#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/native/DesktopNativePlugin.h"
#include "engine/native/NativePluginHost.h"
#include "engine/platform/IPreferenceStore.h"
#include "services/AdStandInView.h"
#include "services/CorvaneManager.h"
#include "services/corvane/LocalAnalyticsRecorder.h"
#include "services/corvane/Settings.h"

namespace CorvaneLab {

DesktopPlatform::Installed DesktopPlatform::Install(Engine::Scene& scene, const Options& options) {
    Corvane::Settings::SetCurrent(options.Bridge);
    auto* host = scene.CreateObject("NativePlugin")->AddComponent<Engine::NativePluginHost>();
    AdStandInView* view = AdStandInView::Build(scene);

    Engine::DesktopNativePlugin::Options pluginOptions;
    pluginOptions.Settings = options.Plugin;
    pluginOptions.SafeArea = options.SafeArea;
    Engine::IPreferenceStore* store = options.Store;
    pluginOptions.HasConsent = [store] { return store && store->HasKey(Engine::DesktopNativePlugin::ConsentKey); };

    // The bridge owns the plug-in; this pointer only starts it once it exists.
    auto created = std::make_shared<Engine::DesktopNativePlugin*>(nullptr);
    CorvaneManager::Platform platform;
    platform.CreatePlugin = [pluginOptions, host, view, created]() -> std::unique_ptr<Engine::INativePlugin> {
        auto plugin = std::make_unique<Engine::DesktopNativePlugin>(pluginOptions, *host, view);
        *created = plugin.get();
        return plugin;
    };
    platform.PluginCreated = [created] {
        if (*created) (*created)->Start();
    };
    const Options copy = options;
    platform.CreateAnalytics = [copy] {
        auto recorder = std::make_shared<Corvane::LocalAnalyticsRecorder>(copy.AnalyticsFile, copy.AnalyticsEnabled);
        Corvane::AnalyticsServices services;
        services.Game = recorder;
        services.Web = recorder;
        services.AppVersion = copy.AppVersion;
        services.AppIdentifier = "vellmar.corvane.ginrummy";
        services.ProductName = "Gin Rummy";
        services.Texts = copy.Texts;
        return services;
    };
    CorvaneManager::SetPlatform(std::move(platform));
    return Installed{view, pluginOptions.Settings};
}

} // namespace CorvaneLab
