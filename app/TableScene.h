#pragma once
#include <filesystem>
#include <string>

namespace Engine {
class Scene;
}

namespace CorvaneLab {

// Composes the table scene "main": the computer player, the services, the game controller with its
// assets, and, for --autoplay, the player that plays the human side by the hint.
class TableScene {
public:
    struct Options {
        std::filesystem::path AssetsDir;
        // 0: a person plays; otherwise the number of games the autoplay plays before the app quits.
        int AutoplayGames = 0;
        // Analytics go to this file (default: the data folder's), unless switched off.
        std::filesystem::path AnalyticsFile;
        bool AnalyticsEnabled = true;
        // Phone-like insets "top/bottom/left/right" the desktop plug-in reports as the safe area.
        std::string SafeArea;
        // The autoplay plays online games.
        bool AutoplayOnline = false;
        // The --lang option; empty: the desktop's language.
        std::string LanguageCode;
    };

    static void Build(Engine::Scene& scene, const Options& options);
};

} // namespace CorvaneLab
