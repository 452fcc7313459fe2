#include <gtest/gtest.h>

#include <SDL.h>
#include <dlfcn.h>

#include <filesystem>

#include "engine/core/App.h"
#include "engine/core/SdlWindow.h"
#include "engine/render/WindowRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiBuilder.h"

using namespace Engine;

namespace {
// Mesa's software GL driver leaks a little and is unloaded before LeakSanitizer reports, so its frames
// have no module name and the "dri" suppression cannot match them. Keeping it loaded names them.
const bool MesaKeptLoaded = [] {
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator("/usr/lib", ec)) {
        const auto driver = entry.path() / "dri" / "swrast_dri.so";
        if (std::filesystem::exists(driver, ec)) return dlopen(driver.c_str(), RTLD_NOW | RTLD_NODELETE) != nullptr;
    }
    return false;
}();
} // namespace

// Runs under Xvfb: a real window, a real SDL renderer, the same painter as the headless path.
TEST(WindowRender, DrawsAFrameIntoAWindowAndGoesIdle) {
    std::string error;
    auto window = SdlWindow::Create("engine_window test", 960, 540, error);
    ASSERT_TRUE(window) << error;
    auto renderer = WindowRenderer::Create(window->Window(), error);
    ASSERT_TRUE(renderer) << error;

    App app(Clock::Mode::Virtual);
    app.SetBackend(window.get());
    app.SetRenderer(renderer.get());
    Canvas* canvas = UiBuilder::CreateCanvas(app.GetScene(), "canvas");
    canvas->SetBackground(Color{0, 0, 0, 1});
    Image* panel = UiBuilder::CreateImage(canvas->GetObject(), "panel", {600, 400}, Color{1, 0, 0, 1});
    panel->SetCornerRadius(30);
    UiBuilder::CreateText(panel->GetObject(), "title", "Window ♠", 60, {600, 100});
    app.StepFrames(3);

    renderer->CaptureNextFrame();
    app.StepFrames(1);
    const Bitmap& frame = renderer->LastCapture();
    ASSERT_GT(frame.Width, 0);
    // The middle of the window is inside the red panel, a corner is background.
    const std::uint32_t centre = frame.At(frame.Width / 2, frame.Height / 2 + frame.Height / 8);
    EXPECT_GT(static_cast<int>(centre & 0xFF), 200);
    EXPECT_LT(static_cast<int>((centre >> 8) & 0xFF), 60);
    EXPECT_LT(static_cast<int>(frame.At(2, 2) & 0xFF), 30);

    // Nothing changes: no more frames are drawn.
    const auto drawn = renderer->FramesDrawn();
    app.StepFrames(10);
    EXPECT_EQ(renderer->FramesDrawn(), drawn);
    panel->SetColor(Color{0, 1, 0, 1});
    app.StepFrames(1);
    EXPECT_EQ(renderer->FramesDrawn(), drawn + 1);
}
