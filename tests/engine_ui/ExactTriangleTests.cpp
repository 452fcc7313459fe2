#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <random>

#include "engine/render/ShapeBuilder.h"
#include "engine/render/RenderContext.h"

using namespace Engine;

namespace {

SpritePtr Painted(bool translucent) {
    auto sprite = std::make_shared<Sprite>();
    sprite->Name = translucent ? "glass" : "card";
    sprite->Width = 64;
    sprite->Height = 90;
    sprite->Paint = [translucent](int w, int h) {
        Bitmap b(w, h);
        for (int y = 0; y < h; ++y) {
            for (int x = 0; x < w; ++x) {
                const int a = translucent ? (x * 37 + y * 11) % 256 : 255;
                b.At(x, y) = Bitmap::Pack(static_cast<std::uint8_t>((x * 7) % 256), static_cast<std::uint8_t>((y * 5) % 256),
                                          static_cast<std::uint8_t>((x * y) % 256), static_cast<std::uint8_t>(a));
            }
        }
        return b;
    };
    return sprite;
}

SDL_Vertex RandomVertex(std::mt19937& rng, float width, float height) {
    std::uniform_real_distribution<float> x(-30.0f, width + 30.0f), y(-30.0f, height + 30.0f), uv(0.0f, 1.0f);
    std::uniform_int_distribution<int> byte(0, 255), pick(0, 3);
    const bool white = pick(rng) == 0;
    const auto channel = [&] { return static_cast<Uint8>(white ? 255 : byte(rng)); };
    return SDL_Vertex{{x(rng), y(rng)}, {channel(), channel(), channel(), static_cast<Uint8>(pick(rng) == 0 ? 255 : byte(rng))},
                      {uv(rng), uv(rng)}};
}

// One scene of textured shapes, drawn into `target`: turned cards with soft edges, random triangles with
// varying colours (some crossing the edges), screen-aligned rectangles between them, clips.
void DrawScene(RenderContext& ctx, unsigned seed) {
    std::mt19937 rng(seed);
    ctx.Clear(Color{0.2f, 0.5f, 0.3f, 0.6f});
    int width = 0, height = 0;
    ctx.OutputSize(width, height);
    const float w = static_cast<float>(width), h = static_cast<float>(height);
    const SpritePtr sprites[2] = {Painted(false), Painted(true)};
    for (int shape = 0; shape < 24; ++shape) {
        SDL_Texture* texture = ctx.SpriteTexture(sprites[shape % 2], 60 + shape, 80 + 2 * shape);
        ASSERT_NE(texture, nullptr);
        const bool clipped = shape % 5 == 4;
        if (clipped) ctx.PushClip(SDL_Rect{static_cast<int>(rng() % 100), static_cast<int>(rng() % 80), 150, 120});
        Mesh mesh;
        if (shape % 3 == 0) {
            // A card turned about two axes, with rounded corners and a soft edge.
            const float angle = 0.3f * static_cast<float>(shape), squeeze = 0.4f + 0.05f * static_cast<float>(shape % 7);
            const Affine2D turned{std::cos(angle) * squeeze, std::sin(angle), -std::sin(angle) * squeeze, std::cos(angle),
                                  static_cast<float>(rng() % static_cast<unsigned>(w)), static_cast<float>(rng() % static_cast<unsigned>(h))};
            ShapeStyle style;
            style.Tint = Color{1, 1, 1, shape % 2 ? 1.0f : 0.7f};
            style.Textured = true;
            style.CornerRadius = 8;
            ShapeBuilder::AppendRect(mesh, turned, -40, -55, 40, 55, style);
        } else {
            for (int t = 0; t < 4; ++t) {
                const int first = static_cast<int>(mesh.Vertices.size());
                if (t == 2) {
                    // Two triangles making an upright rectangle: SDL copies those.
                    const float x0 = static_cast<float>(rng() % 200), y0 = static_cast<float>(rng() % 150);
                    const SDL_Color c{255, 255, 255, static_cast<Uint8>(rng() % 256)};
                    mesh.Vertices.push_back({{x0, y0}, c, {0.0f, 0.0f}});
                    mesh.Vertices.push_back({{x0 + 50, y0}, c, {1.0f, 0.0f}});
                    mesh.Vertices.push_back({{x0 + 50, y0 + 40}, c, {1.0f, 1.0f}});
                    mesh.Vertices.push_back({{x0, y0 + 40}, c, {0.0f, 1.0f}});
                    mesh.Indices.insert(mesh.Indices.end(), {first, first + 1, first + 2, first, first + 2, first + 3});
                    continue;
                }
                for (int k = 0; k < 3; ++k) mesh.Vertices.push_back(RandomVertex(rng, w, h));
                mesh.Indices.insert(mesh.Indices.end(), {first, first + 1, first + 2});
            }
        }
        ctx.Draw(mesh, texture);
        if (clipped) ctx.PopClip();
    }
}

} // namespace

namespace {

// A picture of one pixel format with SDL's software renderer on it.
struct Picture {
    SDL_Surface* Surface;
    SDL_Renderer* Renderer;
    std::unique_ptr<RenderContext> Context;
    explicit Picture(Uint32 format)
        : Surface(SDL_CreateRGBSurfaceWithFormat(0, 320, 240, 32, format)), Renderer(SDL_CreateSoftwareRenderer(Surface)),
          Context(std::make_unique<RenderContext>(Renderer)) {}
    ~Picture() {
        Context.reset();
        SDL_DestroyRenderer(Renderer);
        SDL_FreeSurface(Surface);
    }
};

} // namespace

// Textured triangles drawn straight into the picture must give SDL's own pixels, every one of them,
// on the headless picture (ARGB) and on a window's (XRGB).
TEST(ExactTriangles, DrawTheSamePixelsAsSdl) {
    for (const Uint32 format : {SDL_PIXELFORMAT_ARGB8888, SDL_PIXELFORMAT_RGB888}) {
        for (unsigned seed = 1; seed <= 8; ++seed) {
            Picture fast(format), sdl(format);
            ASSERT_TRUE(fast.Renderer && sdl.Renderer);
            fast.Context->SetTargetSurface(fast.Surface);
            DrawScene(*fast.Context, seed);
            DrawScene(*sdl.Context, seed);
            const Bitmap a = fast.Context->ReadPixels();
            const Bitmap b = sdl.Context->ReadPixels();
            ASSERT_EQ(a.Pixels.size(), b.Pixels.size());
            int differing = 0, firstX = -1, firstY = -1;
            for (int y = 0; y < a.Height; ++y) {
                for (int x = 0; x < a.Width; ++x) {
                    if (a.At(x, y) == b.At(x, y)) continue;
                    if (differing++ == 0) {
                        firstX = x;
                        firstY = y;
                    }
                }
            }
            EXPECT_EQ(differing, 0) << "format " << SDL_GetPixelFormatName(format) << ", seed " << seed << ", first at "
                                    << firstX << "," << firstY << ": " << std::hex << (differing ? a.At(firstX, firstY) : 0)
                                    << " instead of " << (differing ? b.At(firstX, firstY) : 0);
        }
    }
}
