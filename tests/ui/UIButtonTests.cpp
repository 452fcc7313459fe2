/*
 * Checks which taps on a UIButton become OnClick calls. The fixture builds one canvas, image and
 * button on a virtual clock and counts the clicks. Tap sends a press and a release to the same
 * screen point and then steps one frame of 0.01 s, so every tap moves the clock too, and the
 * delays in the tests are chosen with that frame in mind.
 */
#include <gtest/gtest.h>

#include "engine/core/App.h"
#include "engine/input/InputSystem.h"
#include "engine/render/HeadlessRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiBuilder.h"
#include "ui/UIButton.h"

namespace CorvaneLab {
namespace {

using namespace Engine;

class UIButtonTest : public ::testing::Test {
protected:
    App TheApp{Clock::Mode::Virtual, 0.01};
    InputSystem Input;
    Canvas* Root = nullptr;
    UIButton* Button = nullptr;
    Image* Graphic = nullptr;
    int Clicks = 0;

    void SetUp() override {
        TheApp.SetInputSink(&Input);
        Root = UiBuilder::CreateCanvas(TheApp.GetScene(), "canvas");
        Graphic = UiBuilder::CreateImage(Root->GetObject(), "button", {200, 100});
        Button = Graphic->GetObject()->AddComponent<UIButton>();
        Button->OnClick.Subscribe([this] { ++Clicks; });
        TheApp.StepFrames(1);
    }
    // The query is static and outlives the fixture, while the one set below holds a reference to a
    // test's local variable. Clearing it keeps later tests from calling it.
    void TearDown() override { UIButton::SetScreenTransitionQuery(nullptr); }

    void Tap() {
        const Vec2 at = Root->WorldToScreen({0, 0});
        TheApp.InjectPointer(PointerEvent{PointerEventType::Down, 0, at, {}, false});
        TheApp.InjectPointer(PointerEvent{PointerEventType::Up, 0, at, {}, false});
        TheApp.StepFrames(1);
    }
};

TEST_F(UIButtonTest, SpamProtectionIgnoresTapsTooSoonAfterTheLastAcceptedOne) {
    Button->SpamClickingProtection = true;
    Tap();  // accepted at t0
    EXPECT_EQ(Clicks, 1);
    TheApp.RunFor(0.19);
    Tap();  // 0.2 s after the first: ignored
    EXPECT_EQ(Clicks, 1);
    // 0.2 + 0.14 + the tap's own 0.01 frame gives 0.35 s since the accepted tap but only 0.15 s
    // since the ignored one.
    TheApp.RunFor(0.14);
    Tap();  // 0.35 s after the first: accepted, the ignored tap did not reset the clock
    EXPECT_EQ(Clicks, 2);

    // Without protection every tap counts.
    Button->SpamClickingProtection = false;
    Tap();
    Tap();
    EXPECT_EQ(Clicks, 4);
}

TEST_F(UIButtonTest, InvokeDelayAndScreenTransitionsAndDisabledAlpha) {
    Button->InvokeDelay = 0.5f;
    Tap();
    EXPECT_EQ(Clicks, 0);
    TheApp.RunFor(0.45);
    EXPECT_EQ(Clicks, 0);
    TheApp.RunFor(0.1);
    EXPECT_EQ(Clicks, 1);

    Button->InvokeDelay = 0.0f;
    bool busy = true;
    UIButton::SetScreenTransitionQuery([&busy] { return busy; });
    Tap();
    EXPECT_EQ(Clicks, 1);
    busy = false;
    Tap();
    EXPECT_EQ(Clicks, 2);

    Button->SetInteractable(false);
    // The tint is read only after a frame has run.
    TheApp.StepFrames(1);
    EXPECT_FLOAT_EQ(Graphic->GetColor().A, 0.5f);
    Tap();
    EXPECT_EQ(Clicks, 2);
    Button->SetInteractable(true);
    TheApp.StepFrames(1);
    EXPECT_FLOAT_EQ(Graphic->GetColor().A, 1.0f);
}

} // namespace
} // namespace CorvaneLab
