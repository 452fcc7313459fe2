// Runs the real table scene headless on the virtual clock and saves screenshots of the platform
// services: the consent popup, the rating prompt, the stand-in rewarded advertisement and
// interstitial, and the banner.
//   services-shot [--out DIR] [--language CODE] [--safe-area T/B/L/R]
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

#include "app/SceneCatalog.h"
#include "engine/core/App.h"
#include "engine/core/HeadlessBackend.h"
#include "engine/input/InputSystem.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/DeviceInfo.h"
#include "engine/platform/MemoryPreferenceStore.h"
#include "engine/platform/PreferenceStore.h"
#include "engine/render/HeadlessRenderer.h"
#include "engine/text/Localization.h"
#include "services/AdStandInView.h"
#include "services/CorvaneManager.h"
#include "services/RatePopup.h"
#include "services/corvane/GDPRManager.h"
#include "ui/PopupController.h"

using namespace CorvaneLab;

namespace {

// Holds references only, so it must live inside the scope of the app and renderer it is built
// from. Failed is set and not cleared again, so one bad save is remembered while the later
// pictures are still attempted.
struct Shooter {
    Engine::App& App;
    Engine::HeadlessRenderer& Renderer;
    std::filesystem::path OutDir;
    bool Failed = false;

    // Asks for a redraw and steps one frame so the saved picture shows the current state. That
    // step also moves the virtual clock on by 1/60 s.
    void Save(const std::string& name) {
        App.RequestRedraw();
        App.StepFrames(1);
        const std::filesystem::path file = OutDir / name;
        std::string error;
        if (!Renderer.SaveFrame(file.string(), &error)) {
            std::fprintf(stderr, "services-shot: could not save %s: %s\n", file.string().c_str(), error.c_str());
            Failed = true;
            return;
        }
        std::printf("%s\n", file.string().c_str());
    }
};

} // namespace

int main(int argc, char** argv) {
    std::filesystem::path outDir = ".";
    std::string language = "en";
    std::string safeArea;
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string option = argv[i];
        if (option == "--out") outDir = argv[i + 1];
        else if (option == "--language") language = argv[i + 1];
        else if (option == "--safe-area") safeArea = argv[i + 1];
        else {
            std::fprintf(stderr, "usage: services-shot [--out DIR] [--language CODE] [--safe-area T/B/L/R]\n");
            return 2;
        }
    }
    std::filesystem::create_directories(outDir);
    // A fresh device: nothing stored, so consent is asked; analytics go to a folder of their own.
    const std::filesystem::path data = std::filesystem::temp_directory_path() / "services-shot-data";
    std::filesystem::remove_all(data);
    Engine::DataFolder::SetOverride(data);
    Engine::DataFolder::Ensure();
    Engine::PreferenceStore::SetInstance(std::make_shared<Engine::MemoryPreferenceStore>());
    Engine::DeviceInfo::SetLanguageOverride(language);
    Engine::Localization::Instance().LoadFolder(SceneCatalog::AssetsDir() / "localization");
    Engine::Localization::Instance().SetCurrentLanguage(language);

    Engine::HeadlessBackend backend({1920, 1080});
    Engine::HeadlessRenderer renderer(1920, 1080);
    Engine::InputSystem input;
    bool failed = false;
    {
        Engine::App app(Engine::Clock::Mode::Virtual, 1.0 / 60.0);
        app.SetBackend(&backend);
        app.SetRenderer(&renderer);
        app.SetInputSink(&input);
        app.SetWindowSize(backend.WindowSize());
        TableScene::Options options;
        options.AssetsDir = SceneCatalog::AssetsDir();
        options.LanguageCode = language;
        options.SafeArea = safeArea;
        SceneCatalog::RegisterAll(app, options);
        app.LoadScene(SceneCatalog::MainScene);
        Shooter shot{app, renderer, outDir};

        app.RunFor(4.0);
        shot.Save("consent.png");
        if (Corvane::GDPRManager* consent = Corvane::GDPRManager::Instance()) consent->Accept();
        app.RunFor(1.0);

        PopupController* popups = PopupController::Instance();
        if (popups) {
            popups->Show(PopupNames::Rate);
            app.RunFor(1.0);
            shot.Save("rate.png");
            if (auto* rate = popups->GetPopup<RatePopup>()) {
                rate->OnStarClicked(4);
                app.RunFor(1.0);
                shot.Save("rate-4-stars.png");
                rate->OnClose();
            }
            app.RunFor(1.0);
        }

        CorvaneManager::PlayRewarded([](bool earned) { std::printf("rewarded: %s\n", earned ? "earned" : "not earned"); });
        app.RunFor(3.0);
        shot.Save("rewarded.png");
        app.RunFor(15.0);
        shot.Save("rewarded-earned.png");
        AdStandInView* ads = app.GetScene().FindObjectOfType<AdStandInView>(true);
        if (ads) ads->Close();
        app.RunFor(1.0);

        CorvaneManager::ShowInterstitial();
        app.RunFor(1.0);
        shot.Save("interstitial.png");
        app.RunFor(5.0);
        shot.Save("interstitial-closable.png");
        if (ads) ads->Close();
        CorvaneManager::ShowBanner();
        app.RunFor(1.0);
        shot.Save("banner.png");
        failed = shot.Failed;
    }
    Engine::PreferenceStore::SetInstance(nullptr);
    return failed ? 1 : 0;
}
