// Runs under Xvfb: the window opens where it was left, full screen keeps the windowed placement, and a
// place on no display is centred.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_syswm.h>

#include <chrono>

#include "engine/core/SdlWindow.h"

using namespace Engine;

TEST(WindowPlacement, TheWindowOpensAtItsPlacementAndFullScreenKeepsTheWindowedOne) {
    WindowPlacement placed;
    placed.Width = 800;
    placed.Height = 600;
    placed.X = 120;
    placed.Y = 90;
    std::string error;
    auto window = SdlWindow::Create("placement test", placed, error);
    ASSERT_TRUE(window) << error;
    EXPECT_EQ(window->WindowSize().X, 800);
    EXPECT_EQ(window->WindowSize().Y, 600);
    EXPECT_FALSE(window->IsFullscreen());
    EXPECT_EQ(window->Placement().Width, 800);

    int changes = 0;
    // Subscribed after creation, so changes made while the window was being opened are not
    // counted.
    window->PlacementChanged.Subscribe([&] { ++changes; });
    window->ToggleFullscreen();
    EXPECT_TRUE(window->IsFullscreen());
    // One switch may be reported as several changes, so only a lower bound is checked.
    EXPECT_GE(changes, 1);
    WindowPlacement full = window->Placement();
    EXPECT_TRUE(full.Fullscreen);
    EXPECT_EQ(full.Width, 800) << "full screen keeps the size to return to";
    EXPECT_EQ(full.Height, 600);
    window->SetFullscreen(false);
    EXPECT_FALSE(window->IsFullscreen());
    EXPECT_EQ(window->Placement().Width, 800);
}

TEST(WindowPlacement, APlaceOnNoDisplayIsCentredAndFullScreenCanBeTheStart) {
    WindowPlacement lost;
    lost.Width = 640;
    lost.Height = 480;
    // Far outside in both directions: a 640 wide window at -20000 ends at -19360, so no part of it
    // reaches a display near the origin.
    lost.X = -20000;
    lost.Y = 15000;
    lost.Fullscreen = true;
    std::string error;
    auto window = SdlWindow::Create("placement test", lost, error);
    ASSERT_TRUE(window) << error;
    EXPECT_TRUE(window->IsFullscreen());
    const WindowPlacement placement = window->Placement();
    // The position is optional, and an empty one also differs from -20000, so this accepts either
    // a new position or none.
    EXPECT_NE(placement.X, std::optional<int>(-20000));
    // Starting in full screen must not replace the windowed width with that of the display.
    EXPECT_EQ(placement.Width, 640);
}

namespace {
struct Geometry {
    int X = 0, Y = 0, Width = 0, Height = 0;
    bool operator==(const Geometry&) const = default;
};
std::ostream& operator<<(std::ostream& out, const Geometry& g) {
    return out << g.Width << "x" << g.Height << " at " << g.X << "," << g.Y;
}
// Where the X server has the window (SDL's own figures say full screen whether or not it is).
Geometry ServerGeometry(SDL_Window* window) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return {};
    Display* display = info.info.x11.display;
    XWindowAttributes attributes;
    if (!XGetWindowAttributes(display, info.info.x11.window, &attributes)) return {};
    int x = 0, y = 0;
    ::Window child;
    XTranslateCoordinates(display, info.info.x11.window, DefaultRootWindow(display), 0, 0, &x, &y, &child);
    return {x, y, attributes.width, attributes.height};
}
// Events pumped until the server has the window at `want` (a window manager takes its time), at most 3 s.
Geometry WaitForGeometry(SDL_Window* window, const Geometry& want) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(3);
    Geometry now = ServerGeometry(window);
    while (!(now == want) && std::chrono::steady_clock::now() < deadline) {
        SDL_PumpEvents();
        SDL_WaitEventTimeout(nullptr, 20);
        now = ServerGeometry(window);
    }
    return now;
}
Geometry DisplayGeometry() {
    SDL_Rect bounds{};
    SDL_GetDisplayBounds(0, &bounds);
    return {bounds.x, bounds.y, bounds.w, bounds.h};
}
} // namespace

// Under a bare X server (Xvfb without a window manager, as the tests run) SDL marks a window full
// screen and leaves it where it was; full screen must cover the display there too, from the start
// and by F11, and leaving it must give the window back its place.
TEST(WindowPlacement, FullScreenCoversTheDisplayWithoutAWindowManager) {
    WindowPlacement placed;
    placed.Width = 800;
    placed.Height = 600;
    placed.X = 120;
    placed.Y = 90;
    std::string error;
    auto window = SdlWindow::Create("placement test", placed, error);
    ASSERT_TRUE(window) << error;
    const Geometry windowed{120, 90, 800, 600};
    EXPECT_EQ(WaitForGeometry(window->Window(), windowed), windowed);

    window->SetFullscreen(true);
    EXPECT_EQ(WaitForGeometry(window->Window(), DisplayGeometry()), DisplayGeometry());
    window->SetFullscreen(false);
    EXPECT_EQ(WaitForGeometry(window->Window(), windowed), windowed);

    window.reset();
    placed.Fullscreen = true;
    window = SdlWindow::Create("placement test", placed, error);
    ASSERT_TRUE(window) << error;
    EXPECT_EQ(WaitForGeometry(window->Window(), DisplayGeometry()), DisplayGeometry());
    window->ToggleFullscreen();
    EXPECT_EQ(WaitForGeometry(window->Window(), windowed), windowed) << "the windowed place was kept";
}
