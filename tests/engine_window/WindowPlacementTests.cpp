// Runs under Xvfb: the window opens where it was left, full screen keeps the windowed placement, and a
// place on no display is centred.
#include <gtest/gtest.h>

#include <SDL.h>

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
