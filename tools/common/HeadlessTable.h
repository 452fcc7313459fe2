#pragma once
// The real table scene run headless on the virtual clock, for the screenshot tools.
#include <cstdio>
#include <filesystem>
#include <memory>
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
