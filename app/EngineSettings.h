#pragma once
#include <filesystem>
#include <string>
#include <vector>

#include "engine/tween/Ease.h"

namespace CorvaneLab {

// Engine tuning of the app (assets/engine_settings.json). The initialisers are the values used when the
// file or an entry is missing or malformed (logged and skipped).
struct EngineSettings {
    static constexpr const char* AssetFileName = "engine_settings.json";

    Engine::Ease DefaultEase = Engine::Ease::OutQuad; // the project-wide default ease of tweens
    double FrameRate = 60.0;                          // fixed steps per second of the virtual clock
    int WindowWidth = 1280;                           // first window size, in points
    int WindowHeight = 720;
    int HeadlessWidth = 1920;                         // screen of headless runs, in pixels
    int HeadlessHeight = 1080;
    double HeadlessSeconds = 3.0;                     // headless run without --frames or --seconds
    double WindowAutoplayThinkSeconds = 0.8;          // --autoplay in a window: the human side's pause before a move
    double WindowAutoplayLookSeconds = 0.1;           // and how often it looks at the table

    static EngineSettings Load(const std::filesystem::path& file);

    // Where the assets were looked for, and the folder found (empty when none was).
    struct AssetsLookup {
        std::filesystem::path Folder;
        std::vector<std::filesystem::path> Looked;
        bool Found() const { return !Folder.empty(); }
        std::string Describe() const; // one line for a player when nothing was found
    };
    // $GIN_ASSETS_DIR when set; else the installed PREFIX/share/games/gin-rummy beside PREFIX/games, else
    // "assets" beside the executable, else, for a program of this build folder, the source tree's.
    static AssetsLookup FindAssets();
    static std::filesystem::path AssetsFolder(); // FindAssets().Folder
};

} // namespace CorvaneLab
