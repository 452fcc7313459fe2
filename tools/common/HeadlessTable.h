#pragma once
// The real table scene run headless on the virtual clock, for the screenshot tools.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "app/SceneCatalog.h"
#include "app/TableScene.h"
#include "engine/core/App.h"
#include "engine/core/HeadlessBackend.h"
#include "engine/input/InputSystem.h"
#include "engine/platform/MemoryPreferenceStore.h"
#include "engine/platform/PreferenceStore.h"
#include "engine/render/HeadlessRenderer.h"

namespace CorvaneLab::Tools {

// What the screenshot tools of the whole table take: --out DIR, --lang CODE, --seed N.
struct ShotOptions {
    std::filesystem::path OutDir = ".";
    std::string Language = "en";
    std::uint64_t Seed = 7;
};

// Reads the options and makes the output folder; an exit code when the tool stops at once (0 after
// --help, 2 on an unknown option).
inline std::optional<int> ReadShotOptions(int argc, char** argv, const char* tool, const char* languages, ShotOptions& options) {
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--out" && i + 1 < argc) options.OutDir = argv[++i];
        else if (arg == "--lang" && i + 1 < argc) options.Language = argv[++i];
        else if (arg == "--seed" && i + 1 < argc) options.Seed = std::strtoull(argv[++i], nullptr, 10);
        else if (arg == "--help") {
            std::printf("usage: %s [--out DIR] [--lang %s] [--seed N]\n", tool, languages);
            return 0;
        } else {
            std::fprintf(stderr, "%s: unknown option %s\n", tool, arg.c_str());
            return 2;
        }
    }
    std::filesystem::create_directories(options.OutDir);
    return std::nullopt;
}

// A store of a device where consent was given and the tutorial played, so screens are not covered
// by the first-run views. Made the shared store.
inline std::shared_ptr<Engine::MemoryPreferenceStore> UseReturningPlayerStore() {
    auto store = std::make_shared<Engine::MemoryPreferenceStore>();
    store->SetInt("gdprconsent", 1);
    store->SetInt("CurrentTutorialStageKey", 410);
    Engine::PreferenceStore::SetInstance(store);
    return store;
}

// A 1920x1080 headless app with the main scene loaded from the given options.
struct HeadlessTable {
    Engine::HeadlessBackend Backend{{1920, 1080}};
    Engine::HeadlessRenderer Renderer{1920, 1080};
    Engine::InputSystem Input;
    Engine::App App{Engine::Clock::Mode::Virtual, 1.0 / 60.0};

    explicit HeadlessTable(const TableScene::Options& options) {
        App.SetBackend(&Backend);
        App.SetInputSink(&Input);
        App.SetWindowSize(Backend.WindowSize());
        SceneCatalog::RegisterAll(App, options);
        App.LoadScene(SceneCatalog::MainScene);
    }

    // Draws one frame (only saved frames are drawn, which keeps a run quick) and saves it as PNG.
    bool Save(const std::filesystem::path& file, const char* tool) {
        App.SetRenderer(&Renderer);
        App.RequestRedraw();
        App.StepFrames(1);
        App.SetRenderer(nullptr);
        std::string error;
        if (!Renderer.SaveFrame(file.string(), &error)) {
            std::fprintf(stderr, "%s: could not save %s: %s\n", tool, file.string().c_str(), error.c_str());
            return false;
        }
        std::printf("%s\n", file.string().c_str());
        return true;
    }
};

} // namespace CorvaneLab::Tools
