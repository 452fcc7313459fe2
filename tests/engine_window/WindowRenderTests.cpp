#include <gtest/gtest.h>

#include <SDL.h>
#include <dlfcn.h>

#include <chrono>
#include <cstring>
#include <filesystem>
#include <utility>
#include <vector>

#include "engine/core/App.h"
#include "engine/core/SdlWindow.h"
#include "engine/render/WindowRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Mask.h"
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

namespace {

// A picture of stripes in the given shade, as a painted sprite (a card face, a shade over the table).
SpritePtr Stripes(int shade) {
    auto sprite = std::make_shared<Sprite>();
    sprite->Name = "stripes";
    sprite->Width = 300;
    sprite->Height = 200;
    sprite->Paint = [shade](int w, int h) {
        Bitmap bitmap(w, h);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                bitmap.At(x, y) = ((x / 8 + y / 8) % 2) ? Bitmap::Pack(static_cast<std::uint8_t>(shade), 40, 90, 255)
                                                        : Bitmap::Pack(230, 230, 230, 200);
        return bitmap;
    };
    return sprite;
}

// A veil over the table with a clear band at `band` tenths of its width, as a change of `before` (when
// given) in the band's old and new places: a shade whose hole moves with the cards under it.
SpritePtr Veil(int band, const SpritePtr& before = nullptr, int beforeBand = 0) {
    const auto place = [](int tenth, int w, int h) { return PixelRect{tenth * w / 10, h / 4, w / 10, h / 2}; };
    const auto paint = [place, band](int w, int h, PixelRect area) {
        const PixelRect clear = place(band, w, h);
        Bitmap bitmap(area.Width, area.Height);
        for (int y = 0; y < area.Height; ++y)
            for (int x = 0; x < area.Width; ++x) {
                const int px = area.X + x, py = area.Y + y;
                const bool inside = px >= clear.X && px < clear.X + clear.Width && py >= clear.Y && py < clear.Y + clear.Height;
                bitmap.At(x, y) = Bitmap::Pack(0, 0, static_cast<std::uint8_t>(px % 50), inside ? 30 : 190);
            }
        return bitmap;
    };
    auto sprite = std::make_shared<Sprite>();
    sprite->Name = "veil";
    sprite->Width = 480;
    sprite->Height = 160;
    sprite->Paint = [paint](int w, int h) { return paint(w, h, PixelRect{0, 0, w, h}); };
    if (before) {
        sprite->Follows = before;
        sprite->ChangedSince = [place, band, beforeBand](int w, int h) {
            return std::vector<PixelRect>{place(beforeBand, w, h), place(band, w, h)};
        };
        sprite->PaintArea = paint;
    }
    return sprite;
}

// One window with its app and a small table: a moving card, a fading panel, a text that changes, a
// popup that comes and goes and a picture painted anew now and then, so that frames change by moves,
// fades, new and removed commands and new pictures.
struct TestTable {
    std::unique_ptr<SdlWindow> Window;
    std::unique_ptr<WindowRenderer> Renderer;
    std::unique_ptr<App> Application;
    Image* Card = nullptr;
    Image* Panel = nullptr;
    Image* Picture = nullptr;
    Text* Label = nullptr;
    Object* Popup = nullptr;
    // The veil's pictures change in place when `inPlace`; a copy of it sometimes shows the one before.
    Image* Shade = nullptr;
    Image* Copy = nullptr;
    Image* Turning = nullptr;
    // Over everything, for some frames: a dimming over the whole window that fades, a picture and
    // then a plain shape.
    Image* Dim = nullptr;
    SpritePtr Dimming;
    bool InPlace = false;

    TestTable(bool partial, std::string& error, std::size_t pictureBudget = RenderContext::DefaultPictureBudget)
        : InPlace(partial) {
        Window = SdlWindow::Create(partial ? "partial frames" : "whole frames", 800, 450, error);
        if (!Window) return;
        Renderer = WindowRenderer::Create(Window->Window(), error, false, partial);
        if (!Renderer) return;
        Renderer->Context().SetBudgets(pictureBudget, RenderContext::DefaultTextBudget);
        Application = std::make_unique<App>(Clock::Mode::Virtual);
        Application->SetBackend(Window.get());
        Application->SetRenderer(Renderer.get());
        Canvas* canvas = UiBuilder::CreateCanvas(Application->GetScene(), "canvas");
        canvas->SetBackground(Color{0.05f, 0.35f, 0.18f, 1});
        Panel = UiBuilder::CreateImage(canvas->GetObject(), "panel", {900, 300}, Color{0.9f, 0.8f, 0.2f, 1});
        Panel->SetCornerRadius(40);
        Card = UiBuilder::CreateImage(canvas->GetObject(), "card", {170, 238}, Color{1, 1, 1, 1});
        Card->SetCornerRadius(14);
        Picture = UiBuilder::CreateImage(canvas->GetObject(), "picture", {300, 200}, Color{1, 1, 1, 1});
        Picture->GetRectTransform()->SetAnchoredPosition({450, 150});
        Label = UiBuilder::CreateText(canvas->GetObject(), "label", "Deadwood: 0", 48, {500, 80});
        Image* popup = UiBuilder::CreateImage(canvas->GetObject(), "popup", {600, 400}, Color{0.1f, 0.1f, 0.3f, 0.9f});
        Popup = popup->GetObject();
        Popup->SetActive(false);
        // The copy is drawn first, so a painting changed under it would show there. The veil lies where
        // little else changes, at a whole number of pixels (SDL's scaled copies differ when clipped).
        Copy = UiBuilder::CreateImage(canvas->GetObject(), "copy", {480, 160}, Color{1, 1, 1, 1});
        Copy->GetRectTransform()->SetAnchoredPosition({200, -260});
        Copy->GetObject()->SetActive(false);
        Shade = UiBuilder::CreateImage(canvas->GetObject(), "shade", {480, 160}, Color{1, 1, 1, 1});
        Shade->GetRectTransform()->SetAnchoredPosition({-720, 460});
        Shade->SetSprite(Veil(0));
        Turning = UiBuilder::CreateImage(canvas->GetObject(), "turning", {150, 210}, Color{1, 1, 1, 1});
        Turning->SetSprite(Stripes(60));
        Turning->SetCornerRadius(12);
        Turning->GetRectTransform()->SetAnchoredPosition({650, -330});
        auto dimming = std::make_shared<Sprite>();
        Dimming = dimming;
        dimming->Width = 1920;
        dimming->Height = 1080;
        dimming->Paint = [](int w, int h) {
            Bitmap bitmap(w, h);
            for (int y = 0; y < h; ++y)
                for (int x = 0; x < w; ++x) bitmap.At(x, y) = Bitmap::Pack(0, 0, 20, x < w / 2 ? 170 : 90);
            return bitmap;
        };
        Dim = UiBuilder::CreateImage(canvas->GetObject(), "dim", {1920, 1080}, Color{1, 1, 1, 1});
        Dim->SetSprite(dimming);
        Dim->GetObject()->SetActive(false);
    }

    void Frame(int i) {
        Card->GetObject()->GetComponent<RectTransform>()->SetAnchoredPosition({-700.0f + 37.0f * i, -200.0f + 9.0f * i});
        Card->GetObject()->GetComponent<RectTransform>()->SetLocalEulerAngles({0, 0, 3.0f * i});
        Panel->SetColor(Color{0.9f, 0.8f, 0.2f, 0.3f + 0.7f * ((i % 10) / 10.0f)});
        if (i % 7 == 0) Label->SetText("Deadwood: " + std::to_string(i));
        if (i % 5 == 0) Picture->SetSprite(Stripes(100 + 3 * i));
        Picture->GetRectTransform()->SetLocalScale({1.0f + 0.02f * (i % 4), 1.0f + 0.02f * (i % 4), 1.0f});
        Popup->SetActive(i % 13 >= 9);
        Turning->GetRectTransform()->SetLocalEulerAngles({0, static_cast<float>((i * 11) % 90), 0});
        Dim->GetObject()->SetActive(i >= 12 && i < 27);
        Dim->SetColor(Color{1, 1, 1, 0.4f + 0.1f * static_cast<float>((i / 3) % 5)});
        Dim->SetSprite(i < 20 ? Dimming : nullptr);
        SpritePtr shown = MoveVeil((i * 3) % 10);
        // Still shown elsewhere: its painting must not change under it.
        Copy->GetObject()->SetActive(i % 6 == 0);
        Copy->SetSprite(i % 6 == 0 ? std::move(shown) : nullptr);
        shown.reset();
        Application->StepFrames(1);
        // Now and then only the veil's picture changes: the kept frame is patched, not recorded anew.
        if (i % 4 == 1) MoveVeil((Band + 5) % 10);
        Renderer->CaptureNextFrame();
        Application->StepFrames(1);
    }

    // The veil's band moves; returns the picture it showed.
    SpritePtr MoveVeil(int band) {
        SpritePtr shown = Shade->GetSprite();
        Shade->SetSprite(InPlace ? Veil(band, shown, Band) : Veil(band));
        Band = band;
        return shown;
    }
    int Band = 0;
};

} // namespace

// A card turning about its upright axis is drawn narrower from the painting of its picture at rest,
// not painted again at each width the turn passes through.
TEST(WindowRender, ATurningCardIsNotPaintedAgainAtEachWidth) {
    std::string error;
    auto window = SdlWindow::Create("turning card", 800, 450, error);
    ASSERT_TRUE(window) << error;
    auto renderer = WindowRenderer::Create(window->Window(), error, false);
    ASSERT_TRUE(renderer) << error;
    if (!renderer->Context().CutsRoundedCopies()) GTEST_SKIP() << "rounded pictures are drawn as shapes here";
    App app(Clock::Mode::Virtual);
    app.SetBackend(window.get());
    app.SetRenderer(renderer.get());
    Canvas* canvas = UiBuilder::CreateCanvas(app.GetScene(), "canvas");
    canvas->SetBackground(Color{0.05f, 0.35f, 0.18f, 1});
    auto face = std::make_shared<Sprite>();
    int paintings = 0;
    face->Width = 150;
    face->Height = 210;
    face->Paint = [&paintings](int w, int h) {
        ++paintings;
        Bitmap bitmap(w, h);
        std::fill(bitmap.Pixels.begin(), bitmap.Pixels.end(), Bitmap::Pack(250, 250, 240, 255));
        return bitmap;
    };
    Image* card = UiBuilder::CreateImage(canvas->GetObject(), "card", {150, 210}, Color{1, 1, 1, 1});
    card->SetSprite(face);
    card->SetCornerRadius(12);
    app.StepFrames(2);
    const int atRest = paintings;
    ASSERT_GE(atRest, 1);
    for (int angle = 0; angle <= 84; angle += 6) {
        card->GetRectTransform()->SetLocalEulerAngles({0, static_cast<float>(angle), 0});
        app.StepFrames(1);
    }
    EXPECT_EQ(paintings, atRest);
    // Halfway through the turn the card is half as wide, still with its picture.
    card->GetRectTransform()->SetLocalEulerAngles({0, 60, 0});
    renderer->CaptureNextFrame();
    app.StepFrames(1);
    const Bitmap& frame = renderer->LastCapture();
    int lit = 0;
    for (int x = 0; x < frame.Width; ++x) lit += (frame.At(x, frame.Height / 2) & 0xFF) > 200 ? 1 : 0;
    EXPECT_NEAR(lit, 150 * 800 / 1920 / 2, 2);
}

// Drawing only what changed gives exactly the pixels of drawing every frame whole.
// With the picture cache at its budget, or refusing to keep any picture at all, too: pictures are
// painted again when asked for, and the pixels stay the same. A picture whose sprite is gone is
// released at once. A picture that changes in places (the veil, against whole new ones drawn whole)
// is repainted there only, unless its earlier painting is still shown elsewhere or no longer kept.
// Under a dimming over the whole window, a frame draws what changed under it into the picture kept
// there, and the dimming's fade from that picture.
TEST(WindowRender, PartialFramesMatchWholeFrames) {
    for (const std::size_t budget : {RenderContext::DefaultPictureBudget, std::size_t{0}}) {
        SCOPED_TRACE(budget);
        std::string error;
        TestTable partial(true, error, budget);
        ASSERT_TRUE(partial.Application) << error;
        TestTable whole(false, error);
        ASSERT_TRUE(whole.Application) << error;
        if (!partial.Renderer->DrawsPartialFrames()) GTEST_SKIP() << "no accelerated renderer with render targets here";
        ASSERT_FALSE(whole.Renderer->DrawsPartialFrames());
        int partlyDrawn = 0;
        for (int i = 0; i < 40; ++i) {
            partial.Frame(i);
            whole.Frame(i);
            const Bitmap& a = partial.Renderer->LastCapture();
            const Bitmap& b = whole.Renderer->LastCapture();
            ASSERT_EQ(a.Width, b.Width);
            ASSERT_EQ(a.Height, b.Height);
            std::size_t differing = 0;
            for (std::size_t p = 0; p < a.Pixels.size(); ++p) differing += a.Pixels[p] != b.Pixels[p] ? 1 : 0;
            ASSERT_EQ(differing, 0u) << "frame " << i;
            long long area = 0;
            for (const SDL_Rect& r : partial.Renderer->LastDamage()) area += static_cast<long long>(r.w) * r.h;
            if (area < static_cast<long long>(a.Width) * a.Height / 2) ++partlyDrawn;
            EXPECT_LE(partial.Renderer->Context().CachedUse().PictureBytes, budget) << "frame " << i;
        }
        EXPECT_GT(partlyDrawn, 20);
        const std::size_t inPlace = partial.Renderer->Context().CachedUse().RepaintedInPlace;
        if (budget == 0) EXPECT_EQ(inPlace, 0u);
        else EXPECT_GE(inPlace, 30u);
        EXPECT_EQ(whole.Renderer->Context().CachedUse().RepaintedInPlace, 0u);
        // Eight pictures were painted anew over the frames; only those of the live one (at its few
        // sizes), the rounded shapes, the turning card and the dimming are kept.
        EXPECT_LE(whole.Renderer->Context().CachedUse().Pictures, 10u);
        // While the dimming showed, what lay under it was not drawn again for its fade.
        EXPECT_GE(partial.Renderer->FramesOverBackdrop(), 20u);
        // Patched frames need every kept picture still held.
        if (budget != 0) {
            EXPECT_GE(partial.Renderer->PictureFramesDrawn(), 8);
        }
        EXPECT_EQ(whole.Renderer->FramesOverBackdrop(), 0u);
    }
}

namespace {

// A table at rest with one animated picture: a turned hand that flips between two pictures, half
// inside a clipping panel, under a dimming layer and beside a text, as a tutorial's pointing hand.
struct RestingTable {
    std::unique_ptr<SdlWindow> Window;
    std::unique_ptr<WindowRenderer> Renderer;
    std::unique_ptr<App> Application;
    Image* Hand = nullptr;
    Image* Dim = nullptr;
    SpritePtr Pictures[2] = {Stripes(60), Stripes(200)};

    RestingTable(bool partial, std::string& error) {
        Window = SdlWindow::Create(partial ? "resting, partial" : "resting, whole", 800, 450, error);
        if (!Window) return;
        Renderer = WindowRenderer::Create(Window->Window(), error, false, partial);
        if (!Renderer) return;
        Application = std::make_unique<App>(Clock::Mode::Virtual);
        Application->SetBackend(Window.get());
        Application->SetRenderer(Renderer.get());
        Canvas* canvas = UiBuilder::CreateCanvas(Application->GetScene(), "canvas");
        canvas->SetBackground(Color{0.05f, 0.35f, 0.18f, 1});
        Image* panel = UiBuilder::CreateImage(canvas->GetObject(), "panel", {900, 500}, Color{0.9f, 0.8f, 0.2f, 1});
        panel->SetGradientColors(Color{0.9f, 0.8f, 0.2f, 1}, Color{0.3f, 0.5f, 0.9f, 1});
        panel->GetObject()->AddComponent<Mask>();
        Hand = UiBuilder::CreateImage(panel->GetObject(), "hand", {300, 200}, Color{1, 1, 1, 0.9f});
        Hand->SetSprite(Pictures[0]);
        Hand->GetRectTransform()->SetAnchoredPosition({420, -180});
        Hand->GetRectTransform()->SetLocalEulerAngles({0, 0, 30});
        UiBuilder::CreateText(canvas->GetObject(), "label", "Tap to play", 48, {500, 80});
        Dim = UiBuilder::CreateImage(canvas->GetObject(), "dim", {1920, 1080}, Color{0, 0, 0, 0.4f});
        Application->StepFrames(4);
    }

    void Frame(int i, bool alsoDim) {
        Hand->SetSprite(Pictures[i % 2]);
        if (alsoDim) Dim->SetColor(Color{0, 0, 0, 0.3f + 0.02f * static_cast<float>(i)});
        Renderer->CaptureNextFrame();
        Application->StepFrames(1);
    }
};

} // namespace

// A picture that changes alone (an animated sprite's next frame) is painted again by itself: the
// frame is not recorded anew, only the picture's place is redrawn and sent, and the pixels are those
// of a whole frame. A frame where something else changes too is recorded as usual.
TEST(WindowRender, AnAnimatedPictureRedrawsOnlyItsOwnPlace) {
    constexpr int Frames = 12;
    const auto dimsToo = [](int i) { return i % 4 == 3; };
    // One window at a time: the two would share the active scene and the UI's revision.
    std::vector<Bitmap> wholeFrames;
    {
        std::string error;
        RestingTable whole(false, error);
        ASSERT_TRUE(whole.Application) << error;
        for (int i = 1; i <= Frames; ++i) {
            whole.Frame(i, dimsToo(i));
            wholeFrames.push_back(whole.Renderer->LastCapture());
        }
    }
    std::string error;
    RestingTable partial(true, error);
    ASSERT_TRUE(partial.Application) << error;
    if (!partial.Renderer->DrawsPartialFrames()) GTEST_SKIP() << "no accelerated renderer with render targets here";
    const long long windowArea = 800LL * 450LL;
    for (int i = 1; i <= Frames; ++i) {
        SCOPED_TRACE(i);
        const auto pictureFrames = partial.Renderer->PictureFramesDrawn();
        const auto frames = partial.Renderer->FramesDrawn();
        const std::size_t replayed = partial.Renderer->Context().ReplayedCommands();
        partial.Frame(i, dimsToo(i));
        EXPECT_EQ(partial.Renderer->FramesDrawn(), frames + 1);
        EXPECT_EQ(partial.Renderer->PictureFramesDrawn(), pictureFrames + (dimsToo(i) ? 0 : 1));
        const Bitmap& a = partial.Renderer->LastCapture();
        const Bitmap& b = wholeFrames[static_cast<std::size_t>(i - 1)];
        ASSERT_EQ(a.Pixels.size(), b.Pixels.size());
        std::size_t differing = 0;
        for (std::size_t p = 0; p < a.Pixels.size(); ++p) differing += a.Pixels[p] != b.Pixels[p] ? 1 : 0;
        ASSERT_EQ(differing, 0u);
        if (dimsToo(i)) continue;
        // The turned 300x200 picture at 800/1920 of its size: its bounds are about 150 x 135 pixels.
        long long area = 0;
        for (const SDL_Rect& r : partial.Renderer->LastDamage()) area += static_cast<long long>(r.w) * r.h;
        EXPECT_GT(area, 0);
        EXPECT_LT(area, windowArea / 12);
        // On the window's surface what lies under the picture is kept from the picture frame before:
        // only the picture and the dimming layer over it are drawn again (the text is beside it).
        if (partial.Renderer->DrawsOnWindowSurface() && i > 1 && !dimsToo(i - 1)) {
            EXPECT_EQ(partial.Renderer->Context().ReplayedCommands() - replayed, 2u);
        }
    }
    // Nothing changes: nothing is drawn.
    const auto frames = partial.Renderer->FramesDrawn();
    partial.Application->StepFrames(5);
    EXPECT_EQ(partial.Renderer->FramesDrawn(), frames);
}

namespace {
// SDL frees a resized window's surface before it makes the new one, and the allocator often hands the
// new one the same address. While alive, the watched surface's memory is kept and given to the next
// surface SDL makes, so that always happens.
class SurfaceAddressReuse {
public:
    explicit SurfaceAddressReuse(SDL_Surface* watched) {
        SDL_GetMemoryFunctions(&_malloc, &_calloc, &_realloc, &_free);
        _watched = watched;
        SDL_SetMemoryFunctions(_malloc, CallocReusing, _realloc, FreeHolding);
    }
    ~SurfaceAddressReuse() {
        SDL_SetMemoryFunctions(_malloc, _calloc, _realloc, _free);
        if (_held) _free(_held);
        _held = _watched = nullptr;
    }
    SurfaceAddressReuse(const SurfaceAddressReuse&) = delete;
    SurfaceAddressReuse& operator=(const SurfaceAddressReuse&) = delete;
    static int Reused() { return _reused; }

private:
    static void FreeHolding(void* memory) {
        if (memory != nullptr && memory == _watched && _held == nullptr) {
            _held = memory;
            _watched = nullptr;
            return;
        }
        _free(memory);
    }
    static void* CallocReusing(size_t count, size_t size) {
        if (_held != nullptr && count * size == sizeof(SDL_Surface)) {
            void* memory = std::exchange(_held, nullptr);
            std::memset(memory, 0, sizeof(SDL_Surface));
            ++_reused;
            return memory;
        }
        return _calloc(count, size);
    }
    static inline SDL_malloc_func _malloc = nullptr;
    static inline SDL_calloc_func _calloc = nullptr;
    static inline SDL_realloc_func _realloc = nullptr;
    static inline SDL_free_func _free = nullptr;
    static inline void* _watched = nullptr;
    static inline void* _held = nullptr;
    static inline int _reused = 0;
};
} // namespace

// Full screen under a bare X server resizes the window's surface: the whole new size is drawn even
// when the new surface has the old one's address (a renderer kept for the old one draws into the old
// size only, the rest of the screen black).
TEST(WindowRender, AResizedWindowIsDrawnWholeWhenItsNewSurfaceHasTheOldAddress) {
    std::string error;
    auto window = SdlWindow::Create("resized surface", 800, 450, error);
    ASSERT_TRUE(window) << error;
    auto renderer = WindowRenderer::Create(window->Window(), error, false, true);
    ASSERT_TRUE(renderer) << error;
    if (!renderer->Context().CutsRoundedCopies()) GTEST_SKIP() << "this renderer does not draw on the window's surface";
    App app(Clock::Mode::Virtual);
    app.SetBackend(window.get());
    app.SetRenderer(renderer.get());
    Canvas* canvas = UiBuilder::CreateCanvas(app.GetScene(), "canvas");
    canvas->SetBackground(Color{0.05f, 0.35f, 0.18f, 1});
    UiBuilder::CreateImage(canvas->GetObject(), "panel", {600, 400}, Color{0.9f, 0.8f, 0.2f, 1});
    app.StepFrames(3);

    SDL_Rect display{};
    ASSERT_EQ(SDL_GetDisplayBounds(0, &display), 0);
    SurfaceAddressReuse reuse(SDL_GetWindowSurface(window->Window()));
    const int reusedBefore = SurfaceAddressReuse::Reused();
    window->SetFullscreen(true);
    // The X server's resize arrives as events: pumped with a bounded wait.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(3);
    Bitmap frame;
    while (std::chrono::steady_clock::now() < deadline) {
        renderer->CaptureNextFrame();
        app.StepFrames(1);
        frame = renderer->LastCapture();
        if (frame.Width == display.w && frame.Height == display.h && frame.At(display.w - 4, display.h - 4) != 0) break;
        SDL_WaitEventTimeout(nullptr, 20);
    }
    EXPECT_EQ(SurfaceAddressReuse::Reused(), reusedBefore + 1) << "the new surface took the old one's place";
    ASSERT_EQ(frame.Width, display.w);
    ASSERT_EQ(frame.Height, display.h);
    const std::uint32_t background = frame.At(4, 4);
    EXPECT_EQ(frame.At(display.w - 4, display.h - 4), background) << "the far corner is drawn";
    EXPECT_EQ(frame.At(display.w - 4, 4), background);
    EXPECT_EQ(frame.At(4, display.h - 4), background);
}
