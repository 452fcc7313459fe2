/*
 * Runs tweens, scrolling and text fitting on the App's virtual clock and compares the state at
 * chosen moments. Time passes only when a test asks for it, through RunFor for seconds or
 * StepFrames for frames, so the waits cost no real time and the results repeat. Changes therefore
 * show after the next step, not right after the call that made them.
 */
#include <gtest/gtest.h>

#include "UiFixture.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/AlphaGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"

using namespace Engine;

using UiAnimationTest = UiFixture;

// The UI helpers animate exactly on the virtual clock and stop with their object.
TEST_F(UiAnimationTest, HelpersReachTheirTargetsOnTimeAndDieWithTheirObject) {
    // Four tweens run side by side on one object. Linear easing makes the halfway values plain:
    // after 0.25 of 0.5 seconds the move is at 150 of 300 and the fade at 0.5, while the shorter
    // turn is already done.
    Image* card = UiBuilder::CreateImage(Root(), "card", {100, 140});
    AlphaGroup* group = card->GetObject()->AddComponent<AlphaGroup>();
    RectTransform* rt = card->GetRectTransform();
    Tween move = rt->DoMove({300, -200}, 0.5).SetEase(Ease::Linear);
    Tween turn = rt->DoLocalRotate({0, -90, 0}, 0.25).SetEase(Ease::Linear);
    Tween fade = group->DoFade(0.0f, 0.5).SetEase(Ease::Linear);
    Tween tint = card->DoColor(Color{1, 0, 0, 1}, 0.5).SetEase(Ease::Linear);
    App.RunFor(0.25);
    EXPECT_NEAR(rt->Position().X, 150.0f, 1.0f);
    EXPECT_NEAR(rt->LocalEulerAngles().Y, -90.0f, 1e-3);
    EXPECT_TRUE(turn.IsComplete());
    EXPECT_NEAR(group->Alpha(), 0.5f, 0.02f);
    App.RunFor(0.25);
    EXPECT_NEAR(rt->Position().X, 300.0f, 1e-3);
    EXPECT_NEAR(rt->Position().Y, -200.0f, 1e-3);
    EXPECT_FLOAT_EQ(group->Alpha(), 0.0f);
    EXPECT_EQ(card->GetColor(), (Color{1, 0, 0, 1}));
    EXPECT_TRUE(move.IsComplete() && fade.IsComplete() && tint.IsComplete());

    // Only 0.1 of its 1.0 second passes before the card is destroyed, so the tween can't have
    // ended by running out.
    Tween scale = rt->DoScale(2.0f, 1.0);
    App.RunFor(0.1);
    card->GetObject()->Destroy();
    App.StepFrames(2);
    EXPECT_FALSE(scale.IsActive());
}

TEST_F(UiAnimationTest, ScrollViewFlingsWithInertiaAndSpringsBack) {
    App.SetRenderer(nullptr);  // seconds of frames: no need to draw them
    Image* viewport = UiBuilder::CreateImage(Root(), "viewport", {400, 400});
    ScrollView* scroll = viewport->GetObject()->AddComponent<ScrollView>();
    RectTransform* content = UiBuilder::CreateRect(viewport->GetObject(), "content", {400, 2000});
    // Anchored to the viewport's top edge with the pivot at its own top, the content is flush at Y
    // 0, and a larger Y scrolls further down. The size delta is written after the anchors: its 0
    // now means the full viewport width, and 2000 stays the height.
    content->SetAnchors({0, 1}, {1, 1});
    content->SetPivot({0.5f, 1});
    content->SetSizeDelta({0, 2000});
    content->SetAnchoredPosition({0, 0});
    scroll->SetContent(content);
    App.StepFrames(1);

    // A quick upward drag: the content keeps moving after release, then slows down and stops.
    Drag(Screen({0, -150}), Screen({0, 150}), 3);
    const float released = content->AnchoredPosition().Y;
    App.StepFrames(10);
    const float coasted = content->AnchoredPosition().Y;
    // No pointer moves in these ten frames, so the further 50 units can come from inertia alone.
    EXPECT_GT(coasted, released + 50.0f);
    App.RunFor(5.0);
    // Compared exactly: the speed must end at zero, not just fade towards it.
    EXPECT_EQ(scroll->Velocity(), (Vec2{0, 0}));

    // Pulled past the top, elastic content springs back to it.
    content->SetAnchoredPosition({0, -150});
    scroll->StopMovement();
    App.RunFor(1.0);
    EXPECT_NEAR(content->AnchoredPosition().Y, 0.0f, 0.5f);
}

TEST_F(UiAnimationTest, BestFitShrinksTextToItsRectangle) {
    Text* text = UiBuilder::CreateText(Root(), "text", "A fairly long line that cannot fit", 60, {300, 70});
    // Without wrapping the 34 characters have to share one line of 300, less than 9 units each, so
    // a size of 60 can't fit.
    text->SetWrap(false);
    App.StepFrames(1);
    // Before best fit is on, the text is drawn at full size even though it overflows.
    EXPECT_FLOAT_EQ(text->LastDrawnFontSize(), 60.0f);
    text->SetBestFit(true, 8);
    App.StepFrames(1);
    EXPECT_LT(text->LastDrawnFontSize(), 30.0f);
    EXPECT_GE(text->LastDrawnFontSize(), 8.0f);
    // It only shrinks: a short text keeps its size.
    text->SetText("Gin");
    // The size is the one used in the last drawing, so a frame has to pass before it reflects the
    // new text.
    App.StepFrames(1);
    EXPECT_FLOAT_EQ(text->LastDrawnFontSize(), 60.0f);
}
