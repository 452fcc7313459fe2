/*
 * Times the drawing of a card table without a window, along with pointer raycasts and text layout.
 * TableScene builds an app with a felt, cards and texts and steps it once; the full-frame and
 * raycast benchmarks then work on that still scene. Two others build meshes by hand and draw them
 * on a SoftwareTarget, with or without its target surface, to compare the two ways of drawing. The
 * last keeps one picture between frames and repaints it as cards move. Scenes, meshes and textures
 * are prepared before the timed loops.
 */
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <vector>
#include <string>

#include "engine/core/App.h"
#include "engine/input/InputSystem.h"
#include "engine/render/HeadlessRenderer.h"
#include "engine/render/PartialFrame.h"
#include "engine/render/ShapeBuilder.h"
#include "engine/render/SoftwareTarget.h"
#include "engine/text/TextLayout.h"
#include "engine/text/TextMarkup.h"
#include "engine/text/TextMetrics.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiBuilder.h"

using namespace Engine;

namespace {

// Returns a new sprite on every call, so callers that want cards to share one must keep the
// pointer. The picture is made by Paint at whatever pixel size it is asked for; Width and Height
// don't limit it.
SpritePtr CardSprite() {
    auto sprite = std::make_shared<Sprite>();
    sprite->Name = "bench-card";
    sprite->Width = 100;
    sprite->Height = 140;
    sprite->Paint = [](int w, int h) {
        Bitmap b(w, h);
        for (int y = 0; y < h; ++y) {
            // The blue channel runs from 209 to 240, so the picture is not one flat colour: at x =
            // 5, y = 7 it is 240 - 35 % 32 = 237.
            for (int x = 0; x < w; ++x) b.At(x, y) = Bitmap::Pack(250, 248, 240 - (x * y) % 32);
        }
        return b;
    };
    return sprite;
}

// A table-like frame: a felt (a picture, or a full-screen gradient), 52 cards of which `turned` are
// rotated or turned edge-wise, 20 texts.
struct TableScene {
    App TheApp{Clock::Mode::Virtual};
    HeadlessRenderer Renderer{1920, 1080};
    Canvas* Root = nullptr;

    explicit TableScene(int turned, bool gradientFelt = false) {
        Root = UiBuilder::CreateCanvas(TheApp.GetScene(), "canvas");
        Image* felt = UiBuilder::CreateImage(Root->GetObject(), "felt", {0, 0}, Color{0.1f, 0.45f, 0.25f, 1});
        // The felt is created with size zero and gets its extent from the stretch.
        felt->GetRectTransform()->Stretch();
        if (gradientFelt) {
            felt->SetGradient(Gradient{Color{0.2f, 0.55f, 0.3f, 1}, Color{0.05f, 0.25f, 0.12f, 1}, GradientDirection::Vertical});
        } else {
            felt->SetSprite(CardSprite());
        }
        const SpritePtr sprite = CardSprite();
        for (int i = 0; i < 52; ++i) {
            Image* card = UiBuilder::CreateImage(Root->GetObject(), "card", {150, 210});
            card->SetSprite(sprite);
            // Thirteen columns 140 apart and four rows 230 apart. Card 14 is in column 1, row 1,
            // at (-710, 120).
            card->GetRectTransform()->SetAnchoredPosition({-850.0f + (i % 13) * 140.0f, 350.0f - (i / 13) * 230.0f});
            // The turn about y cycles through 0, 25 and 50 degrees and the tilt about z through
            // -15 to 15 in steps of 5, so neighbours differ. Card 0 gets (0, 0, -15) and card 1
            // gets (0, 25, -10).
            if (i < turned) card->GetRectTransform()->SetLocalEulerAngles({0, static_cast<float>(i % 3) * 25.0f, (i % 7) * 5.0f - 15.0f});
        }
        for (int i = 0; i < 20; ++i) {
            UiBuilder::CreateText(Root->GetObject(), "text", "Deadwood " + std::to_string(i), 32, {300, 50})
                ->GetRectTransform()
                ->SetAnchoredPosition({-700.0f + (i % 5) * 350.0f, -480.0f + (i / 5) * 30.0f});
        }
        TheApp.SetRenderer(&Renderer);
        // Runs one frame with the renderer attached, so the work of a first frame falls before the
        // timed loop.
        TheApp.StepFrames(1);
    }
};

void BM_HeadlessFrame(benchmark::State& state) {
    TableScene scene(static_cast<int>(state.range(0)), state.range(1) != 0);
    for (auto _ : state) {
        // Calls the renderer directly instead of stepping the app, so updates of the scene are not
        // part of the time.
        scene.Renderer.Render(scene.TheApp.GetScene());
        benchmark::ClobberMemory();
    }
    state.SetLabel(std::to_string(state.range(0)) + " of 52 cards turned" + (state.range(1) ? ", gradient felt" : ""));
}
BENCHMARK(BM_HeadlessFrame)
    ->Args({0, 0})
    ->Args({12, 0})
    ->Args({52, 0})
    ->Args({0, 1})
    ->Unit(benchmark::kMillisecond);

// Only the turned cards' triangles (52 cards, turned about two axes, soft edges) on a 1920x1080
// software picture: drawn by SDL (0) or straight into the picture with SDL's arithmetic (1).
void BM_TurnedCardTriangles(benchmark::State& state) {
    SoftwareTarget target(1920, 1080);
    RenderContext& context = target.Context();
    // Without a target surface the context leaves the triangles to SDL; otherwise it keeps the one
    // SoftwareTarget gave it. This must come before any drawing so that a run uses one way
    // throughout.
    if (state.range(0) == 0) context.SetTargetSurface(nullptr);
    // Asked for at 150x210, the size of the rectangle from (-75, -105) to (75, 105) that each card
    // covers before it is turned.
    SDL_Texture* texture = context.SpriteTexture(CardSprite(), 150, 210);
    Mesh mesh;
    for (int i = 0; i < 52; ++i) {
        const float angle = static_cast<float>((i % 7) * 5 - 15) * 3.14159265f / 180.0f;
        // Imitates a turn about the vertical axis by narrowing the card: 0, 25 and 50 degrees
        // leave about 1, 0.91 and 0.64 of its width.
        const float squeeze = std::cos(static_cast<float>(i % 3) * 25.0f * 3.14159265f / 180.0f);
        // The squeeze multiplies just the first pair, so the width shrinks and the height doesn't.
        // With no angle the four factors are 1, 0, 0, -1, which flips y; the last two numbers are
        // the card's centre, from (110, 190) to (1790, 880).
        const Affine2D turned{std::cos(angle) * squeeze, -std::sin(angle) * squeeze, std::sin(angle), std::cos(angle) * -1.0f,
                              110.0f + static_cast<float>(i % 13) * 140.0f, 190.0f + static_cast<float>(i / 13) * 230.0f};
        ShapeStyle style;
        style.Textured = true;
        style.CornerRadius = 10;
        // All 52 cards go into one mesh, so the loop draws them with a single call.
        ShapeBuilder::AppendRect(mesh, turned, -75, -105, 75, 105, style);
    }
    for (auto _ : state) {
        context.Clear(Color{0.1f, 0.45f, 0.25f, 1});
        context.Draw(mesh, texture);
        // SDL may queue drawing commands; the flush makes it carry them out inside the measured
        // iteration.
        SDL_RenderFlush(context.Renderer());
        benchmark::ClobberMemory();
    }
    state.SetLabel(state.range(0) ? "drawn exactly here" : "drawn by SDL");
}
BENCHMARK(BM_TurnedCardTriangles)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// Untextured soft-edged panels (rounded, bordered, some with gradients and alpha: the popups' and
// profiles' backgrounds, shadows) and 40 tinted copies of a picture (a felt, faded cards) on a
// 1920x1080 software picture: drawn by SDL (0) or straight into the picture with SDL's arithmetic (1).
void BM_PanelsAndTintedCopies(benchmark::State& state) {
    SoftwareTarget target(1920, 1080);
    RenderContext& context = target.Context();
    if (state.range(0) == 0) context.SetTargetSurface(nullptr);
    Mesh panels;
    // Six columns 320 apart and four rows 270 apart. The panels are 280x220, so they don't overlap
    // one another.
    for (int i = 0; i < 24; ++i) {
        ShapeStyle style;
        // Every third panel is opaque and the others blend at 0.85, so both cases are in the mesh.
        style.Tint = Color{0.05f, 0.1f, 0.08f, i % 3 == 0 ? 1.0f : 0.85f};
        style.CornerRadius = 18;
        style.BorderWidth = i % 2 ? 3.0f : 0.0f;
        style.BorderColor = Color{0.9f, 0.75f, 0.3f, 1};
        // Picks panels 1, 5, 9 and so on, six in all. Their indices are odd, so these gradient
        // panels have a border too.
        if (i % 4 == 1) style.Fill = Gradient{Color{0.2f, 0.55f, 0.3f, 1}, Color{0.05f, 0.25f, 0.12f, 1}, GradientDirection::Vertical};
        const Affine2D placed{1, 0, 0, 1, 160.0f + static_cast<float>(i % 6) * 320.0f, 135.0f + static_cast<float>(i / 6) * 270.0f};
        ShapeBuilder::AppendRect(panels, placed, -140, -110, 140, 110, style);
    }
    SDL_Texture* picture = context.SpriteTexture(CardSprite(), 150, 210);
    for (auto _ : state) {
        context.Clear(Color{0.1f, 0.45f, 0.25f, 1});
        context.Draw(panels);
        for (int i = 0; i < 40; ++i) {
            // Ten columns and four rows of copies at the texture's own size, so nothing is scaled;
            // the last ends at (1860, 990), inside the picture. Odd copies are opaque and even
            // ones are drawn at 0.6.
            const SDL_FRect at{static_cast<float>((i % 10) * 190), static_cast<float>((i / 10) * 260), 150, 210};
            context.DrawTexture(picture, at, SDL_Rect{0, 0, 150, 210}, Color{1, 0.9f, 0.8f, i % 2 ? 1.0f : 0.6f});
        }
        SDL_RenderFlush(context.Renderer());
        benchmark::ClobberMemory();
    }
    state.SetLabel(state.range(0) ? "drawn exactly here" : "drawn by SDL");
}
BENCHMARK(BM_PanelsAndTintedCopies)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_Raycast(benchmark::State& state) {
    TableScene scene(12);
    int i = 0;
    for (auto _ : state) {
        // Steps of 37 and 53 wrapped at the screen size scatter the points over the table in the
        // same order on each run: i = 60 gives 2220 % 1920 = 300 and 3180 % 1080 = 1020.
        const Vec2 point{static_cast<float>((i * 37) % 1920), static_cast<float>((i * 53) % 1080)};
        benchmark::DoNotOptimize(InputSystem::Raycast(scene.TheApp.GetScene(), point));
        ++i;
    }
}
BENCHMARK(BM_Raycast)->Unit(benchmark::kMicrosecond);

void BM_TextLayout(benchmark::State& state) {
    // Parsed once before the loop, so the markup is not part of the time. The text mixes Latin,
    // Greek and Cyrillic letters, so characters of more than one byte are laid out as well.
    const auto spans = TextMarkup::Parse(
        "The <b>knocker</b> lays down melds; the defender may <color=#ffd54a>lay off</color> cards on them. "
        "Ελληνικά και русский текст помещаются в одну строку за другой.");
    const auto measure = TextMetrics::MeasureAt(28);
    for (auto _ : state) {
        benchmark::DoNotOptimize(TextLayout::Build(spans, measure, 33.0f, 400.0f));
    }
}
BENCHMARK(BM_TextLayout)->Unit(benchmark::kMicrosecond);

} // namespace

// The window's drawing without a GPU: SDL's software renderer on a 1280x720 picture that is kept
// between frames, with `moving` of the 52 cards moved every frame; only what changed is drawn again.
void BM_PartialFrameMovingCards(benchmark::State& state) {
    // The first cards in the list are the ones that move, so this must not exceed 52.
    const int moving = static_cast<int>(state.range(0));
    App app{Clock::Mode::Virtual};
    Canvas* root = UiBuilder::CreateCanvas(app.GetScene(), "canvas");
    Image* felt = UiBuilder::CreateImage(root->GetObject(), "felt", {0, 0}, Color{0.1f, 0.45f, 0.25f, 1});
    felt->GetRectTransform()->Stretch();
    felt->SetSprite(CardSprite());
    const SpritePtr sprite = CardSprite();
    std::vector<RectTransform*> cards;
    for (int i = 0; i < 52; ++i) {
        Image* card = UiBuilder::CreateImage(root->GetObject(), "card", {150, 210});
        card->SetSprite(sprite);
        card->SetCornerRadius(12);
        card->GetRectTransform()->SetAnchoredPosition({-850.0f + (i % 13) * 140.0f, 350.0f - (i / 13) * 230.0f});
        cards.push_back(card->GetRectTransform());
    }
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 1280, 720, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    {
        // The inner block destroys the painter and the context before the renderer they draw with
        // is destroyed below.
        RenderContext context(renderer);
        CanvasPainter painter;
        // This paint comes before the timing and passes true; it fills the fresh surface, on which
        // the loop's calls with false then build.
        PaintPartialFrame(painter, context, app.GetScene(), {1280, 720}, 1280, 720, true);
        context.ReleaseRecordedFrame();
        long long pixels = 0;
        int frame = 0;
        for (auto _ : state) {
            ++frame;
            // Moves the cards 3 right and 2 down per frame from their places in the grid, up to
            // (117, 78) at frame 39, then back to the start at frame 40. The position differs from
            // the previous frame's each time, so there is always a change to draw.
            for (int i = 0; i < moving; ++i)
                cards[static_cast<std::size_t>(i)]->SetAnchoredPosition(
                    {-850.0f + (i % 13) * 140.0f + 3.0f * (frame % 40), 350.0f - (i / 13) * 230.0f - 2.0f * (frame % 40)});
            // Sums the areas of the returned rectangles; pixels covered by two of them would count
            // twice.
            for (const SDL_Rect& r : PaintPartialFrame(painter, context, app.GetScene(), {1280, 720}, 1280, 720, false))
                pixels += static_cast<long long>(r.w) * r.h;
            // The flush comes before the recorded frame is released, so SDL has carried out its
            // queued commands by then.
            SDL_RenderFlush(renderer);
            context.ReleaseRecordedFrame();
        }
        // The average share of the picture redrawn per frame: 92,160 pixels a frame out of 921,600
        // would show as 0.1.
        state.counters["redrawn"] = benchmark::Counter(static_cast<double>(pixels) / (1280.0 * 720.0 * static_cast<double>(frame)));
    }
    // The renderer draws into the surface, so it goes first.
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(surface);
    state.SetLabel(std::to_string(moving) + " of 52 cards moving, 1280x720");
}
// With 0 moving cards the time is what a frame costs when nothing has changed.
BENCHMARK(BM_PartialFrameMovingCards)->Arg(0)->Arg(1)->Arg(4)->Arg(13)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
