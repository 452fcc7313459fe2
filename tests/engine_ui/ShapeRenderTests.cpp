#include <gtest/gtest.h>

#include "engine/render/ShapeBuilder.h"
#include "engine/render/SoftwareTarget.h"

using namespace Engine;

namespace {

// Local space y up, 1 unit = 1 pixel, origin at the top-left of a h-pixel-high target.
Affine2D FlipY(float height) { return Affine2D{1, 0, 0, -1, 0, height}; }

struct Rgba {
    int R, G, B, A;
};

Rgba PixelAt(const Bitmap& b, int x, int y) {
    const std::uint32_t p = b.At(x, y);
    return {int(p & 0xFF), int((p >> 8) & 0xFF), int((p >> 16) & 0xFF), int(p >> 24)};
}

} // namespace

TEST(ShapeRender, GradientRoundedBorderedRectangle) {
    SoftwareTarget target(200, 100);
    ASSERT_TRUE(target.IsValid());
    RenderContext& ctx = target.Context();
    ctx.Clear(Color::Black());
    Mesh mesh;
    ShapeStyle style;
    style.Fill = Gradient{Color{1, 0, 0, 1}, Color{0, 0, 1, 1}, GradientDirection::Vertical};
    style.CornerRadius = 20;
    style.BorderWidth = 4;
    style.BorderColor = Color{0, 1, 0, 1};
    ASSERT_TRUE(ShapeBuilder::AppendRect(mesh, FlipY(100), 10, 10, 190, 90, style));
    ctx.Draw(mesh);
    const Bitmap frame = ctx.ReadPixels();

    const Rgba top = PixelAt(frame, 100, 16);     // just inside the border, near the top
    const Rgba bottom = PixelAt(frame, 100, 83);
    EXPECT_GT(top.R, 180);
    EXPECT_LT(top.B, 60);
    EXPECT_GT(bottom.B, 180);
    EXPECT_LT(bottom.R, 60);
    const Rgba border = PixelAt(frame, 100, 11);
    EXPECT_GT(border.G, 200);
    EXPECT_LT(border.R, 40);
    // The rounded corner leaves the very corner of the rectangle empty.
    const Rgba corner = PixelAt(frame, 11, 11);
    EXPECT_LT(corner.G + corner.R + corner.B, 40);
    // Outside stays black.
    const Rgba outside = PixelAt(frame, 5, 50);
    EXPECT_EQ(outside.R + outside.G + outside.B, 0);
}

TEST(ShapeRender, EdgeOnRectangleDrawsNothingAndSqueezedOneIsNarrow) {
    Mesh mesh;
    ShapeStyle style;
    // A turn of 90 degrees about the vertical axis leaves no width at all.
    Affine2D edgeOn{0.0f, 0, 0, -1, 100, 100};
    EXPECT_FALSE(ShapeBuilder::AppendRect(mesh, edgeOn, -50, -50, 50, 50, style));
    EXPECT_TRUE(mesh.Empty());

    SoftwareTarget target(200, 200);
    target.Context().Clear(Color::Black());
    Affine2D half{0.5f, 0, 0, -1, 100, 100};  // cos 60 degrees
    ASSERT_TRUE(ShapeBuilder::AppendRect(mesh, half, -50, -50, 50, 50, style));
    target.Context().Draw(mesh);
    const Bitmap frame = target.Context().ReadPixels();
    EXPECT_GT(PixelAt(frame, 100, 100).R, 250);
    EXPECT_GT(PixelAt(frame, 123, 100).R, 250);
    EXPECT_EQ(PixelAt(frame, 128, 100).R, 0);
    EXPECT_GT(PixelAt(frame, 100, 148).R, 250);
}

TEST(ShapeRender, SpriteTexturesAreCachedPerSizeBucket) {
    SoftwareTarget target(64, 64);
    int paints = 0;
    auto sprite = std::make_shared<Sprite>();
    sprite->Name = "dot";
    sprite->Width = 10;
    sprite->Height = 10;
    sprite->Paint = [&paints](int w, int h) {
        ++paints;
        Bitmap b(w, h);
        for (auto& p : b.Pixels) p = Bitmap::Pack(0, 255, 0);
        return b;
    };
    SpritePtr ptr = sprite;
    int w = 0;
    int h = 0;
    // The first size is painted exactly: a picture at rest looks the same from its first frame.
    SDL_QueryTexture(target.Context().SpriteTexture(ptr, 100, 140), nullptr, nullptr, &w, &h);
    EXPECT_EQ(w, 100);
    EXPECT_EQ(h, 140);
    EXPECT_EQ(paints, 1);
    // Sizes changing every frame share a bucket.
    EXPECT_NE(target.Context().SpriteTexture(ptr, 101, 141), nullptr);
    EXPECT_NE(target.Context().SpriteTexture(ptr, 102, 142), nullptr);
    EXPECT_EQ(paints, 2);
    EXPECT_NE(target.Context().SpriteTexture(ptr, 200, 280), nullptr);
    EXPECT_EQ(paints, 3);
    // The same size again and again: painted once more, exactly, then kept.
    for (int i = 0; i < 5; ++i) target.Context().SpriteTexture(ptr, 200, 280);
    EXPECT_EQ(paints, 4);
    SDL_QueryTexture(target.Context().SpriteTexture(ptr, 200, 280), nullptr, nullptr, &w, &h);
    EXPECT_EQ(w, 200);
    EXPECT_EQ(h, 280);
    // A sprite that paints nothing gives no texture (the caller draws a plain rectangle).
    auto empty = std::make_shared<Sprite>();
    empty->Paint = [](int, int) { return Bitmap(); };
    EXPECT_EQ(target.Context().SpriteTexture(empty, 10, 10), nullptr);
}
