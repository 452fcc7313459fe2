#include "app/GameHost.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>
#include <string>

#include "Version.h"
#include "app/CommandLine.h"
#include "app/EngineSettings.h"
#include "app/SceneCatalog.h"
#include "engine/core/App.h"
#include "engine/core/CoreLog.h"
#include "engine/core/HeadlessBackend.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/SdlWindow.h"
#include "engine/input/InputSystem.h"
#include "engine/input/KeyScript.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/DataFolderLock.h"
#include "engine/platform/DeviceInfo.h"
#include "engine/platform/Log.h"
#include "engine/platform/PreferenceStore.h"
#include "engine/platform/Random.h"
#include "engine/platform/WindowPlacementStore.h"
#include "engine/render/HeadlessRenderer.h"
#include "engine/render/WindowRenderer.h"
#include "engine/text/Localization.h"
#include "flow/AutoPlayer.h"
#include "rules/ISaltSource.h"
#include "storage/StorageHealth.h"
#include "tutorial/TutorialController.h"

namespace CorvaneLab {
namespace {

constexpr const char* kProgram = "gin-rummy";

// Ends a windowed run after --frames or --seconds (tests, CI under Xvfb).
class RunLimit : public Engine::Component {
public:
    RunLimit(std::optional<std::int64_t> frames, std::optional<double> seconds) : _frames(frames), _seconds(seconds) {}
    void Update(float) override {
        Engine::App* app = Engine::App::Current();
        if (!app) return;
        const auto& clock = app->GetClock();
        if ((_frames && clock.FrameCount() >= *_frames) || (_seconds && clock.Time() >= *_seconds)) app->Quit();
    }
    // The loop wakes for the limit, so an idle table ends on time.
    std::optional<double> NextUpdateDue() const override { return _seconds; }

private:
    std::optional<std::int64_t> _frames;
    std::optional<double> _seconds;
};


bool SaveScreenshot(Engine::App& app, Engine::HeadlessRenderer& renderer, const std::string& file) {
    // Asks for a redraw and steps once so that the saved frame is a current one. The game
    // therefore moves on by one frame with each picture.
    app.RequestRedraw();
    app.StepFrames(1);
    std::string error;
    if (!renderer.SaveFrame(file, &error)) {
        std::fprintf(stderr, "%s: could not save %s: %s\n", kProgram, file.c_str(), error.c_str());
        return false;
    }
    return true;
}

// The stages a person is asked to do something at, and the one-time deadwood tip.
constexpr double TutorialShotDelaySeconds = 2.5;
// A stage not listed here, including one added to the enum later, gets no picture.
bool IsTutorialShotStage(TutorialStage stage) {
    switch (stage) {
    case TutorialStage::ObjectiveDisplay:
    case TutorialStage::FirstTakeFirstCardPrompt:
    case TutorialStage::FirstDiscardFirstCardPrompt:
    case TutorialStage::FirstTakeSecondCardPrompt:
    case TutorialStage::FirstKnockPrompt:
    case TutorialStage::FirstContinuePrompt:
    case TutorialStage::SecondTakeFirstCardPrompt:
    case TutorialStage::SecondDiscardFirstCardPrompt:
    case TutorialStage::SecondTakeFromStockPrompt:
    case TutorialStage::SecondTakeFromStockTap:
    case TutorialStage::SecondContinuePrompt:
    case TutorialStage::ThirdPassPrompt:
    case TutorialStage::ThirdTakeFromStockPrompt: return true;
    default: return false;
    }
}

bool StartServices(const LaunchOptions& options, Engine::DataFolderLock& folderLock) {
    if (options.Seed) {
        Engine::Random::SeedShared(*options.Seed);
        ISaltSource::SeedShared(*options.Seed);
    }
    if (options.DataDir) Engine::DataFolder::SetOverride(*options.DataDir);
    std::string reason;
    if (!Engine::DataFolder::Ensure(&reason)) {
        std::fprintf(stderr, "%s: %s\n", kProgram, reason.c_str());
        return false;
    }
    // Before the log: a second copy must not touch the running one's files at all.
    if (!folderLock.TryLock(Engine::DataFolder::Path(), &reason)) {
        std::fprintf(stderr, "%s: %s\n", kProgram, reason.c_str());
        return false;
    }
    Engine::Log::SetFile(Engine::DataFolder::LogFile()); // a failure is logged; the game goes on
    // The log file keeps everything; the terminal only what needs attention.
    Engine::Log::SetStderrLevel(Engine::LogLevel::Warning);
    Engine::Log::TakeCoreLog();
    // The store's findings go to the log file; the terminal gets one line from here.
    std::filesystem::path keptAs;
    Engine::Log::SetStderrEnabled(false);
    const bool opened = Engine::PreferenceStore::OpenInstance(Engine::DataFolder::PreferencesFile(), &reason, &keptAs);
    Engine::Log::SetStderrEnabled(true);
    if (!opened) {
        std::fprintf(stderr, "%s: %s\n", kProgram, reason.c_str());
        return false;
    }
    if (!keptAs.empty()) {
        std::fprintf(stderr, "%s: the preferences were damaged; they are kept as %s and the game starts afresh\n",
                     kProgram, keptAs.c_str());
        StorageHealth::Instance().ReportDamagedStoreKeptAs(keptAs.filename().string());
    }
    return true;
}

TableScene::Options SceneOptions(const LaunchOptions& options) {
    TableScene::Options scene;
    scene.AssetsDir = SceneCatalog::AssetsDir();
    scene.LanguageCode = options.Language.value_or("");
    scene.AnalyticsEnabled = !options.NoAnalytics;
    scene.SafeArea = options.SafeArea.value_or("");
    return scene;
}

// --keys: the script read before the scene starts; a file that cannot be read stops the run.
bool LoadKeys(const LaunchOptions& options, std::optional<Engine::KeyScript>& out) {
    // No --keys counts as success and leaves out empty, which PlayKeys later takes as nothing to
    // play.
    if (!options.Keys) return true;
    Engine::KeyScript script;
    std::string error;
    if (!Engine::KeyScript::Load(*options.Keys, script, error)) {
        std::fprintf(stderr, "%s: --keys: %s\n", kProgram, error.c_str());
        return false;
    }
    out = std::move(script);
    return true;
}

// The player is added to the current scene, so this has to come after LoadScene. Without a script
// the result is null, and a caller that uses it must check.
Engine::KeyScriptPlayer* PlayKeys(Engine::App& app, const std::optional<Engine::KeyScript>& script) {
    if (!script) return nullptr;
    return app.GetScene().CreateObject("KeyScript")->AddComponent<Engine::KeyScriptPlayer>(*script);
}

// Also runs when StartServices gave up half-way, so each step has to cope with a service that was
// never opened. The sink goes first because it writes to the log that is closed next.
void StopServices() {
    Engine::PreferenceStore::SetInstance(nullptr);
    Engine::CoreLog::SetSink(nullptr);
    Engine::Log::CloseFile();
}

// The autoplay's one line, or the reason it stopped; a run that ended before its games (a window
// closed, --seconds) is no fault in a window.
int ReportAutoplay(const AutoPlayer::Summary& summary, bool finished, std::int64_t games, double virtualSeconds,
                   double wallSeconds, bool needsAllGames = true) {
    if (!summary.SaveFailure.empty()) {
        std::fprintf(stderr, "%s: autoplay: %s\n", kProgram, summary.SaveFailure.c_str());
        return GameHost::ExitFailure;
    }
    if (!summary.Failure.empty()) {
        std::fprintf(stderr, "%s: autoplay: broken invariant: %s\n", kProgram, summary.Failure.c_str());
        return GameHost::ExitFailure;
    }
    if (!finished && needsAllGames) {
        std::fprintf(stderr, "%s: autoplay: no progress: %d of %lld games after %.0f s of game time\n", kProgram,
                     summary.Games, static_cast<long long>(games), virtualSeconds);
        return GameHost::ExitFailure;
    }
    std::printf("autoplay: games=%d rounds=%d player_wins=%d opponent_wins=%d resumed=%s virtual_s=%.1f wall_s=%.2f",
                summary.Games, summary.Rounds, summary.PlayerWins, summary.OpponentWins,
                summary.Resumed ? "yes" : "no", virtualSeconds, wallSeconds);
    if (summary.Points) std::printf(" points=%d tier=%s", *summary.Points, summary.Tier.c_str());
    std::printf("\n");
    std::fflush(stdout);
    return GameHost::ExitOk;
}

} // namespace

// Bad command lines give ExitUsage, while trouble during the run gives ExitFailure. Help and
// version are answered before Run, so they touch neither the data folder nor its lock.
int GameHost::Main(int argc, const char* const* argv) {
    CommandLine commandLine(kProgram, "Two-handed gin rummy against the computer.");
    LaunchOptions::Declare(commandLine);
    LaunchOptions options;
    std::string error;
    if (!commandLine.Parse(argc, argv)) {
        error = commandLine.Error();
    } else if (!LaunchOptions::From(commandLine, options, error)) {
        // error is set
    }
    // The text alone decides, so each failing branch above must leave a message; with an empty one
    // the run would go ahead on half-filled options.
    if (!error.empty()) {
        std::fprintf(stderr, "%s: %s (see --help)\n", kProgram, error.c_str());
        return ExitUsage;
    }
    if (options.Help) {
        std::fputs(commandLine.Help().c_str(), stdout);
        return ExitOk;
    }
    if (options.Version) {
        std::printf("%s %s\n", kProgram, GIN_VERSION);
        return ExitOk;
    }
    return Run(options);
}

int GameHost::Run(const LaunchOptions& options) {
    if (const auto assets = EngineSettings::FindAssets(); !assets.Found()) {
        // Without its assets the game would run on built-in defaults: keys for texts, no levels.
        std::fprintf(stderr, "%s: %s\n", kProgram, assets.Describe().c_str());
        return ExitFailure;
    }
    Engine::DataFolderLock folderLock;  // held until the process ends
    if (!StartServices(options, folderLock)) {
        StopServices();
        return ExitFailure;
    }
    int code = ExitFailure;
    try {
        Engine::Log::Info("Assets: " + EngineSettings::AssetsFolder().string());
        EngineSettings settings = EngineSettings::Load(EngineSettings::AssetsFolder() / EngineSettings::AssetFileName);
        if (options.Width && options.Height) {
            settings.WindowWidth = settings.HeadlessWidth = *options.Width;
            settings.WindowHeight = settings.HeadlessHeight = *options.Height;
        }
        Engine::TweenManager::SetDefaultEase(settings.DefaultEase);
        Engine::Localization::Instance().LoadFolder(EngineSettings::AssetsFolder() / "localization");
        code = options.Headless ? RunHeadless(options, settings) : RunWindowed(options, settings);
    } catch (const std::exception& e) {
        Engine::Log::Exception(std::string("Unhandled error: ") + e.what());
        code = ExitFailure;
    }
    StopServices();
    return code;
}

int GameHost::RunHeadless(const LaunchOptions& options, const EngineSettings& settings) {
    if (options.Autoplay) return RunAutoplay(options, settings);
    std::optional<Engine::KeyScript> keys;
    if (!LoadKeys(options, keys)) return ExitFailure;
    Engine::HeadlessBackend backend(
        {static_cast<float>(settings.HeadlessWidth), static_cast<float>(settings.HeadlessHeight)});
    Engine::HeadlessRenderer renderer(settings.HeadlessWidth, settings.HeadlessHeight);
    Engine::DeviceInfo::SetScreenSize(settings.HeadlessWidth, settings.HeadlessHeight);
    Engine::InputSystem input;
    {
        Engine::App app(Engine::Clock::Mode::Virtual, 1.0 / settings.FrameRate);
        app.SetBackend(&backend);
        app.SetRenderer(&renderer);
        app.SetInputSink(&input);
        app.SetWindowSize(backend.WindowSize());
        SceneCatalog::RegisterAll(app, SceneOptions(options));
        app.LoadScene(SceneCatalog::MainScene);
        PlayKeys(app, keys);
        if (options.Screenshot) {
            app.RunFor(*options.At);
            return SaveScreenshot(app, renderer, *options.Screenshot) ? ExitOk : ExitFailure;
        }
        // A key script runs to its last key and a little beyond, so that key's effect is seen through.
        const double defaultSeconds = keys ? std::max(settings.HeadlessSeconds, keys->EndTime() + 2.0) : settings.HeadlessSeconds;
        if (options.Frames) {
            app.StepFrames(static_cast<int>(*options.Frames));
        } else {
            app.RunFor(options.Seconds.value_or(defaultSeconds));
        }
    }
    return ExitOk;
}

int GameHost::RunAutoplay(const LaunchOptions& options, const EngineSettings& settings) {
    const double frame = 1.0 / settings.FrameRate;
    // A game lasts minutes of game time; far beyond that the flow is stuck.
    const double maxVirtualSeconds = 3600.0 * static_cast<double>(options.Games) + 600.0;
    const auto wallStart = std::chrono::steady_clock::now();
    Engine::HeadlessBackend backend(
        {static_cast<float>(settings.HeadlessWidth), static_cast<float>(settings.HeadlessHeight)});
    Engine::InputSystem input;
    Engine::DeviceInfo::SetScreenSize(settings.HeadlessWidth, settings.HeadlessHeight);
    std::unique_ptr<Engine::HeadlessRenderer> renderer;
    if (options.Screenshot || options.TutorialShots) renderer = std::make_unique<Engine::HeadlessRenderer>(settings.HeadlessWidth, settings.HeadlessHeight);
    AutoPlayer::Summary summary;
    double virtualSeconds = 0.0;
    bool finished = false;
    {
        Engine::App app(Engine::Clock::Mode::Virtual, frame);
        app.SetBackend(&backend);
        // Without a screenshot nothing is drawn: the table animates unseen.
        app.SetRenderer(options.Screenshot ? renderer.get() : nullptr);
        app.SetInputSink(&input);
        app.SetWindowSize(backend.WindowSize());
        TableScene::Options sceneOptions = SceneOptions(options);
        sceneOptions.AutoplayGames = static_cast<int>(options.Games);
        sceneOptions.AutoplayOnline = options.Online;
        SceneCatalog::RegisterAll(app, sceneOptions);
        app.LoadScene(SceneCatalog::MainScene);
        AutoPlayer* player = app.GetScene().FindObjectOfType<AutoPlayer>(true);
        if (!player) {
            std::fprintf(stderr, "%s: the table scene has no autoplay\n", kProgram);
            return ExitFailure;
        }
        // Tutorial shots: each prompt waits a while for the autoplay, and is saved once it has settled.
        struct Shot {
            std::string File;
            double At = 0;
        };
        std::optional<Shot> shot;
        int shots = 0;
        // Ends before the shot and its count it fills in go out of scope.
        Engine::Subscription shotsDue;
        if (options.TutorialShots && TutorialController::Exists()) {
            std::filesystem::create_directories(*options.TutorialShots);
            player->PromptDelaySeconds = TutorialShotDelaySeconds + 0.5;
            shotsDue = TutorialController::Instance()->OnStageChanged.Connect([&](TutorialStage stage) {
                if (!IsTutorialShotStage(stage)) return;
                char name[16];
                std::snprintf(name, sizeof name, "%02d-", ++shots);
                shot = Shot{(std::filesystem::path(*options.TutorialShots) /
                             (name + std::string(TutorialStageName(stage)) + ".png")).string(),
                            app.GetClock().Time() + TutorialShotDelaySeconds};
            });
        }
        const double stopAt = options.At.value_or(maxVirtualSeconds);
        while (!app.IsQuitRequested() && app.GetClock().Time() < stopAt) {
            if (shot && app.GetClock().Time() >= shot->At) {
                // Drawn only for the shot: the software renderer is the slow part of a run.
                app.SetRenderer(renderer.get());
                const bool saved = SaveScreenshot(app, *renderer, shot->File);
                if (!options.Screenshot) app.SetRenderer(nullptr);
                if (!saved) return ExitFailure;
                std::printf("%s\n", shot->File.c_str());
                shot.reset();
            }
            // Frame by frame while anything animates or polls (or a shot is due); otherwise straight to
            // the next timed wait, which then resumes exactly on time.
            double step = frame;
            if (!shot && !app.Routines().NeedsNextFrame() && !app.Tweens().HasActive()) {
                if (const std::optional<double> due = app.Routines().NextDueTime())
                    step = std::max(frame, *due - app.GetClock().Time());
            }
            app.Step(std::min(step, std::max(frame, stopAt - app.GetClock().Time())));
        }
        if (options.Screenshot) return SaveScreenshot(app, *renderer, *options.Screenshot) ? ExitOk : ExitFailure;
        summary = player->Result();
        finished = player->IsDone();
        virtualSeconds = app.GetClock().Time();
    }
    const double wallSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
    return ReportAutoplay(summary, finished, options.Games, virtualSeconds, wallSeconds);
}

int GameHost::RunWindowed(const LaunchOptions& options, const EngineSettings& settings) {
    // Without a display SDL would fall back to an invisible offscreen window and run for ever.
    if (!Engine::SdlWindow::IsDisplayAvailable()) {
        std::fprintf(stderr, "%s: no display found; to play without a window run %s --headless (e.g. --headless --autoplay --games 1)\n",
                     kProgram, kProgram);
        return ExitFailure;
    }
    std::optional<Engine::KeyScript> keys;
    if (!LoadKeys(options, keys)) return ExitFailure;
    std::string error;
    Engine::WindowPlacement placement;
    placement.Width = settings.WindowWidth;
    placement.Height = settings.WindowHeight;
    placement = Engine::WindowPlacementStore::Load(Engine::PreferenceStore::Instance(), placement);
    if (options.Width && options.Height) {
        placement.Width = *options.Width;
        placement.Height = *options.Height;
    }
    if (options.Fullscreen) placement.Fullscreen = true;
    auto window = Engine::SdlWindow::Create(GIN_GAME_NAME, placement, error);
    if (!window) {
        std::fprintf(stderr, "%s: %s\n", kProgram, error.c_str());
        return ExitFailure;
    }
    // Every change of the window's place is kept at once, so a game that is killed still reopens there.
    Engine::SdlWindow* shown = window.get();
    auto keepPlacement = [shown] {
        Engine::WindowPlacementStore::Save(Engine::PreferenceStore::Instance(), shown->Placement());
    };
    // The window's own event: it ends with the window the callback reads.
    window->PlacementChanged.Subscribe(keepPlacement);
    keepPlacement();
    auto renderer = Engine::WindowRenderer::Create(window->Window(), error);
    if (!renderer) {
        std::fprintf(stderr, "%s: %s\n", kProgram, error.c_str());
        return ExitFailure;
    }
    Engine::InputSystem input;
    // Sounds are generated in the background; without a device the audio stays silent.
    Engine::AudioSystem& audio = Engine::AudioSystem::Instance();
    audio.SetMusicCacheFolder(Engine::DataFolder::CacheFolder() / "music");
    audio.Open();
    audio.LoadSoundBank((EngineSettings::AssetsFolder() / "audio" / "sounds.json").string());
    audio.LoadMusicBank((EngineSettings::AssetsFolder() / "audio" / "music.json").string());
    int code = ExitOk;
    {
        const auto wallStart = std::chrono::steady_clock::now();
        Engine::App app(Engine::Clock::Mode::Real, 1.0 / settings.FrameRate);
        app.SetBackend(window.get());
        app.SetRenderer(renderer.get());
        app.SetInputSink(&input);
        app.SetWindowSize(window->WindowSize());
        // The screen the safe area and the banner are measured on: the window's pixels.
        const auto screenFromWindow = [shown] {
            const Engine::Vec2 pixels = shown->DrawableSize();
            Engine::DeviceInfo::SetScreenSize(static_cast<int>(pixels.X), static_cast<int>(pixels.Y));
        };
        screenFromWindow();
        // The window outlives the app, whose event this is.
        app.WindowResized.Subscribe([screenFromWindow](int, int) { screenFromWindow(); });
        TableScene::Options sceneOptions = SceneOptions(options);
        if (options.Autoplay) {
            sceneOptions.AutoplayGames = static_cast<int>(options.Games);
            sceneOptions.AutoplayOnline = options.Online;
        }
        SceneCatalog::RegisterAll(app, sceneOptions);
        if (options.Frames || options.Seconds) {
            // Every loaded scene gets the limit, so a scene switch does not lose it. The app's own event;
            // the options outlive it.
            app.SceneLoaded.Subscribe([&app, &options] {
                app.GetScene().CreateObject("RunLimit")->AddComponent<RunLimit>(options.Frames, options.Seconds);
            });
        }
        app.LoadScene(SceneCatalog::MainScene);
        if (Engine::KeyScriptPlayer* player = PlayKeys(app, keys))
            player->OnPress = [shown](const Engine::KeyEvent& key) {
                if (key.Key == Engine::KeyCode::F11) shown->ToggleFullscreen();
            };
        // The autoplay at a person's pace: the table animates in real time and the loop still sleeps.
        AutoPlayer* autoplay = options.Autoplay ? app.GetScene().FindObjectOfType<AutoPlayer>(true) : nullptr;
        if (autoplay) {
            autoplay->LookSeconds = settings.WindowAutoplayLookSeconds;
            autoplay->ThinkSeconds = settings.WindowAutoplayThinkSeconds;
        }
        app.Run();
        if (autoplay) {
            const double wallSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
            code = ReportAutoplay(autoplay->Result(), autoplay->IsDone(), options.Games, app.GetClock().Time(), wallSeconds, false);
        }
    }
    audio.Close();
    // The renderer goes before its window.
    renderer.reset();
    window.reset();
    return code;
}

} // namespace CorvaneLab
