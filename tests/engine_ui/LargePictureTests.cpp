#include <gtest/gtest.h>

#include "UiFixture.h"
#include "engine/ui/Image.h"

using namespace Engine;

// SDL's software rasteriser fails on large textured triangles; every size and turn must still cover
// the screen (upright pictures are blitted, turned ones go through split meshes).
TEST(LargePictures, CoverTheScreenUprightAndTurned) {
    for (Vec2 size : {Vec2{1920, 1080}, Vec2{1600, 1200}, Vec2{1080, 1920}, Vec2{2560, 1440}}) {
        App app(Clock::Mode::Virtual);
        HeadlessRenderer renderer(static_cast<int>(size.X), static_cast<int>(size.Y));
        app.SetRenderer(&renderer);
        Canvas* canvas = UiBuilder::CreateCanvas(app.GetScene(), "canvas");
        canvas->SetBackground(Color{0, 0, 0, 1});
        Image* felt = UiBuilder::CreateImage(canvas->GetObject(), "felt", {0, 0});
        felt->GetRectTransform()->Stretch();
        auto sprite = std::make_shared<Sprite>();
        sprite->Width = 100;
        sprite->Height = 100;
        sprite->Paint = [](int w, int h) {
            Bitmap b(w, h);
            for (auto& p : b.Pixels) p = Bitmap::Pack(0, 200, 0);
            return b;
        };
        felt->SetSprite(sprite);
        for (float turn : {0.0f, 1.0f}) {
            // Turned pictures are drawn larger so that they still cover the screen.
            felt->GetRectTransform()->SetLocalEulerAngles({0, 0, turn});
            felt->GetRectTransform()->SetLocalScale(turn == 0.0f ? 1.0f : 1.1f);
            app.StepFrames(1);
            const Bitmap frame = renderer.Capture();
            int black = 0;
            for (int y = 2; y < frame.Height - 2; y += 3)
                for (int x = 2; x < frame.Width - 2; x += 3) black += (frame.At(x, y) & 0xFFFFFF) == 0 ? 1 : 0;
            EXPECT_EQ(black, 0) << size.X << "x" << size.Y << " turned " << turn;
        }
    }
}
