#include <gtest/gtest.h>

#include <filesystem>

#include "UiFixture.h"
#include "engine/text/FontCache.h"
#include "engine/text/TextMetrics.h"
#include "engine/ui/AlphaGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

using namespace Engine;

namespace {

// Channels are int rather than bytes, so a sum such as R + G + B cannot wrap at 255.
struct Rgb {
    int R, G, B;
};

// Red sits in the lowest byte, so 0xFF0000FF reads as {255, 0, 0}; alpha is dropped. Fractions of
// the position are cut off, and the point has to lie inside the frame because nothing here checks
// it.
Rgb At(const Bitmap& b, Vec2 screen) {
    const std::uint32_t p = b.At(static_cast<int>(screen.X), static_cast<int>(screen.Y));
    return {int(p & 0xFF), int((p >> 8) & 0xFF), int((p >> 16) & 0xFF)};
}

// Counts over a half-open box: x1 and y1 are excluded, and an empty box gives 0. Alpha is masked
// off on both sides, while a colour that is off by a single step already counts.
int CountDifferent(const Bitmap& b, int x0, int y0, int x1, int y1, std::uint32_t background) {
    int n = 0;
    for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x) n += (b.At(x, y) & 0xFFFFFF) != (background & 0xFFFFFF) ? 1 : 0;
    }
    return n;
}

} // namespace

using HeadlessRenderTest = UiFixture;

TEST_F(HeadlessRenderTest, DrawsImagesGradientsGroupsAndTurnsWherePlaced) {
    RootCanvas->SetBackground(Color::Black());
    Image* red = UiBuilder::CreateImage(Root(), "red", {200, 200}, Color{1, 0, 0, 1});
    red->GetRectTransform()->SetAnchoredPosition({-400, 0});
    Image* panel = UiBuilder::CreateImage(Root(), "panel", {300, 200}, Color::White());
    panel->SetGradient(Gradient{Color{0, 1, 0, 1}, Color{0, 0, 1, 1}, GradientDirection::Vertical});
    panel->SetCornerRadius(40);
    Image* half = UiBuilder::CreateImage(Root(), "half", {200, 200}, Color::White());
    half->GetRectTransform()->SetAnchoredPosition({400, 0});
    half->GetObject()->AddComponent<AlphaGroup>()->SetAlpha(0.5f);
    Image* card = UiBuilder::CreateImage(Root(), "card", {200, 100}, Color{1, 1, 0, 1});
    card->GetRectTransform()->SetAnchoredPosition({0, 350});
    card->GetRectTransform()->SetLocalEulerAngles({0, 60, 0});  // drawn 100 wide
    App.StepFrames(1);

    const Bitmap frame = Renderer.Capture();
    ASSERT_EQ(frame.Width, 1920);
    const Rgb r = At(frame, Screen({-400, 0}));
    EXPECT_EQ(r.R, 255);
    EXPECT_EQ(r.G, 0);
    const Rgb top = At(frame, Screen({0, 90}));
    const Rgb bottom = At(frame, Screen({0, -90}));
    // Both probes lie 10 units inside a panel 200 high, so a linear blend has gone only 5% of the
    // way and leaves about 242 of the nearer end's colour.
    EXPECT_GT(top.G, 200);
    EXPECT_GT(bottom.B, 200);
    // Rounded corner: the rectangle's corner pixel stays background.
    const Rgb corner = At(frame, Screen({-148, 98}));
    // The probe is 2 units in from both sides. The corner's arc is centred at (-110, 60), about
    // 53.7 units away, which is well beyond the radius of 40.
    EXPECT_LT(corner.R + corner.G + corner.B, 30);
    const Rgb grey = At(frame, Screen({400, 0}));
    // White at half alpha over black is 127.5; the tolerance covers rounding.
    EXPECT_NEAR(grey.R, 128, 2);
    // Turned by 60 degrees, the half width is 100 * cos 60 = 50, so 45 is on the card and 55 is
    // off it. Without the turn both points would be yellow.
    EXPECT_GT(At(frame, Screen({45, 350})).G, 250);
    EXPECT_LT(At(frame, Screen({55, 350})).G, 10);
}

TEST_F(HeadlessRenderTest, RedrawsOnlyWhenSomethingChanged) {
    Image* image = UiBuilder::CreateImage(Root(), "image", {100, 100}, Color{1, 0, 0, 1});
    App.StepFrames(2);
    // Taken after two frames, so the first drawing of the image is already in the count.
    const auto drawn = Renderer.FramesDrawn();
    App.StepFrames(5);
    EXPECT_EQ(Renderer.FramesDrawn(), drawn);
    image->SetColor(Color{0, 1, 0, 1});
    App.StepFrames(1);
    EXPECT_EQ(Renderer.FramesDrawn(), drawn + 1);
    image->GetObject()->SetActive(false);
    App.StepFrames(1);
    EXPECT_EQ(Renderer.FramesDrawn(), drawn + 2);
    EXPECT_LT(At(Renderer.Capture(), Screen({0, 0})).G, 60);
    // A running tween keeps frames coming.
    image->GetObject()->SetActive(true);
    image->DoFade(0.0f, 0.5);
    App.RunFor(0.25);
    // The two redraws checked above are part of this sum, so at least 13 new ones must come from
    // the reactivation and the fade.
    EXPECT_GE(Renderer.FramesDrawn(), drawn + 15);
}

TEST_F(HeadlessRenderTest, TextIsDrawnAndAMissingFontFallsBackToBoxes) {
    RootCanvas->SetBackground(Color::Black());
    Text* text = UiBuilder::CreateText(Root(), "text", "Gin Rummy ♠♥ Κάρτες Карты", 48, {1200, 80});
    App.StepFrames(1);
    // The text box is 1200 by 80 about the centre, which puts its top left at (-600, 40). Adding
    // 1200 and 80 in pixels below relies on one canvas unit being one pixel.
    const Vec2 topLeft = Screen({-600, 40});
    const std::uint32_t black = Bitmap::Pack(0, 0, 0);
    const int inked = CountDifferent(Renderer.Capture(), int(topLeft.X), int(topLeft.Y), int(topLeft.X) + 1200,
                                     int(topLeft.Y) + 80, black);
    EXPECT_GT(inked, 2000);

    FontCache::Shared().SetFontFiles("/nonexistent/font.ttf");
    // Clearing the renderer's caches keeps anything drawn with the earlier fonts from being used
    // again.
    Renderer.Context().ClearCaches();
    text->SetText("Still visible");
    App.StepFrames(1);
    const int boxed = CountDifferent(Renderer.Capture(), int(topLeft.X), int(topLeft.Y), int(topLeft.X) + 1200,
                                     int(topLeft.Y) + 80, black);
    EXPECT_GT(boxed, 2000);
    // The font cache is shared beyond this test, so later texts would also be drawn as boxes if
    // the files were not reset.
    FontCache::Shared().ResetFontFiles();
    Renderer.Context().ClearCaches();
}

// A text scaled through many sizes (a popup growing in) leaves few fonts open, and a size opened
// again measures and draws exactly as before.
TEST_F(HeadlessRenderTest, TextsThroughManySizesKeepFewFontsOpenAndDrawTheSameAgain) {
    RootCanvas->SetBackground(Color::Black());
    Text* text = UiBuilder::CreateText(Root(), "text", "Deadwood 17", 40, {800, 80});
    App.StepFrames(1);
    const Bitmap first = Renderer.Capture();
    const float width = TextMetrics::Width("Deadwood 17", 40, false);
    ASSERT_GT(width, 0.0f);
    for (int size = 6; size < 6 + 3 * static_cast<int>(FontCache::MaxOpen); ++size) {
        TextMetrics::Width("Deadwood 17", size, size % 2 == 0);
        EXPECT_LE(FontCache::Shared().OpenCount(), FontCache::MaxOpen);
    }
    EXPECT_EQ(TextMetrics::Width("Deadwood 17", 40, false), width);
    Renderer.Context().ClearCaches();
    text->SetText("Deadwood 17 ");
    App.StepFrames(1);
    text->SetText("Deadwood 17");
    App.StepFrames(1);
    const Bitmap again = Renderer.Capture();
    ASSERT_EQ(again.Pixels.size(), first.Pixels.size());
    EXPECT_TRUE(again.Pixels == first.Pixels);
}

TEST_F(HeadlessRenderTest, FramesSaveAsPng) {
    UiBuilder::CreateImage(Root(), "image", {100, 100}, Color{0, 0, 1, 1});
    App.StepFrames(1);
    const auto path = std::filesystem::temp_directory_path() / "engine_ui_frame_test.png";
    std::string error;
    // Stops the test on failure, since file_size below throws when the file does not exist.
    ASSERT_TRUE(Renderer.SaveFrame(path.string(), &error)) << error;
    EXPECT_GT(std::filesystem::file_size(path), 1000u);
    std::filesystem::remove(path);
}

TEST_F(HeadlessRenderTest, AnOverlayWithAHoleDimsAllButTheFocusAndLetsTapsThrough) {
    RootCanvas->SetBackground(Color::White());
    Image* target = UiBuilder::CreateImage(Root(), "pile", {200, 280}, Color{1, 1, 1, 1});
    target->GetRectTransform()->SetAnchoredPosition({300, 0});
    Image* overlay = UiBuilder::CreateImage(Root(), "overlay", {0, 0}, Color{0, 0, 0, 0.8f});
    // Stretching makes the overlay fill its parent, which is why it can be created with size zero.
    overlay->GetRectTransform()->Stretch();
    overlay->SetHoleAround(*target->GetRectTransform(), 20, 24, 16);
    App.StepFrames(1);

    const Bitmap frame = Renderer.Capture();
    EXPECT_EQ(At(frame, Screen({300, 0})).R, 255);          // the focus stays clear
    // White under black at 0.8 alpha leaves 255 * 0.2 = 51.
    EXPECT_NEAR(At(frame, Screen({-300, 0})).R, 51, 2);     // everything else is dimmed
    const int edge = At(frame, Screen({300 + 100 + 20, 0})).R;  // halfway through the soft edge
    // Strictly between the dimmed 51 and the clear 255, with a margin at both ends, so a hard edge
    // on either side would fail.
    EXPECT_GT(edge, 70);
    EXPECT_LT(edge, 230);
    // Rays pass through the hole to what is below, and not elsewhere.
    EXPECT_EQ(InputSystem::Raycast(App.GetScene(), Screen({300, 0}))->Target, target->GetObject());
    EXPECT_EQ(InputSystem::Raycast(App.GetScene(), Screen({-300, 0}))->Target, overlay->GetObject());
}
