/*
 * Checks where rectangles end up in world space, from single anchored rectangles through
 * reparenting and canvas scaling to layout groups. World space has y up, and the expected values
 * take the canvas centre as zero. Most tests walk a table of cases: they set the inputs, then
 * compare sizes, pivot positions or world corners with numbers worked out by hand. Corners count
 * from bottom-left (0) over top-left (1) to top-right (2), and several checks depend on that
 * order.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "UiFixture.h"
#include "engine/ui/LayoutGroup.h"

using namespace Engine;

namespace {
// The axes are checked separately and without aborting, so one failure shows both X and Y. Callers
// pass a wider eps where scales and turns add rounding.
void ExpectNear(Vec2 actual, Vec2 expected, float eps = 1e-3f) {
    EXPECT_NEAR(actual.X, expected.X, eps);
    EXPECT_NEAR(actual.Y, expected.Y, eps);
}
} // namespace

using RectTransformTest = UiFixture;

// Size is the parent's size times the anchor span plus the size delta; the position is the
// pivot's. In the fourth case the anchors span the whole 800 x 400 panel, so a delta of (-40, -20)
// gives 760 x 380. In the second case the lower left corner (-300, -150) plus (10, 5) gives (-290,
// -145).
TEST_F(RectTransformTest, AnchorsAndPivotPlaceTheRectangle) {
    RectTransform* panel = UiBuilder::CreateRect(Root(), "panel", {800, 400}, {100, 50});
    RectTransform* child = UiBuilder::CreateRect(panel->GetObject(), "child", {20, 10});

    struct Case {
        Vec2 AnchorMin, AnchorMax, Pivot, Anchored, SizeDelta;
        Vec2 Size, Position;  // world pivot position
    };
    // Panel pivot sits at world (100, 50); its rectangle spans x -300..500, y -150..250.
    const Case cases[] = {
        {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {20, 10}, {20, 10}, {100, 50}},
        {{0, 0}, {0, 0}, {0, 0}, {10, 5}, {20, 10}, {20, 10}, {-290, -145}},
        {{1, 1}, {1, 1}, {1, 1}, {0, 0}, {20, 10}, {20, 10}, {500, 250}},
        {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-40, -20}, {760, 380}, {100, 50}},
        {{0, 1}, {1, 1}, {0.5f, 1}, {0, -10}, {0, 60}, {800, 60}, {100, 240}},
    };
    for (const Case& c : cases) {
        // One child serves all cases, so all five inputs are written each time and nothing is left
        // over from the case before. Position and size delta come last, once the anchors and pivot
        // they refer to are in place.
        child->SetAnchors(c.AnchorMin, c.AnchorMax);
        child->SetPivot(c.Pivot);
        child->SetAnchoredPosition(c.Anchored);
        child->SetSizeDelta(c.SizeDelta);
        ExpectNear(child->Size(), c.Size);
        ExpectNear(child->Position(), c.Position);
        // The world corners agree with pivot and size.
        const auto corners = child->GetWorldCorners();
        // Going back from the pivot by its share of the size gives the bottom-left corner. In the
        // last case that is (100 - 0.5 * 800, 240 - 1 * 60) = (-300, 180).
        ExpectNear(corners[0], c.Position - Vec2{c.Pivot.X * c.Size.X, c.Pivot.Y * c.Size.Y});
        ExpectNear(corners[2], corners[0] + c.Size);
    }
    // Setting the world position back computes the anchored position.
    child->SetPosition({0, 0});
    // The child still has the anchors and pivot of the last case, stretched along the panel's top
    // edge, so the conversion back is tried with anchors that do not meet in a point.
    ExpectNear(child->Position(), {0, 0});
    // Local points are measured from the pivot, so the world point under the pivot maps to zero.
    ExpectNear(child->InverseTransformPoint({0, 0}), {0, 0});
}

// The projection is flat, without perspective: at 60 degrees the width is 200 * 0.5 = 100 while
// the height stays 300.
TEST_F(RectTransformTest, TurningAboutYShrinksTheWidthByTheCosine) {
    RectTransform* card = UiBuilder::CreateRect(Root(), "card", {200, 300}, {0, 0});
    card->SetLocalEulerAngles({0, 60, 0});
    auto corners = card->GetWorldCorners();
    EXPECT_NEAR(corners[2].X - corners[0].X, 100.0f, 1e-3);
    EXPECT_NEAR(corners[2].Y - corners[0].Y, 300.0f, 1e-3);
    card->SetLocalEulerAngles({0, 90, 0});
    corners = card->GetWorldCorners();
    EXPECT_NEAR(corners[2].X - corners[0].X, 0.0f, 1e-3);
    // Seen edge-on it cannot be hit.
    EXPECT_FALSE(card->ContainsWorldPoint({0, 0}));
    card->SetLocalEulerAngles({0, 0, 90});
    corners = card->GetWorldCorners();
    // A quarter turn counter-clockwise takes (x, y) to (-y, x), so the corner at (-100, -150)
    // lands on (150, -100).
    ExpectNear(corners[0], {150, -100});  // bottom-left went to the right
}

// With Stays set, the four world corners must survive the move to another parent; without it the
// local values survive and the picture may jump. The turned parents have equal X and Y scales,
// because an uneven scale under a turn would skew the item, which position, turn and scale cannot
// undo.
TEST_F(RectTransformTest, ReparentingKeepsThePlaceOnScreen) {
    struct Case {
        Vec2 ParentPosition;
        Vec3 ParentScale;
        float ParentTurn;
        bool Stays;
    };
    const Case cases[] = {
        {{300, -200}, {1, 1, 1}, 0, true},
        {{-500, 120}, {2, 0.5f, 1}, 0, true},
        {{40, 40}, {1.5f, 1.5f, 1}, 30, true},
        {{300, -200}, {2, 2, 1}, 45, false},
    };
    for (const Case& c : cases) {
        RectTransform* from = UiBuilder::CreateRect(Root(), "from", {400, 400}, {-200, 100});
        from->SetLocalScale(Vec3{0.8f, 0.8f, 1});
        RectTransform* to = UiBuilder::CreateRect(Root(), "to", {300, 300}, c.ParentPosition);
        to->SetLocalScale(c.ParentScale);
        to->SetLocalEulerAngles({0, 0, c.ParentTurn});
        RectTransform* item = UiBuilder::CreateRect(from->GetObject(), "item", {100, 140}, {30, -20});
        // An off-centre pivot makes the test notice a conversion that keeps the centre in place
        // instead of the pivot.
        item->SetPivot({0.3f, 0.7f});
        const auto before = item->GetWorldCorners();
        const Vec2 anchoredBefore = item->AnchoredPosition();
        item->SetParent(to, c.Stays);
        ASSERT_EQ(item->GetObject()->Parent(), to->GetObject());
        if (c.Stays) {
            const auto after = item->GetWorldCorners();
            // All four corners are compared, since a matching position alone would miss a wrong
            // scale or turn.
            for (int i = 0; i < 4; ++i) ExpectNear(after[i], before[i], 0.05f);
        } else {
            ExpectNear(item->AnchoredPosition(), anchoredBefore);
            EXPECT_EQ(item->LocalScale(), (Vec3{1, 1, 1}));
        }
        from->GetObject()->Destroy();
        to->GetObject()->Destroy();
        App.StepFrames(1);
    }
}

TEST_F(RectTransformTest, CanvasScalesTheReferenceResolutionToAnyScreen) {
    struct Case {
        Vec2 Window, Pixels;
        float Match;
        float Scale;
        Vec2 Size;
    };
    const Case cases[] = {
        {{1920, 1080}, {1920, 1080}, 0.5f, 1.0f, {1920, 1080}},
        {{960, 540}, {960, 540}, 0.5f, 0.5f, {1920, 1080}},
        {{960, 540}, {1920, 1080}, 0.5f, 1.0f, {1920, 1080}},  // high DPI: same layout, twice the pixels
        {{1920, 1440}, {1920, 1440}, 0.0f, 1.0f, {1920, 1440}},  // 4:3, match width
        {{1920, 1440}, {1920, 1440}, 1.0f, 1440.0f / 1080.0f, {1440, 1080}},
        {{1080, 1920}, {1080, 1920}, 0.5f, std::sqrt((1080.0f / 1920.0f) * (1920.0f / 1080.0f)), {1080, 1920}},
    };
    for (const Case& c : cases) {
        RootCanvas->SetMatchWidthOrHeight(c.Match);
        RootCanvas->SetScreen(c.Window, c.Pixels);
        EXPECT_NEAR(RootCanvas->ScaleFactor(), c.Scale, 1e-4) << c.Window.X << "x" << c.Window.Y;
        ExpectNear(RootCanvas->Size(), c.Size, 0.05f);
        ExpectNear(RootCanvas->GetRectTransform()->Size(), c.Size, 0.05f);
        // The window's top-left corner is the canvas's top-left corner.
        ExpectNear(RootCanvas->ScreenToWorld({0, 0}), {-c.Size.X / 2, c.Size.Y / 2}, 0.05f);
        // Screen points are in window units, not pixels: in the high DPI case the centre is (480,
        // 270) although 1920 x 1080 pixels are drawn.
        ExpectNear(RootCanvas->WorldToScreen({0, 0}), c.Window * 0.5f, 0.05f);
    }
    // Expand keeps the whole reference visible whatever the aspect; Shrink fills the screen with it.
    RootCanvas->SetScaleMode(CanvasScaleMode::Expand);
    RootCanvas->SetScreen({1600, 1200}, {1600, 1200});
    ExpectNear(RootCanvas->Size(), {1920, 1440}, 0.05f);
    RootCanvas->SetScreen({3000, 1000}, {3000, 1000});
    ExpectNear(RootCanvas->Size(), {3240, 1080}, 0.05f);
    RootCanvas->SetScaleMode(CanvasScaleMode::Shrink);
    // The mode change acts on the screen already set. The larger ratio, 3000 / 1920 = 1.5625, now
    // counts, giving a height of 1000 / 1.5625 = 640.
    ExpectNear(RootCanvas->Size(), {1920, 640}, 0.05f);
}

TEST_F(RectTransformTest, LayoutGroupsPlaceChildrenWithPaddingSpacingAndAlignment) {
    RectTransform* row = UiBuilder::CreateRect(Root(), "row", {1000, 200});
    auto* h = row->GetObject()->AddComponent<HorizontalLayoutGroup>();
    // The order is left, right, top, bottom, as the expected positions and the preferred size
    // below show.
    h->GroupPadding = {10, 20, 30, 40};
    h->Spacing = 15;
    h->ChildAlignment = TextAlignment::MiddleCenter;
    RectTransform* a = UiBuilder::CreateRect(row->GetObject(), "a", {100, 50});
    RectTransform* b = UiBuilder::CreateRect(row->GetObject(), "b", {200, 80});
    RectTransform* hidden = UiBuilder::CreateRect(row->GetObject(), "hidden", {500, 80});
    // An inactive child must take neither room nor spacing; counted in, it would add 500 + 15 to
    // the run.
    hidden->GetObject()->SetActive(false);
    UiLayout::Rebuild(Root());
    // Run of 315 centred in the inner 970: starts at 10 + 327.5 from the left edge (-500).
    EXPECT_NEAR(a->GetWorldCorners()[0].X, -500 + 10 + 327.5f, 1e-3);
    EXPECT_NEAR(b->GetWorldCorners()[0].X, -500 + 10 + 327.5f + 115, 1e-3);
    // Vertically centred in the inner height 130 below the top padding 30: centre at 100 - 30 - 65.
    EXPECT_NEAR(a->Position().Y, 5.0f, 1e-3);
    EXPECT_NEAR(b->Position().Y, 5.0f, 1e-3);
    // Padding plus content: widths and spacing add up along the row, while across it the tallest
    // active child, 80, decides.
    EXPECT_EQ(h->PreferredSize(), (Vec2{10 + 20 + 315, 30 + 40 + 80}));

    RectTransform* column = UiBuilder::CreateRect(Root(), "column", {300, 600});
    auto* v = column->GetObject()->AddComponent<VerticalLayoutGroup>();
    v->Spacing = 10;
    // Together the two switches replace the children's own width of 50 by the column's 300.
    // Heights are left alone, so the second child starts 100 + 10 below the first one's top.
    v->ChildControlWidth = true;
    v->ChildForceExpandWidth = true;
    RectTransform* c1 = UiBuilder::CreateRect(column->GetObject(), "c1", {50, 100});
    RectTransform* c2 = UiBuilder::CreateRect(column->GetObject(), "c2", {50, 60});
    UiLayout::Rebuild(Root());
    EXPECT_FLOAT_EQ(c1->Size().X, 300.0f);
    EXPECT_FLOAT_EQ(c2->Size().X, 300.0f);
    EXPECT_NEAR(c1->GetWorldCorners()[1].Y, 300.0f, 1e-3);  // top of the column
    EXPECT_NEAR(c2->GetWorldCorners()[1].Y, 300.0f - 110.0f, 1e-3);
}
