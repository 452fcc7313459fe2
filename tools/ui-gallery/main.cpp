/*
 * Opens the gallery scene in a window, or with --out draws it without one and writes a PNG. Both
 * ways share the option parsing, the input system and the same scene builder, and differ in clock,
 * renderer and backend. The headless way steps a virtual clock for a few frames and exits; the
 * window way hands control to the app's own loop. Exit code 2 means bad options and 1 means that
 * something could not start or be saved.
 */
#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/core/App.h"
#include "engine/core/SdlWindow.h"
#include "engine/input/InputSystem.h"
#include "engine/render/HeadlessRenderer.h"
#include "engine/render/WindowRenderer.h"
#include "tools/ui-gallery/GalleryScene.h"

namespace {

void PrintHelp() {
    std::printf(
        "ui-gallery: shows the UI toolkit with the game's cards.\n"
        "  ui-gallery                      open it in a window\n"
        "  ui-gallery --out FILE.png       draw it headless and save a PNG\n"
        "Options:\n"
        "  --width W --height H   screen size in points (default 1920x1080)\n"
        "  --scale S              pixels per point for --out (default 1)\n"
        "  --assets DIR           the game's assets folder\n"
        "  --help\n");
}

} // namespace

// SDL.h replaces main with its own name on some platforms, so the signature with argc and argv has
// to stay as it is.
int main(int argc, char** argv) {
    std::string out;
    int width = 1920;
    int height = 1080;
    float scale = 1.0f;
    std::filesystem::path assets = std::filesystem::path(GIN_SOURCE_DIR) / "assets";
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        // Returns the argument after the option and moves i past it, so the loop does not read it
        // as an option. If there is none, it ends the program at once.
        auto value = [&](const char* name) -> const char* {
            if (i + 1 >= argc) {
                std::fprintf(stderr, "ui-gallery: %s needs a value\n", name);
                std::exit(2);
            }
            return argv[++i];
        };
        if (arg == "--help" || arg == "-h") {
            PrintHelp();
            return 0;
        } else if (arg == "--out") {
            out = value("--out");
        } else if (arg == "--width") {
            // Text that is not a number becomes 0 here, and the range check after the loop rejects
            // it.
            width = std::atoi(value("--width"));
        } else if (arg == "--height") {
            height = std::atoi(value("--height"));
        } else if (arg == "--scale") {
            scale = static_cast<float>(std::atof(value("--scale")));
        } else if (arg == "--assets") {
            assets = value("--assets");
        } else {
            std::fprintf(stderr, "ui-gallery: unknown option %s (see --help)\n", arg.c_str());
            return 2;
        }
    }
    // Checked before any renderer or window is created. At the upper limits a side of 8192 points
    // at scale 4 is 32768 pixels.
    if (width < 64 || height < 64 || width > 8192 || height > 8192 || scale <= 0.0f || scale > 4.0f) {
        std::fprintf(stderr, "ui-gallery: the size must be 64..8192 points and the scale 0..4\n");
        return 2;
    }

    Engine::InputSystem input;
    if (!out.empty()) {
        Engine::App app(Engine::Clock::Mode::Virtual);
        Engine::HeadlessRenderer renderer(width, height, scale);
        if (!renderer.IsValid()) {
            std::fprintf(stderr, "ui-gallery: the software renderer could not start\n");
            return 1;
        }
        app.SetWindowSize({static_cast<float>(width), static_cast<float>(height)});
        app.SetRenderer(&renderer);
        app.SetInputSink(&input);
        // The lambda captures assets by reference, which holds because the path lives until main
        // returns.
        app.RegisterScene("gallery", [&](Engine::Scene& scene) { CorvaneLab::Gallery::Build(scene, assets); });
        app.LoadScene("gallery");
        // The scene needs frames to be built and drawn before there is a picture to save.
        app.StepFrames(3);
        std::string error;
        if (!renderer.SaveFrame(out, &error)) {
            std::fprintf(stderr, "ui-gallery: could not save %s: %s\n", out.c_str(), error.c_str());
            return 1;
        }
        std::printf("ui-gallery: saved %s (%dx%d pixels)\n", out.c_str(), static_cast<int>(width * scale),
                    static_cast<int>(height * scale));
        return 0;
    }

    std::string error;
    // The window opens at two thirds of the requested size: 1920x1080 gives 1280x720. The division
    // comes first, so 1000 gives 666.
    auto window = Engine::SdlWindow::Create("Corvane UI gallery", width / 3 * 2, height / 3 * 2, error);
    if (!window) {
        std::fprintf(stderr, "ui-gallery: %s\n", error.c_str());
        return 1;
    }
    // Made from the window, so it is declared after it and destroyed before it. The app comes last
    // and goes first.
    auto renderer = Engine::WindowRenderer::Create(window->Window(), error);
    if (!renderer) {
        std::fprintf(stderr, "ui-gallery: %s\n", error.c_str());
        return 1;
    }
    Engine::App app(Engine::Clock::Mode::Real);
    app.SetBackend(window.get());
    app.SetRenderer(renderer.get());
    app.SetInputSink(&input);
    // Uses the size the window reports, not the one requested.
    app.SetWindowSize(window->WindowSize());
    app.RegisterScene("gallery", [&](Engine::Scene& scene) { CorvaneLab::Gallery::Build(scene, assets); });
    app.LoadScene("gallery");
    return app.Run();
}
