// The game as a web page: the composition of GameHost's windowed run, on the browser's frame loop,
// with the data folder in the browser's storage. main() builds everything and returns; the page keeps
// it running.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

#include <emscripten.h>

#include "Version.h"
#include "app/EngineSettings.h"
#include "app/SceneCatalog.h"
#include "app/web/TestProbe.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/App.h"
#include "engine/core/SdlWindow.h"
#include "engine/input/InputSystem.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/Log.h"
#include "engine/platform/PreferenceStore.h"
#include "engine/render/WindowRenderer.h"
#include "engine/text/Localization.h"
#include "engine/tween/TweenManager.h"
#include "engine/web/BrowserLoop.h"
#include "engine/web/BrowserStorage.h"
#include "storage/StorageHealth.h"

namespace CorvaneLab {
namespace {

// Everything the page keeps alive after main() returns.
struct Page {
    std::unique_ptr<Engine::SdlWindow> Window;
    std::unique_ptr<Engine::WindowRenderer> Renderer;
    Engine::InputSystem Input;
    std::unique_ptr<Engine::App> App;
    std::unique_ptr<Engine::BrowserLoop> Loop;
};


bool StartServices() {
    Engine::DataFolder::SetOverride(Engine::BrowserStorage::Folder);
    std::string reason;
    if (!Engine::DataFolder::Ensure(&reason)) {
        std::fprintf(stderr, "gin-rummy: %s\n", reason.c_str());
        return false;
    }
    // The browser's console is the log: a log file would be copied into the storage at every save.
    Engine::Log::SetStderrLevel(Engine::LogLevel::Info);
    Engine::Log::TakeCoreLog();
    // A copy into the browser's storage that fails is told as a failed save is on the desktop.
    Engine::BrowserStorage::SetFailureHandler([](const std::string& why) {
        Engine::Log::Error("The browser refused to store the game's data: " + why);
        StorageHealth::Instance().ReportWrite("browser storage", false);
        if (Engine::BrowserLoop* loop = Engine::BrowserLoop::Current()) loop->Wake();
    });
    if (const auto why = Engine::BrowserStorage::LoadFailure()) {
        Engine::Log::Error("The browser's storage could not be read: " + *why);
        StorageHealth::Instance().ReportWrite("browser storage", false);
    }
    std::filesystem::path keptAs;
    if (!Engine::PreferenceStore::OpenInstance(Engine::DataFolder::Path() / "preferences.json", &reason, &keptAs)) {
        std::fprintf(stderr, "gin-rummy: %s\n", reason.c_str());
        StorageHealth::Instance().ReportWrite("browser storage", false);
        return true; // the game still plays, with its data in memory only
    }
    if (!keptAs.empty()) StorageHealth::Instance().ReportDamagedStoreKeptAs(keptAs.filename().string());
    return true;
}

int Start() {
    if (!StartServices()) return 1;
    const EngineSettings settings =
        EngineSettings::Load(EngineSettings::AssetsFolder() / EngineSettings::AssetFileName);
    Engine::TweenManager::SetDefaultEase(settings.DefaultEase);
    Engine::Localization::Instance().LoadFolder(EngineSettings::AssetsFolder() / "localization");

    static Page page;
    std::string error;
    Engine::WindowPlacement placement;
    // The canvas follows the page's size (its CSS); this is only the size before the first resize.
    placement.Width = EM_ASM_INT({ return window.innerWidth; });
    placement.Height = EM_ASM_INT({ return window.innerHeight; });
    page.Window = Engine::SdlWindow::Create(GIN_GAME_NAME, placement, error);
    if (page.Window) page.Renderer = Engine::WindowRenderer::Create(page.Window->Window(), error);
    if (!page.Renderer) {
        std::fprintf(stderr, "gin-rummy: %s\n", error.c_str());
        return 1;
    }
    // Browsers let a page play sound only after a touch or a key: the page resumes the audio then.
    Engine::AudioSystem& audio = Engine::AudioSystem::Instance();
    audio.Open();
    audio.LoadSoundBank((EngineSettings::AssetsFolder() / "audio" / "sounds.json").string());
    audio.LoadMusicBank((EngineSettings::AssetsFolder() / "audio" / "music.json").string());

    page.App = std::make_unique<Engine::App>(Engine::Clock::Mode::Real, 1.0 / settings.FrameRate);
    page.App->SetBackend(page.Window.get());
    page.App->SetRenderer(page.Renderer.get());
    page.App->SetInputSink(&page.Input);
    page.App->SetWindowSize(page.Window->WindowSize());
    TableScene::Options scene;
    scene.AssetsDir = SceneCatalog::AssetsDir();
    SceneCatalog::RegisterAll(*page.App, scene);
    page.App->LoadScene(SceneCatalog::MainScene);
    page.Loop = std::make_unique<Engine::BrowserLoop>(*page.App);
    page.Loop->Start();
    EM_ASM({ if (Module.ginStarted) Module.ginStarted(); });
    return 0;
}

} // namespace
} // namespace CorvaneLab

int main() { return CorvaneLab::Start(); }

namespace {
char* CopyForThePage(const std::string& text) {
    char* copy = static_cast<char*>(std::malloc(text.size() + 1));
    if (copy) std::memcpy(copy, text.c_str(), text.size() + 1);
    return copy;
}
} // namespace

// The browser check's view of the page (JSON; the caller frees it).
extern "C" EMSCRIPTEN_KEEPALIVE char* gin_test_probe() {
    Engine::App* app = Engine::App::Current();
    return CopyForThePage(app ? CorvaneLab::TestProbe::Describe(*app) : "{}");
}

extern "C" EMSCRIPTEN_KEEPALIVE char* gin_test_links() {
    Engine::App* app = Engine::App::Current();
    return CopyForThePage(app ? CorvaneLab::TestProbe::Links(*app) : "{}");
}
