// The real table scene drawn as a window without a GPU draws it: SDL's software renderer on a kept
// picture, only what changed painted again each frame (the window's on-surface path).
#include <benchmark/benchmark.h>

#include <SDL.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include <unistd.h>

#include "app/SceneCatalog.h"
#include "app/TableScene.h"
#include "engine/core/App.h"
#include "engine/input/InputSystem.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/LogCapture.h"
#include "engine/platform/MemoryPreferenceStore.h"
#include "engine/platform/PreferenceStore.h"
#include "engine/platform/Random.h"
#include "engine/render/CanvasPainter.h"
#include "engine/render/Backdrop.h"
#include "engine/render/PartialFrame.h"
#include "engine/render/RenderContext.h"
#include "engine/text/Localization.h"
#include "flow/GameController.h"
#include "flow/StateBase.h"

using namespace CorvaneLab;

namespace {

std::filesystem::path Assets() { return std::filesystem::path(GIN_SOURCE_DIR) / "assets"; }

// A returning player's table (past the consent and the tutorial) at width x height, drawn frame by
// frame on the virtual clock; with autoplay the hint plays the human side.
class WindowTable {
public:
    WindowTable(int width, int height, bool autoplay) : _width(width), _height(height) {
        // The deal journal goes to a folder of its own, never the user's.
        _dataFolder = std::filesystem::temp_directory_path() / ("gin-table-bench-" + std::to_string(::getpid()));
        std::filesystem::remove_all(_dataFolder);
        std::filesystem::create_directories(_dataFolder);
        Engine::DataFolder::SetOverride(_dataFolder);
        Engine::PreferenceStore::SetInstance(_store);
        _store->SetInt("gdprconsent", 1);
        _store->SetInt("CurrentTutorialStageKey", 410);
        Engine::Random::UseThreadLocal(7);
        Engine::Localization::Instance().LoadFolder(Assets() / "localization");
        _app = std::make_unique<Engine::App>(Engine::Clock::Mode::Virtual, 1.0 / 60.0);
        _app->SetInputSink(&_input);
        _app->SetWindowSize({static_cast<float>(width), static_cast<float>(height)});
        TableScene::Options options;
        options.AssetsDir = Assets();
        options.AnalyticsEnabled = false;
        if (autoplay) options.AutoplayGames = 1000000;
        SceneCatalog::RegisterAll(*_app, options);
        _app->LoadScene(SceneCatalog::MainScene);
        _controller = _app->GetScene().FindObjectOfType<GameController>(true);
        _surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
        _renderer = SDL_CreateSoftwareRenderer(_surface);
        _context = std::make_unique<Engine::RenderContext>(_renderer);
        _context->SetCutRoundedCopies(true);
        _context->SetTargetSurface(_surface);
        Paint(true);
    }
    ~WindowTable() {
        _app.reset();
        _context.reset();
        SDL_DestroyRenderer(_renderer);
        SDL_FreeSurface(_surface);
        Engine::PreferenceStore::SetInstance(nullptr);
        Engine::Random::UseThreadLocal(0);
        Engine::DataFolder::ClearOverride();
        std::error_code ec;
        std::filesystem::remove_all(_dataFolder, ec);
    }

    // One frame of the game, then what changed painted; the share of the picture painted.
    double Frame() {
        _app->StepFrames(1);
        return Paint(false);
    }
    bool InState(StateNames state) const {
        return _controller && _controller->CurrentState() && _controller->CurrentState()->Id() == state;
    }
    Engine::App& App() { return *_app; }
    Engine::RenderContext& Context() { return *_context; }

private:
    double Paint(bool whole) {
        long long pixels = 0;
        for (const SDL_Rect& r : Engine::PaintPartialFrame(_painter, *_context, _app->GetScene(),
                                                           {static_cast<float>(_width), static_cast<float>(_height)},
                                                           _width, _height, whole, &_backdrop))
            pixels += static_cast<long long>(r.w) * r.h;
        SDL_RenderFlush(_renderer);
        _context->ReleaseRecordedFrame();
        return static_cast<double>(pixels) / (static_cast<double>(_width) * _height);
    }

    int _width;
    int _height;
    std::filesystem::path _dataFolder;
    std::shared_ptr<Engine::MemoryPreferenceStore> _store = std::make_shared<Engine::MemoryPreferenceStore>();
    Engine::LogCapture _log{false};
    Engine::InputSystem _input;
    std::unique_ptr<Engine::App> _app;
    GameController* _controller = nullptr;
    SDL_Surface* _surface = nullptr;
    SDL_Renderer* _renderer = nullptr;
    std::unique_ptr<Engine::RenderContext> _context;
    Engine::CanvasPainter _painter;
    Engine::Backdrop _backdrop;
};

long ResidentKiB() {
    std::ifstream status("/proc/self/status");
    std::string key;
    long value = 0;
    while (status >> key) {
        if (key == "VmRSS:") {
            status >> value;
            return value;
        }
        status.ignore(1 << 12, '\n');
    }
    return 0;
}

} // namespace

// Frames painted from a fresh launch's `from` state on, `count` frames a launch (launches untimed), as the
// window paints them; reports the share of the window painted per frame.
static void FramesFrom(benchmark::State& state, StateNames from, double launchSeconds, int count) {
    const int width = static_cast<int>(state.range(0)), height = static_cast<int>(state.range(1));
    double painted = 0;
    long frames = 0;
    int left = 0;
    std::unique_ptr<WindowTable> table;
    for (auto _ : state) {
        if (left == 0) {
            state.PauseTiming();
            table.reset();
            table = std::make_unique<WindowTable>(width, height, false);
            table->App().RunUntil([&] { return table->InState(from); }, launchSeconds);
            left = count;
            state.ResumeTiming();
        }
        painted += table->Frame();
        --left;
        ++frames;
    }
    state.counters["painted"] = painted / static_cast<double>(frames);
    state.SetLabel(std::to_string(width) + "x" + std::to_string(height) + ", share of the window painted per frame");
}

// One frame of the first deal (the first two seconds from its start: cards flying from the stock to
// the hands), game logic and painting; at 60 frames a second, 1 ms a frame is 6 % of a core.
void BM_DealFrame(benchmark::State& state) { FramesFrom(state, StateNames::CardDistribution, 30, 120); }
BENCHMARK(BM_DealFrame)->Args({1280, 720})->Args({1920, 1080})->Unit(benchmark::kMillisecond);

// One frame of the focus shade's fade at the player's first turn (the shade over the table fading in
// while the hand's cards settle), game logic and painting as the window paints.
void BM_FocusFadeFrame(benchmark::State& state) { FramesFrom(state, StateNames::WaitForPlayer, 60, 30); }
BENCHMARK(BM_FocusFadeFrame)->Args({1280, 720})->Args({1920, 1080})->Unit(benchmark::kMillisecond);

// What the window's drawing holds after minutes of play (the hint playing, every frame painted): the
// cached pictures and texts, and the process's resident memory.
void BM_MemoryAfterPlay(benchmark::State& state) {
    const int width = static_cast<int>(state.range(0)), height = static_cast<int>(state.range(1));
    const int frames = static_cast<int>(state.range(2));
    Engine::RenderContext::CacheUse use;
    long grown = 0;
    for (auto _ : state) {
        WindowTable table(width, height, true);
        const long before = ResidentKiB();
        for (int i = 0; i < frames; ++i) table.Frame();
        use = table.Context().CachedUse();
        grown = ResidentKiB() - before;
    }
    state.counters["pictures"] = static_cast<double>(use.Pictures);
    state.counters["picture_MB"] = static_cast<double>(use.PictureBytes) / 1048576.0;
    state.counters["texts"] = static_cast<double>(use.Texts);
    state.counters["text_MB"] = static_cast<double>(use.TextBytes) / 1048576.0;
    state.counters["rss_grown_MB"] = static_cast<double>(grown) / 1024.0;
    state.SetLabel(std::to_string(width) + "x" + std::to_string(height) + ", " + std::to_string(frames) + " frames of play");
}
BENCHMARK(BM_MemoryAfterPlay)
    ->Args({1280, 720, 3600})
    ->Args({1920, 1080, 3600})
    ->Iterations(1)
    ->Unit(benchmark::kSecond);

BENCHMARK_MAIN();
