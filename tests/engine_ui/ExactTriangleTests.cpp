#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <random>
#include <sstream>
#include <string>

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

// Untextured shapes as the table has them: rounded panels with soft edges and borders, gradients, some
// wholly opaque (drawn without blending), random triangles of varying colour and alpha, upright
// one-colour rectangles (SDL fills those as rectangles).
void DrawFilledShapes(RenderContext& ctx, std::mt19937& rng, float w, float h, int shape) {
    Mesh mesh;
    const bool opaque = shape % 4 == 1;
    const auto alpha = [&] { return opaque ? 1.0f : static_cast<float>(rng() % 256) / 255.0f; };
    if (shape % 2 == 0) {
        const float angle = shape % 3 == 0 ? 0.0f : 0.2f * static_cast<float>(shape);
        const Affine2D placed{std::cos(angle), std::sin(angle), -std::sin(angle), std::cos(angle),
                              static_cast<float>(rng() % static_cast<unsigned>(w)), static_cast<float>(rng() % static_cast<unsigned>(h))};
        ShapeStyle style;
        style.Tint = Color{0.9f, 0.3f, 0.2f, alpha()};
        style.CornerRadius = static_cast<float>(4 + shape % 9);
        style.BorderWidth = shape % 3 == 1 ? 2.0f : 0.0f;
        style.BorderColor = Color{0.1f, 0.1f, 0.6f, alpha()};
        if (shape % 4 == 2) style.Fill = Gradient{Color{1, 1, 0, alpha()}, Color{0, 0.4f, 1, alpha()}};
        style.Feather = !opaque;
        ShapeBuilder::AppendRect(mesh, placed, -45, -30, 45, 30, style);
    } else {
        for (int t = 0; t < 4; ++t) {
            const int first = static_cast<int>(mesh.Vertices.size());
            if (t == 1) {
                const float x0 = static_cast<float>(rng() % 200), y0 = static_cast<float>(rng() % 150);
                const SDL_Color c{static_cast<Uint8>(rng() % 256), 90, 200, static_cast<Uint8>(opaque ? 255 : rng() % 256)};
                mesh.Vertices.push_back({{x0, y0}, c, {0, 0}});
                mesh.Vertices.push_back({{x0 + 60, y0}, c, {0, 0}});
                mesh.Vertices.push_back({{x0 + 60, y0 + 30}, c, {0, 0}});
                mesh.Vertices.push_back({{x0, y0 + 30}, c, {0, 0}});
                mesh.Indices.insert(mesh.Indices.end(), {first, first + 1, first + 2, first, first + 2, first + 3});
                continue;
            }
            for (int k = 0; k < 3; ++k) {
                SDL_Vertex v = RandomVertex(rng, w, h);
                if (opaque) v.color.a = 255;
                mesh.Vertices.push_back(v);
            }
            mesh.Indices.insert(mesh.Indices.end(), {first, first + 1, first + 2});
        }
    }
    ctx.Draw(mesh, nullptr);
}

// One scene of textured and filled shapes, drawn into `target`: turned cards with soft edges, random triangles with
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
        {
            // The whole texture at its own size, tinted (a felt, a card): SDL copies it unscaled.
            int tw = 0, th = 0;
            SDL_QueryTexture(texture, nullptr, nullptr, &tw, &th);
            const float x0 = static_cast<float>(static_cast<int>(rng() % 300) - 40), y0 = static_cast<float>(static_cast<int>(rng() % 200) - 40);
            const SDL_Color c{static_cast<Uint8>(rng() % 256), static_cast<Uint8>(shape % 2 ? 255 : rng() % 256), 255,
                              static_cast<Uint8>(shape % 3 ? 255 : rng() % 256)};
            Mesh copy;
            copy.Vertices = {{{x0, y0}, c, {0, 0}}, {{x0 + static_cast<float>(tw), y0}, c, {1, 0}},
                             {{x0 + static_cast<float>(tw), y0 + static_cast<float>(th)}, c, {1, 1}}, {{x0, y0 + static_cast<float>(th)}, c, {0, 1}}};
            copy.Indices = {0, 1, 2, 0, 2, 3};
            ctx.Draw(copy, texture);
        }
        DrawFilledShapes(ctx, rng, w, h, shape);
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

// The pixels that differ between two pictures, and where the first one is.
std::string Difference(const Bitmap& a, const Bitmap& b) {
    if (a.Pixels.size() != b.Pixels.size()) return "pictures of different sizes";
    int differing = 0;
    std::ostringstream first;
    for (int y = 0; y < a.Height; ++y) {
        for (int x = 0; x < a.Width; ++x) {
            if (a.At(x, y) == b.At(x, y)) continue;
            if (differing++ == 0) first << std::hex << a.At(x, y) << " instead of " << b.At(x, y) << std::dec << " at " << x << "," << y;
        }
    }
    return differing == 0 ? std::string() : std::to_string(differing) + " pixels differ, first " + first.str();
}

// The same scene drawn on two pictures of each format, one drawing straight into its picture and one
// through SDL alone, must come out the same to the last pixel: on the headless picture (ARGB) and on a
// window's (XRGB).
template <typename Scene>
void ExpectSamePixelsAsSdl(Scene&& scene) {
    for (const Uint32 format : {SDL_PIXELFORMAT_ARGB8888, SDL_PIXELFORMAT_RGB888}) {
        for (unsigned seed = 1; seed <= 8; ++seed) {
            Picture fast(format), sdl(format);
            ASSERT_TRUE(fast.Renderer && sdl.Renderer);
            fast.Context->SetTargetSurface(fast.Surface);
            scene(*fast.Context, seed);
            scene(*sdl.Context, seed);
            EXPECT_EQ(Difference(fast.Context->ReadPixels(), sdl.Context->ReadPixels()), "")
                << "format " << SDL_GetPixelFormatName(format) << ", seed " << seed;
        }
    }
}

// Copies of pictures and texts with a colour or alpha applied (as tinted felts, faded cards and
// coloured texts are drawn), some crossing the picture's edges or a clip, at fractional places; a
// few scaled or untinted ones, which SDL keeps drawing, between them.
void DrawTintedCopies(RenderContext& ctx, unsigned seed) {
    std::mt19937 rng(seed);
    ctx.Clear(Color{0.3f, 0.4f, 0.2f, 0.7f});
    const SpritePtr sprites[2] = {Painted(false), Painted(true)};
    const auto unit = [&] { return static_cast<float>(rng() % 256) / 255.0f; };
    for (int copy = 0; copy < 40; ++copy) {
        SDL_Texture* texture = nullptr;
        int tw = 0, th = 0;
        if (copy % 4 == 3) {
            const auto text = ctx.RunTexture("Gin " + std::to_string(copy) + " Ωμέγα", 14 + copy % 9, copy % 2 == 0);
            texture = text.Texture;
            tw = text.Width;
            th = text.Height;
        } else {
            tw = 40 + copy;
            th = 50 + copy % 13;
            texture = ctx.SpriteTexture(sprites[copy % 2], tw, th);
        }
        if (!texture) continue;
        SDL_QueryTexture(texture, nullptr, nullptr, &tw, &th);
        const bool clipped = copy % 6 == 5;
        if (clipped) ctx.PushClip(SDL_Rect{static_cast<int>(rng() % 150), static_cast<int>(rng() % 100), 120, 90});
        const SDL_Rect source{static_cast<int>(rng() % 8) - 3, static_cast<int>(rng() % 8) - 3, tw - static_cast<int>(rng() % 10), th};
        const bool scaled = copy % 9 == 8;
        const SDL_FRect destination{static_cast<float>(static_cast<int>(rng() % 380) - 50) + 0.5f * static_cast<float>(copy % 2),
                                    static_cast<float>(static_cast<int>(rng() % 300) - 50), static_cast<float>(source.w) * (scaled ? 1.5f : 1.0f),
                                    static_cast<float>(source.h)};
        const Color tint = copy % 7 == 0 ? Color::White() : Color{unit(), unit(), unit(), copy % 3 == 0 ? 1.0f : unit()};
        ctx.DrawTexture(texture, destination, source, tint);
        if (clipped) ctx.PopClip();
    }
}

} // namespace

// Textured and filled triangles drawn straight into the picture give SDL's own pixels.
TEST(ExactTriangles, DrawTheSamePixelsAsSdl) { ExpectSamePixelsAsSdl(DrawScene); }

// So do tinted upright copies.
TEST(ExactCopy, DrawsTheSamePixelsAsSdl) { ExpectSamePixelsAsSdl(DrawTintedCopies); }
