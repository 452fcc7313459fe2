// The focus overlay's shade, read pixel by pixel: in every focus case and window shape each card of the
// hand and each control of the table is either wholly clear or wholly dimmed, never cut by an edge.
#include "table_fixture.h"

#include <algorithm>
#include <string>

#include "engine/render/Bitmap.h"
#include "table/ActionButton.h"
#include "table/DeadwoodCounterControl.h"
#include "table/DiscardPile.h"
#include "table/FadeFocusControl.h"
#include "table/HintButton.h"
#include "table/PlayerHandControl.h"
#include "table/ScoreControl.h"
#include "table/StockPile.h"

namespace CorvaneLab::TableTest {
namespace {

class FadeFocus : public TableFixture {
protected:
    // The pixels together with the local rectangle they were painted for; AlphaOver needs both to
    // turn a local point into a pixel.
    struct Shade {
        Engine::Bitmap Pixels;
        Engine::Rect Bounds;
    };

    Shade Paint() {
        const FadeFocusControl* focus = &_table->Widgets().FadeFocusControl();
        const Engine::Rect bounds = focus->Shade->GetRectTransform()->GetRect();
        const Engine::SpritePtr sprite = focus->Shade->GetSprite();
        EXPECT_NE(sprite, nullptr);
        if (!sprite) return {};
        return {sprite->Paint(static_cast<int>(bounds.Width), static_cast<int>(bounds.Height)), bounds};
    }

    // The shade's alpha over the rectangle: min and max.
    static std::pair<int, int> AlphaOver(const Shade& shade, const Engine::RectTransform& space,
                                         const Engine::RectTransform& target) {
        // The limits start reversed so that the first sample sets both. A target with no sample
        // keeps 255 and 0, which the caller reports as a mismatch.
        int least = 255, most = 0;
        float minX = 1e30f, minY = 1e30f, maxX = -1e30f, maxY = -1e30f;
        // The corners go through world space into the shade's space, and their bounding box is
        // measured. For a rotated card that box is larger than the card itself.
        for (const Engine::Vec2& corner : target.GetWorldCorners()) {
            const Engine::Vec2 p = space.InverseTransformPoint(corner);
            minX = std::min(minX, p.X), minY = std::min(minY, p.Y);
            maxX = std::max(maxX, p.X), maxY = std::max(maxY, p.Y);
        }
        const Engine::Bitmap& b = shade.Pixels;
        // The range is clamped to the bitmap and pulled in from the target's edges. With offsets
        // 100.4 and 200.4 it runs from 101 up to, but not including, 199.
        const int x0 = std::max(0, static_cast<int>(minX - shade.Bounds.X) + 1);
        const int x1 = std::min(b.Width, static_cast<int>(maxX - shade.Bounds.X) - 1);
        // Local Y grows upwards while bitmap rows count from the top, so the highest Y gives the
        // first row. With YMax 540 and a target from 300 to 500, the rows run from 41 up to, but
        // not including, 239.
        const int y0 = std::max(0, static_cast<int>(shade.Bounds.YMax() - maxY) + 1);
        const int y1 = std::min(b.Height, static_cast<int>(shade.Bounds.YMax() - minY) - 1);
        for (int y = y0; y < y1; y += 2)
            for (int x = x0; x < x1; x += 2) {
                // Alpha is the top byte of the pixel.
                const int alpha = static_cast<int>(b.At(x, y) >> 24);
                least = std::min(least, alpha);
                most = std::max(most, alpha);
            }
        return {least, most};
    }

    std::vector<std::pair<std::string, const Engine::RectTransform*>> Controls() const {
        std::vector<std::pair<std::string, const Engine::RectTransform*>> controls;
        for (const CardItem* item : _table->Widgets().PlayerHandControl().Cards)
            controls.emplace_back("card " + item->Card->ToString(), item->Rt);
        for (const ActionButton* button : _table->Actions().Buttons())
            controls.emplace_back(std::string("button ") + std::string(ActionNamesName(button->Id)),
                                  Engine::RectTransform::Of(button->GetObject()));
        controls.emplace_back("hint button", Engine::RectTransform::Of(_table->Widgets().HintButton().GetObject()));
        controls.emplace_back("score panel", Engine::RectTransform::Of(_table->Widgets().ScoreControl().GetObject()));
        controls.emplace_back("deadwood counter", Engine::RectTransform::Of(_table->Widgets().PlayerDeadwood().GetObject()));
        controls.emplace_back("new game button", Engine::RectTransform::Of(&_table->Widgets().NewGameButton()));
        controls.emplace_back("cards button", Engine::RectTransform::Of(&_table->Widgets().RemainingCardsTooltipButton()));
        controls.emplace_back("stock", Engine::RectTransform::Of(_table->Widgets().StockPile().GetObject()));
        controls.emplace_back("discard pile", Engine::RectTransform::Of(_table->Widgets().DiscardPile().GetObject()));
        return controls;
    }

    // Every control wholly clear or wholly dimmed in every location; returns how many were clear.
    int CheckNothingIsCut(const std::string& when) {
        int clear = 0;
        const Engine::RectTransform& space = *_table->Widgets().FadeFocusControl().Shade->GetRectTransform();
        for (int location = 0; location <= static_cast<int>(FadeFocusLocation::StockPileActions); ++location) {
            _table->Widgets().FadeFocusControl().Show(static_cast<FadeFocusLocation>(location));
            const Shade shade = Paint();
            for (const auto& [name, rect] : Controls()) {
                if (rect == nullptr) continue;
                const auto [least, most] = AlphaOver(shade, space, *rect);
                EXPECT_EQ(least, most) << when << ", location " << location << ": " << name << " is partly dimmed";
                clear += most == 0 ? 1 : 0;
            }
        }
        return clear;
    }
};

TEST_F(FadeFocus, NoCardOrControlIsPartlyDimmedInAnyFocusCaseOrWindowShape) {
    DealAndAnimate();
    _harness.State = StateNames::WaitForPlayer;
    for (const Engine::Vec2 window : {Engine::Vec2{1920, 1080}, Engine::Vec2{1280, 800}, Engine::Vec2{800, 600}}) {
        _app.SetWindowSize(window);
        _scene.Canvas->SetScreen(window, window);  // what the renderer does each frame
        _app.StepFrames(2);
        EXPECT_GT(CheckNothingIsCut("ten cards at " + std::to_string(int(window.X))), 0);
    }
    // Eleven cards after the upcard is taken, melds regrouped.
    _harness.Manager->TakeFromDiscard();
    CardItem* taken = _table->Widgets().DiscardPile().Pop();
    _table->Widgets().PlayerHandControl().AttachCard(taken, true, NewCardInsertPosition::ToLast);
    RunUntilDone(_table->Widgets().PlayerHandControl().Arrange(CardArrangeOrder::Immediately));
    _app.SetWindowSize({1920, 1080});
    _scene.Canvas->SetScreen({1920, 1080}, {1920, 1080});
    _app.StepFrames(2);
    EXPECT_GT(CheckNothingIsCut("eleven cards"), 0);
}

// What is lit follows what may be done: after both passes the stock alone, at the upcard offer the
// upcard and the Pass button, while discarding the hand.
TEST_F(FadeFocus, TheLitAreasAreThoseOfTheMovesAllowed) {
    DealAndAnimate();
    _harness.State = StateNames::WaitForPlayer;
    GameSave& save = *_harness.Context.GameSave();
    struct Case {
        const char* Name;
        int PassedTimes;
        int TurnNumber;
        FadeFocusLocation Expected;
    };
    const Case cases[] = {
        {"the upcard offered to the non-dealer", 0, 1, FadeFocusLocation::DiscardPileActions},
        {"both passed: the refused upcard may not be taken", 2, 3, FadeFocusLocation::StockPile},
        {"a later turn", 2, 5, FadeFocusLocation::Piles},
    };
    for (const Case& c : cases) {
        save.PassedTimes = c.PassedTimes;
        save.TurnNumber = c.TurnNumber;
        save.CurrentPlayerIndex = 0;
        _table->UpdateFadeFocus();
        EXPECT_EQ(_table->Widgets().FadeFocusControl().CurrentLocation(), c.Expected) << c.Name;
    }
    const std::vector<FadeFocusControl::Hole>& holes = _table->Widgets().FadeFocusControl().Holes();
    ASSERT_EQ(holes.size(), 2u);
    const Engine::Vec2 stock = _table->Widgets().FadeFocusControl().Shade->GetRectTransform()->InverseTransformPoint(
        Engine::RectTransform::Of(_table->Widgets().StockPile().GetObject())->Position());
    EXPECT_TRUE(holes[0].Area.Contains(stock) || holes[1].Area.Contains(stock));
}

// A shade painted as a change of the one before holds, once its changed places are repainted over
// the earlier painting, exactly the pixels of the whole new picture: the places cover every hole that
// moved, came or went, with its soft edge, also where holes overlap or reach past the picture.
TEST(FadeFocusShade, RepaintingTheChangedPlacesGivesTheWholePicture) {
    using Hole = FadeFocusControl::Hole;
    const Engine::Rect bounds{-640, -360, 1280, 720};
    const Hole hand{{-300, -340, 600, 200}, 28, 24};
    const Hole piles{{-200, -60, 400, 220}, 28, 24};
    const auto moved = [](Hole h, float dx, float dy) {
        h.Area.X += dx;
        h.Area.Y += dy;
        return h;
    };
    struct Case {
        const char* Name;
        std::vector<Hole> Before;
        std::vector<Hole> After;
    };
    const Case cases[] = {
        {"the hand's hole moves a little", {hand, piles}, {moved(hand, 3.5f, 0), piles}},
        {"the hand's hole grows into the piles' one", {hand, piles}, {Hole{{-320, -340, 640, 330}, 28, 24}, piles}},
        {"a hole comes", {piles}, {piles, hand}},
        {"a hole goes", {hand, piles}, {piles}},
        {"a hole moves past the edge", {hand}, {moved(hand, 500, -60)}},
    };
    for (const Case& c : cases) {
        for (const auto& [w, h] : {std::pair{1280, 720}, std::pair{1921, 1081}}) {
            SCOPED_TRACE(std::string(c.Name) + " at " + std::to_string(w) + "x" + std::to_string(h));
            const Engine::SpritePtr before = FadeFocusControl::PaintShade(c.Before, bounds);
            const Engine::SpritePtr after = FadeFocusControl::RepaintShade(before, c.Before, c.After, bounds);
            ASSERT_TRUE(after->ChangedSince && after->PaintArea);
            ASSERT_FALSE(after->Follows.owner_before(before) || before.owner_before(after->Follows));
            Engine::Bitmap picture = before->Paint(w, h);
            std::size_t repainted = 0;
            for (const Engine::PixelRect& place : after->ChangedSince(w, h)) {
                const Engine::Bitmap part = after->PaintArea(w, h, place);
                ASSERT_EQ(part.Width, place.Width);
                ASSERT_EQ(part.Height, place.Height);
                for (int y = 0; y < place.Height; ++y)
                    for (int x = 0; x < place.Width; ++x) picture.At(place.X + x, place.Y + y) = part.At(x, y);
                repainted += static_cast<std::size_t>(place.Width) * place.Height;
            }
            const Engine::Bitmap whole = after->Paint(w, h);
            std::size_t differing = 0;
            for (std::size_t p = 0; p < whole.Pixels.size(); ++p) differing += whole.Pixels[p] != picture.Pixels[p] ? 1 : 0;
            EXPECT_EQ(differing, 0u);
            EXPECT_LT(repainted, whole.Pixels.size() / 2); // the places, not the picture
        }
    }
    // A shade without a clear place is opaque, drawn another way: it is painted whole.
    const Engine::SpritePtr open = FadeFocusControl::PaintShade({hand}, bounds);
    EXPECT_FALSE(FadeFocusControl::RepaintShade(open, {hand}, {}, bounds)->ChangedSince);
}

} // namespace
} // namespace CorvaneLab::TableTest
