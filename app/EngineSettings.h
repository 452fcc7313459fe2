#pragma once
#include <filesystem>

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

    static EngineSettings Load(const std::filesystem::path& file);
    // The assets folder: $GIN_ASSETS_DIR, else "assets" beside the executable, else the source tree's.
    static std::filesystem::path AssetsFolder();
};

} // namespace CorvaneLab
