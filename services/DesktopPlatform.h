#pragma once
#include <filesystem>
#include <string>

#include "engine/native/DesktopPluginSettings.h"
#include "services/corvane/Settings.h"

namespace Engine {
class IPreferenceStore;
class Localization;
class Scene;
}

namespace CorvaneLab {

class AdStandInView;

// The desktop's platform services for the native bridge: the desktop plug-in with its stand-in
// advertisements drawn over the scene, and the local analytics recorder.
class DesktopPlatform {
public:
    struct Options {
        // The plug-in's and the bridge's settings, read from the assets by the caller.
        Engine::DesktopPluginSettings Plugin;
        Corvane::Settings Bridge;
        std::filesystem::path AnalyticsFile;
        bool AnalyticsEnabled = true;
        // "top/bottom/left/right" insets in pixels for trying phone-like screens; empty: none.
        std::string SafeArea;
        std::string AppVersion;
        // The game's texts, which the consent popup speaks.
        Engine::Localization* Texts = nullptr;
        // The game's store, which holds the player's consent; none: no consent.
        Engine::IPreferenceStore* Store = nullptr;
    };

    struct Installed {
        AdStandInView* View = nullptr;
        Engine::DesktopPluginSettings PluginSettings;
    };

    // Builds the plug-in's scheduler and advertisement view in the scene and hands the bridge the
    // factories of the plug-in and the analytics services.
    static Installed Install(Engine::Scene& scene, const Options& options);
};

} // namespace CorvaneLab
