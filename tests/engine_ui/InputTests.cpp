#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UiFixture.h"
#include "engine/input/EventHandlers.h"
#include "engine/ui/AlphaGroup.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Mask.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"

using namespace Engine;

namespace {

// Records everything a draggable element and a drop area are told.
struct DragProbe : Component, IBeginDragHandler, IDragHandler, IEndDragHandler, IPointerClickHandler {
    std::vector<Vec2> Positions;
    Vec2 BeginAt;
    Object* EndOver = nullptr;
    int Begins = 0, Ends = 0, Clicks = 0;
    void OnBeginDrag(PointerEventData& d) override {
        ++Begins;
        BeginAt = d.WorldPosition;
    }
    void OnDrag(PointerEventData& d) override {
        Positions.push_back(d.WorldPosition);
        if (auto* rt = GetComponent<RectTransform>()) rt->SetPosition(d.WorldPosition);
    }
    void OnEndDrag(PointerEventData& d) override {
        ++Ends;
        EndOver = d.PointerCurrentRaycast;
    }
    void OnPointerClick(PointerEventData&) override { ++Clicks; }
};

struct DropArea : Component, IDropHandler {
    std::vector<Object*> Dropped;
    void OnDrop(PointerEventData& d) override { Dropped.push_back(d.PointerDrag); }
};

} // namespace

using InputTest = UiFixture;

TEST_F(InputTest, TheTopmostInteractableElementGetsTheTap) {
    Button* below = UiBuilder::CreateButton(Root(), "below", "", {400, 400}, Color{0, 0, 1, 1});
    Button* above = UiBuilder::CreateButton(Root(), "above", "Top", {200, 200}, Color{1, 0, 0, 1});
    int belowClicks = 0;
    int aboveClicks = 0;
    below->OnClick.Subscribe([&] { ++belowClicks; });
    above->OnClick.Subscribe([&] { ++aboveClicks; });
    App.StepFrames(1);

    struct Step {
        const char* What;
        std::function<void()> Change;
        Vec2 Where;
        int Above, Below;
    };
    AlphaGroup* group = above->GetObject()->AddComponent<AlphaGroup>();
    const Step steps[] = {
        // Over both: the one drawn last (the label forwards to its button).
        {"overlap", [] {}, {0, 0}, 1, 0},
        {"only below", [] {}, {150, 150}, 1, 1},
        // A group that does not block rays lets the tap through to what is below.
        {"pass-through", [&] { group->SetBlocksRaycasts(false); }, {0, 0}, 1, 2},
        // A non-interactable group still takes the ray but does not react: nobody gets it.
        {"inert", [&] { group->SetBlocksRaycasts(true); group->SetInteractable(false); }, {0, 0}, 1, 2},
        {"button off", [&] { group->SetInteractable(true); above->SetInteractable(false); }, {0, 0}, 1, 2},
        {"inactive", [&] { above->SetInteractable(true); above->GetObject()->SetActive(false); }, {0, 0}, 1, 3},
    };
    for (const Step& step : steps) {
        step.Change();
        App.StepFrames(1);
        Tap(Screen(step.Where));
        EXPECT_EQ(aboveClicks, step.Above) << step.What;
        EXPECT_EQ(belowClicks, step.Below) << step.What;
    }
    // A press that moves off the element before release is no tap.
    above->GetObject()->SetActive(true);
    App.StepFrames(1);
    Pointer(PointerEventType::Down, Screen({0, 0}));
    Pointer(PointerEventType::Up, Screen({700, 0}));
    App.StepFrames(1);
    EXPECT_EQ(aboveClicks, 1);
}

TEST_F(InputTest, ADragCarriesItsPointerPositionsAndEndsOnTheDropArea) {
    Image* areaImage = UiBuilder::CreateImage(Root(), "drop", {300, 300}, Color{0, 1, 0, 1});
    areaImage->GetRectTransform()->SetAnchoredPosition({500, 0});
    DropArea* area = areaImage->GetObject()->AddComponent<DropArea>();
    Image* cardImage = UiBuilder::CreateImage(Root(), "card", {100, 140}, Color::White());
    DragProbe* card = cardImage->GetObject()->AddComponent<DragProbe>();
    App.StepFrames(1);

    Drag(Screen({0, 0}), Screen({500, 40}), 4);
    EXPECT_EQ(card->Begins, 1);
    EXPECT_EQ(card->Ends, 1);
    EXPECT_EQ(card->Clicks, 0);
    EXPECT_NEAR(card->BeginAt.X, 0.0f, 1e-3);
    ASSERT_EQ(card->Positions.size(), 4u);
    for (size_t i = 0; i < card->Positions.size(); ++i) {
        const float t = static_cast<float>(i + 1) / 4.0f;
        EXPECT_NEAR(card->Positions[i].X, 500.0f * t, 0.01f);
        EXPECT_NEAR(card->Positions[i].Y, 40.0f * t, 0.01f);
    }
    // The element under the end point is the drop area (the dragged card itself is skipped).
    EXPECT_EQ(card->EndOver, areaImage->GetObject());
    ASSERT_EQ(area->Dropped.size(), 1u);
    EXPECT_EQ(area->Dropped[0], cardImage->GetObject());
    EXPECT_NEAR(cardImage->GetRectTransform()->Position().X, 500.0f, 0.01f);

    // A small wobble stays a tap.
    Drag(Screen({500, 40}), Screen({504, 43}), 2);
    EXPECT_EQ(card->Clicks, 1);
    EXPECT_EQ(card->Begins, 1);
    // Dropping outside every drop area reports what is there (nothing) and no drop.
    Drag(Screen({500, 40}), Screen({-700, -400}), 3);
    EXPECT_EQ(card->EndOver, nullptr);
    EXPECT_EQ(area->Dropped.size(), 1u);
}

TEST_F(InputTest, MasksClipRaysAndLinksInTextsAreTappable) {
    Image* window = UiBuilder::CreateImage(Root(), "window", {200, 200}, Color{0.2f, 0.2f, 0.2f, 1});
    window->GetObject()->AddComponent<Mask>();
    Button* inside = UiBuilder::CreateButton(window->GetObject(), "big", "", {600, 100});
    int clicks = 0;
    inside->OnClick.Subscribe([&] { ++clicks; });
    Text* text = UiBuilder::CreateText(Root(), "terms", "Read <link=terms>the terms</link> now", 40, {800, 60});
    text->GetRectTransform()->SetAnchoredPosition({0, 300});
    text->SetWrap(false);
    std::vector<std::string> links;
    text->LinkClicked.Subscribe([&](const std::string& id) { links.push_back(id); });
    App.StepFrames(1);

    Tap(Screen({250, 0}));  // on the button but outside the mask
    EXPECT_EQ(clicks, 0);
    Tap(Screen({50, 0}));
    EXPECT_EQ(clicks, 1);

    // Middle of the text is inside "the terms"; the far left ("Read") is not a link.
    Tap(Screen({0, 300}));
    Tap(Screen({-text->PreferredWidth() / 2 + 5, 300}));
    EXPECT_EQ(links, (std::vector<std::string>{"terms"}));
}

TEST_F(InputTest, ScrollViewDragsClampsAndZoomsWithinLimits) {
    Image* viewport = UiBuilder::CreateImage(Root(), "viewport", {400, 400}, Color{0.1f, 0.1f, 0.1f, 1});
    viewport->GetObject()->AddComponent<Mask>();
    ScrollView* scroll = viewport->GetObject()->AddComponent<ScrollView>();
    RectTransform* content = UiBuilder::CreateRect(viewport->GetObject(), "content", {400, 1200});
    content->SetAnchors({0, 1}, {1, 1});
    content->SetPivot({0.5f, 1});
    content->SetSizeDelta({0, 1200});
    content->SetAnchoredPosition({0, 0});
    scroll->SetContent(content);
    scroll->Movement = MovementType::Clamped;
    scroll->Inertia = false;
    scroll->Zoomable = true;
    scroll->MinZoom = 1;
    scroll->MaxZoom = 2;
    App.StepFrames(1);

    EXPECT_NEAR(scroll->NormalizedPosition().Y, 1.0f, 1e-4);
    Drag(Screen({0, -100}), Screen({0, 200}), 3);  // drag up by 300: content moves up
    EXPECT_NEAR(content->AnchoredPosition().Y, 300.0f, 0.01f);
    Drag(Screen({0, -150}), Screen({0, 150}), 3);
    Drag(Screen({0, -150}), Screen({0, 150}), 3);  // past the end: clamped at 1200 - 400
    EXPECT_NEAR(content->AnchoredPosition().Y, 800.0f, 0.01f);
    EXPECT_NEAR(scroll->NormalizedPosition().Y, 0.0f, 1e-4);

    // Ctrl+wheel zooms about the pointer, never beyond the limits.
    PointerEvent wheel;
    wheel.Type = PointerEventType::Wheel;
    wheel.Position = Screen({0, 0});
    wheel.Ctrl = true;
    wheel.WheelDelta = {0, 3};
    App.InjectPointer(wheel);
    App.StepFrames(1);
    EXPECT_NEAR(scroll->Zoom(), std::pow(1.1f, 3.0f), 1e-4);
    wheel.WheelDelta = {0, 40};
    App.InjectPointer(wheel);
    App.StepFrames(1);
    EXPECT_FLOAT_EQ(scroll->Zoom(), 2.0f);
    EXPECT_FLOAT_EQ(content->LocalScale().X, 2.0f);
    wheel.WheelDelta = {0, -80};
    App.InjectPointer(wheel);
    App.StepFrames(1);
    EXPECT_FLOAT_EQ(scroll->Zoom(), 1.0f);

    // Two fingers spreading apart zoom in as well.
    Pointer(PointerEventType::Down, Screen({-50, 0}), 1);
    Pointer(PointerEventType::Down, Screen({50, 0}), 2);
    Pointer(PointerEventType::Move, Screen({-60, 0}), 1);
    Pointer(PointerEventType::Move, Screen({-75, 0}), 1);
    Pointer(PointerEventType::Move, Screen({75, 0}), 2);
    App.StepFrames(1);
    // The pinch starts at the first move (110 apart) and ends 150 apart.
    EXPECT_NEAR(scroll->Zoom(), 150.0f / 110.0f, 1e-3);
    Pointer(PointerEventType::Up, Screen({-75, 0}), 1);
    Pointer(PointerEventType::Up, Screen({75, 0}), 2);
    App.StepFrames(1);
    EXPECT_EQ(Input.PointerCount(), 0);
}

TEST_F(InputTest, ScrollViewStepsByLinePageAndToEitherEndFromTheKeyboard) {
    Image* viewport = UiBuilder::CreateImage(Root(), "viewport", {400, 400}, Color{0.1f, 0.1f, 0.1f, 1});
    ScrollView* scroll = viewport->GetObject()->AddComponent<ScrollView>();
    RectTransform* content = UiBuilder::CreateRect(viewport->GetObject(), "content", {400, 1000});
    content->SetAnchors({0, 1}, {1, 1});
    content->SetPivot({0.5f, 1});
    content->SetSizeDelta({0, 1000});
    content->SetAnchoredPosition({0, 0});
    scroll->SetContent(content);
    scroll->ScrollSensitivity = 50;
    App.StepFrames(1);

    // The offset from the top after each step: a line is 50, a page 400 - 50, the end 1000 - 400.
    struct Case {
        ScrollStep Step;
        bool Moves;
        float Offset;
    };
    const Case cases[] = {
        {ScrollStep::LineBack, false, 0},   {ScrollStep::LineForward, true, 50}, {ScrollStep::PageForward, true, 400},
        {ScrollStep::PageForward, true, 600}, {ScrollStep::LineForward, false, 600}, {ScrollStep::PageBack, true, 250},
        {ScrollStep::Start, true, 0},       {ScrollStep::End, true, 600},        {ScrollStep::End, false, 600},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(scroll->Scroll(c.Step), c.Moves) << static_cast<int>(c.Step) << " to " << c.Offset;
        EXPECT_NEAR(content->AnchoredPosition().Y, c.Offset, 0.01f);
    }
    // The list hears of it as of a drag.
    App.StepFrames(1);
    float seen = -1;
    scroll->OnValueChanged.Subscribe([&](Vec2 position) { seen = position.Y; });
    scroll->Scroll(ScrollStep::Start);
    App.StepFrames(1);
    EXPECT_NEAR(seen, 1.0f, 1e-4);

    // Content that fits does not move at all.
    content->SetSizeDelta({0, 300});
    App.StepFrames(1);
    for (ScrollStep step : {ScrollStep::LineForward, ScrollStep::End, ScrollStep::PageBack}) EXPECT_FALSE(scroll->Scroll(step));
    EXPECT_NEAR(content->AnchoredPosition().Y, 0.0f, 0.01f);
}

TEST_F(InputTest, BackKeyIsSeenDuringItsFrameOnly) {
    struct BackProbe : Component, IBackKeyHandler {
        int Count = 0;
        bool SeenInUpdate = false;
        void OnBackKey() override { ++Count; }
        void Update(float) override { SeenInUpdate = SeenInUpdate || InputSystem::Current()->WasBackPressedThisFrame(); }
    };
    auto* probe = Root()->AddComponent<BackProbe>();
    int events = 0;
    Input.BackPressed.Subscribe([&] { ++events; });
    App.StepFrames(1);
    App.InjectKey(KeyEvent{KeyCode::Back, true, 0});
    App.InjectKey(KeyEvent{KeyCode::Back, false, 0});
    App.StepFrames(1);
    EXPECT_TRUE(probe->SeenInUpdate);
    EXPECT_EQ(probe->Count, 1);
    EXPECT_EQ(events, 1);
    App.StepFrames(1);
    EXPECT_FALSE(Input.WasBackPressedThisFrame());

    // A held Escape's repeats reach the key handlers but are not further back presses.
    std::vector<KeyEvent> keys;
    Input.KeyPressed.Subscribe([&](const KeyEvent& key) { keys.push_back(key); });
    KeyEvent held{KeyCode::Back, true, 0};
    held.Repeat = true;
    App.InjectKey(held);
    App.StepFrames(1);
    EXPECT_EQ(probe->Count, 1);
    EXPECT_EQ(events, 1);
    ASSERT_EQ(keys.size(), 1u);
    EXPECT_TRUE(keys[0].Repeat);
}

TEST(HighDpiInput, TapsInWindowPointsHitWhatIsDrawnInPixels) {
    App app(Clock::Mode::Virtual);
    HeadlessRenderer renderer(960, 540, 2.0f);  // a 960x540-point window drawn with 1920x1080 pixels
    InputSystem input;
    app.SetRenderer(&renderer);
    app.SetInputSink(&input);
    Canvas* canvas = UiBuilder::CreateCanvas(app.GetScene(), "canvas");
    canvas->SetBackground(Color::Black());
    Button* button = UiBuilder::CreateButton(canvas->GetObject(), "button", "", {200, 100}, Color{1, 0, 0, 1});
    button->GetComponent<RectTransform>()->SetAnchoredPosition({400, 200});
    int clicks = 0;
    button->OnClick.Subscribe([&] { ++clicks; });
    app.StepFrames(1);

    EXPECT_FLOAT_EQ(canvas->ScaleFactor(), 1.0f);  // full detail: one pixel per canvas unit
    const Bitmap frame = renderer.Capture();
    ASSERT_EQ(frame.Width, 1920);
    EXPECT_EQ(frame.At(960 + 400, 540 - 200) & 0xFF, 255u);
    // The button's centre in window points is half its pixel position.
    const Vec2 point{(960.0f + 400.0f) / 2.0f, (540.0f - 200.0f) / 2.0f};
    EXPECT_NEAR(canvas->WorldToScreen({400, 200}).X, point.X, 1e-3);
    app.InjectPointer(PointerEvent{PointerEventType::Down, 0, point, {}, false});
    app.InjectPointer(PointerEvent{PointerEventType::Up, 0, point, {}, false});
    app.StepFrames(1);
    EXPECT_EQ(clicks, 1);
}
