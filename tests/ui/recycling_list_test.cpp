/*
 * Tests the list that shows many entries with few views, then three layout helpers. The list keeps
 * a placeholder per entry to hold its place in the layout, and lends a pooled view only to
 * placeholders inside the viewport. Tests move the container, let the list update, and compare
 * each entry's view with its visibility. The layout helpers are checked with numbers that can be
 * worked out by hand.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/App.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/UiBuilder.h"
#include "ui/AdjustableContent.h"
#include "ui/PinchableScrollRect.h"
#include "ui/RecyclableListHandler.h"
#include "ui/UIBackground.h"

namespace CorvaneLab {
namespace {

using namespace Engine;

constexpr float RowHeight = 50.0f;

// A row that remembers what it was set up with.
class TestRow : public RecyclableListItem<int> {
public:
    TestRow() = default;
    // Copies only the base part, so a clone starts with Shown at -1 and Initialized at 0 whatever
    // the source row has been through.
    TestRow(const TestRow& other) : RecyclableListItem<int>(other) {}
    std::unique_ptr<Component> Clone() const override { return std::make_unique<TestRow>(*this); }
    int Shown = -1;
    int Initialized = 0;
    void Initialize(RecyclableListHandler<int>&, const int&) override { ++Initialized; }
    void Setup(const int& value) override { Shown = value; }
};

// A viewport with room for exactly eight rows, over a container laid out by a vertical group.
class RecyclingList : public ::testing::Test {
protected:
    App TheApp{Clock::Mode::Virtual};
    Canvas* Root = nullptr;
    ScrollView* Scroll = nullptr;
    RectTransform* Container = nullptr;
    TestRow* Template = nullptr;
    std::unique_ptr<RecyclableListHandler<int>> List;

    void SetUp() override {
        Root = UiBuilder::CreateCanvas(TheApp.GetScene(), "canvas");
        RectTransform* view = UiBuilder::CreateRect(Root->GetObject(), "view", {400, 8 * RowHeight});
        Scroll = view->GetObject()->AddComponent<ScrollView>();
        Scroll->Movement = MovementType::Unrestricted;
        Container = UiBuilder::CreateRect(view->GetObject(), "content", {400, 0});
        // Anchored and pivoted at the top, the container has Y = 0 at the start of the list, and a
        // larger Y scrolls further down. The scroll offsets in the tests rely on this.
        Container->SetAnchors({0, 1}, {1, 1});
        Container->SetPivot({0.5f, 1});
        Container->SetSizeDelta({0, 0});
        Container->SetAnchoredPosition({0, 0});
        auto* group = Container->GetObject()->AddComponent<VerticalLayoutGroup>();
        (void)group;
        // The container starts with no height; the fitter gives it that of its rows, so 100 rows
        // of 50 make 5000.
        auto* fitter = Container->GetObject()->AddComponent<ContentSizeFitter>();
        fitter->VerticalFit = ContentSizeFitter::FitMode::PreferredSize;
        Scroll->SetContent(Container);
        Button* row = UiBuilder::CreateButton(Root->GetObject(), "row", "", {400, RowHeight});
        Template = row->GetObject()->AddComponent<TestRow>();
        // The template is only a source for copies and must not show up as a row itself.
        row->GetObject()->SetActive(false);
        List = std::make_unique<RecyclableListHandler<int>>(ListHandlerOrientation::Vertical, Numbers(100), Template,
                                                            Container, Scroll, true, false);
        List->Setup();
    }

    static std::vector<int> Numbers(int count) {
        std::vector<int> numbers;
        for (int i = 0; i < count; ++i) numbers.push_back(i);
        return numbers;
    }

    // Moves the container directly and updates the list by hand, so no frame is needed between the
    // move and the checks.
    void ScrollTo(float offset) {
        Container->SetAnchoredPosition({0, offset});
        List->UpdateList(false);
    }

    // Every placed view shows its own index's data, and exactly the visible placeholders hold one.
    void ExpectViewsMatchVisibility() {
        for (int i = 0; i < static_cast<int>(List->DataObjects.size()); ++i) {
            SCOPED_TRACE(i);
            auto* view = static_cast<TestRow*>(List->ViewAt(i));
            EXPECT_EQ(view != nullptr, List->IsVisible(i));
            if (view) {
                EXPECT_EQ(view->Shown, i);
            }
        }
    }
};

TEST_F(RecyclingList, AHundredEntriesUseAboutEightViewsWhateverTheScroll) {
    EXPECT_EQ(List->FirstItemIndex, 0);
    EXPECT_EQ(List->LastItemIndex, 7);
    EXPECT_EQ(List->ViewsInUse(), 8);
    ExpectViewsMatchVisibility();
    // Small steps, jumps past every placed row, the end, and back to the top.
    for (float offset : {10.0f, 25.0f, 130.0f, 400.0f, 2000.0f, 2100.0f, 99 * RowHeight - 8 * RowHeight, 1234.0f, 0.0f}) {
        SCOPED_TRACE(offset);
        ScrollTo(offset);
        // The viewport is 400 high. At offset 400 it shows exactly rows 8 to 15, eight views. At
        // offset 130 it spans 130 to 530, which cuts rows 2 and 10, so nine are needed.
        EXPECT_LE(List->ViewsInUse(), 9);
        EXPECT_GE(List->ViewsInUse(), 8);
        ExpectViewsMatchVisibility();
    }
    EXPECT_LE(List->ViewsMade(), 10); // the pool never made views for rows out of sight
    // 92 * 50 = 4600 is the lowest useful offset, 5000 of content less 400 of viewport, so the
    // last row is in view.
    ScrollTo(92 * RowHeight);
    EXPECT_EQ(List->LastItemIndex, 99);
    EXPECT_EQ(List->ViewAt(0), nullptr); // the first rows' views went back to the pool
}

TEST_F(RecyclingList, ScrollingThroughTheScrollViewUpdatesTheRows) {
    TheApp.StepFrames(1);
    Scroll->SetNormalizedPosition({0, 0}); // the bottom
    TheApp.StepFrames(1);                  // the view reports the move in its frame step
    EXPECT_EQ(List->LastItemIndex, 99);
    ExpectViewsMatchVisibility();
}

TEST_F(RecyclingList, FewerEntriesDeactivateSurplusPlaceholdersAndScrollToTheTop) {
    // Scrolled to row 20, the list would be past its end once only five entries remain, so the
    // update has to return to the top.
    ScrollTo(1000);
    List->UpdateDataObjects(Numbers(5));
    EXPECT_EQ(Container->AnchoredPosition().Y, 0.0f);
    int active = 0;
    // Surplus placeholders are kept but inactive, so the active ones are counted rather than the
    // size of the collection.
    for (RectTransform* placeholder : List->Placeholders()) active += placeholder->GetObject()->ActiveSelf() ? 1 : 0;
    EXPECT_EQ(active, 5);
    EXPECT_EQ(List->ViewsInUse(), 5);
    EXPECT_EQ(List->LastItemIndex, 4);
    ExpectViewsMatchVisibility();
}

TEST_F(RecyclingList, SnapsAnIndexToTheTopAndReportsTaps) {
    List->SnapToIndex(40);
    // Row 40 starts at 40 * 50 = 2000, which becomes the new offset.
    EXPECT_FLOAT_EQ(Container->AnchoredPosition().Y, 40 * RowHeight);
    EXPECT_EQ(List->FirstItemIndex, 40);
    List->SnapToIndex(500); // beyond the placeholders: nothing happens
    EXPECT_FLOAT_EQ(Container->AnchoredPosition().Y, 40 * RowHeight);

    std::vector<int> tapped;
    List->OnListItemClicked = [&](const int& value) { tapped.push_back(value); };
    List->Reset();
    TheApp.StepFrames(1); // the rows start and find their buttons
    // Fires the button directly instead of tapping, so this checks the link from a row's button to
    // its entry's value, not the input path.
    List->ViewAt(3)->GetComponent<Button>()->OnClick.Invoke();
    EXPECT_EQ(tapped, std::vector<int>{3});
}

TEST(LayoutHelpers, BackgroundCoversTheCanvas) {
    // A screen wider than the picture: as wide as the canvas plus padding, taller than the canvas.
    const Vec2 wide = UIBackground::CoverSize(2400, 1080, 1080, 1920, 1080, 4);
    // The scale follows the wider side: 1080 * 2400 / 1080 = 2400, plus 4 of padding, gives 2404.
    EXPECT_FLOAT_EQ(wide.X, 4 + 1080.0f * 2400 / 1080);
    EXPECT_GT(wide.Y, 1080.0f);
    const Vec2 tall = UIBackground::CoverSize(1080, 1920, 1920, 1920, 1080, 4);
    // Here the height decides: 1920 + 4 = 1924, and the width must exceed 1080 to cover the
    // canvas.
    EXPECT_FLOAT_EQ(tall.Y, 1924.0f);
    EXPECT_GT(tall.X, 1920.0f * 1080 / 1920);
}

TEST(LayoutHelpers, AdjustableContentRisesAboveTheBanner) {
    App app{Clock::Mode::Virtual};
    DeviceInfo::SetScreenSize(1000, 2000);
    Canvas* canvas = UiBuilder::CreateCanvas(app.GetScene(), "canvas", {1000, 2000});
    // Screen and canvas are the same size, so pixels and canvas units match and the anchors below
    // are plain fractions of 2000.
    canvas->SetScreen({1000, 2000}, {1000, 2000});
    RectTransform* area = UiBuilder::CreateRect(canvas->GetObject(), "area");
    auto* content = area->GetObject()->AddComponent<AdjustableContent>();
    content->DrawLayer = canvas;
    content->Area = area;
    AdjustableContent::SetSources([] { return DeviceInfo::Rect{0, 100, 1000, 1800}; }, [] { return 150.0f; });
    content->Adjust(AdjustReason::Update);
    // The bottom is the safe area's 100 plus the banner's 150, so 250 / 2000 = 0.125. The top is
    // 100 + 1800 = 1900, or 0.95, and the banner does not affect it.
    EXPECT_FLOAT_EQ(area->AnchorMin().Y, 250.0f / 2000);
    EXPECT_FLOAT_EQ(area->AnchorMax().Y, 1900.0f / 2000);
    content->AdjustHeight = false; // the whole height, and no banner
    content->Adjust(AdjustReason::Update);
    EXPECT_FLOAT_EQ(area->AnchorMin().Y, 0.0f);
    EXPECT_FLOAT_EQ(area->AnchorMax().Y, 1.0f);
    // The sources are static and would otherwise stay in place for later tests.
    AdjustableContent::SetSources(nullptr, nullptr);
}

TEST(LayoutHelpers, PinchZoomIsClampedAndBlocksPanning) {
    App app{Clock::Mode::Virtual};
    Canvas* canvas = UiBuilder::CreateCanvas(app.GetScene(), "canvas");
    RectTransform* view = UiBuilder::CreateRect(canvas->GetObject(), "view", {400, 400});
    RectTransform* content = UiBuilder::CreateRect(view->GetObject(), "content", {800, 800});
    auto* pinch = view->GetObject()->AddComponent<PinchableScrollRect>();
    pinch->SetContent(content);
    std::vector<Vec2> touches;
    // The source reads the local vector by reference, so changing touches before an Update is all
    // it takes to move the fingers.
    pinch->SetTouchSource([&] { return touches; });
    struct Step {
        float Distance;
        float Zoom;
    };
    // The first update with two touches sets the reference distance of 100 that later distances
    // are divided by.
    touches = {{0, 0}, {100, 0}};
    pinch->Update(0.016f);
    EXPECT_TRUE(pinch->IsPinching());
    // 150 / 100 gives 1.5 as it is; 400 / 100 = 4 is held at 2, and 20 / 100 = 0.2 is raised to 1.
    // Each zoom is measured from the start of the pinch, not from the step before.
    for (const Step& step : {Step{150, 1.5f}, Step{400, 2.0f}, Step{20, 1.0f}}) {
        touches = {{0, 0}, {step.Distance, 0}};
        pinch->Update(0.016f);
        EXPECT_FLOAT_EQ(pinch->CurrentZoom, step.Zoom);
    }
    // Content moves toward the zoom; a drag does not pan while pinching.
    touches = {{0, 0}, {150, 0}};
    // CurrentZoom jumps to its value at once, but the content's scale eases toward it. 200 updates
    // of 0.016 s give it 3.2 s to come within 0.01.
    for (int i = 0; i < 200; ++i) pinch->Update(0.016f);
    EXPECT_NEAR(content->LocalScale().X, 1.5f, 0.01f);
    // Taken after the scale has settled, so any later change in position could come only from the
    // drag.
    const Vec2 before = content->AnchoredPosition();
    PointerEventData drag;
    drag.ScreenPosition = drag.WorldPosition = drag.PressScreenPosition = drag.PressWorldPosition = {300, 300};
    pinch->OnBeginDrag(drag);
    drag.ScreenPosition = drag.WorldPosition = {350, 380};
    pinch->OnDrag(drag);
    EXPECT_EQ(content->AnchoredPosition(), before);
    // With no touches left, the next update ends the pinch.
    touches.clear();
    pinch->Update(0.016f);
    EXPECT_FALSE(pinch->IsPinching());
}

} // namespace
} // namespace CorvaneLab
