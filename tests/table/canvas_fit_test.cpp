// The canvas keeps the whole table in the window at every shape from 4:3 to 21:9 and every size from
// 800x600 up: no control, card or pile reaches past an edge of the window.
#include "table_fixture.h"

#include <string>
#include <utility>
#include <vector>

#include "table/ActionButton.h"
#include "table/DeadwoodCounterControl.h"
#include "table/DiscardPile.h"
#include "table/HintButton.h"
#include "table/OpponentHandControl.h"
#include "table/PlayerHandControl.h"
#include "table/ScoreControl.h"
#include "table/StockPile.h"

namespace CorvaneLab::TableTest {
namespace {

TEST_F(TableFixture, EveryControlLiesInsideTheWindowAtEveryAspectRatio) {
    DealAndAnimate();
    struct Window {
        const char* Name;
        Engine::Vec2 Size;
    };
    const Window windows[] = {
        {"4:3 at 800x600", {800, 600}},     {"4:3 at 1024x768", {1024, 768}}, {"16:10 at 1280x800", {1280, 800}},
        {"16:9 at 1920x1080", {1920, 1080}}, {"21:9 at 2560x1080", {2560, 1080}}, {"21:9 at 3440x1440", {3440, 1440}},
    };
    std::vector<std::pair<std::string, const Engine::RectTransform*>> controls;
    auto add = [&](const std::string& name, const Engine::Object* object) {
        if (object) controls.emplace_back(name, Engine::RectTransform::Of(object));
    };
    for (const CardItem* item : _table->Widgets().PlayerHandControl().Cards) add("player card " + item->Card->ToString(), item->GetObject());
    for (const CardItem* item : _table->Widgets().OpponentHandControl().Cards) add("opponent card", item->GetObject());
    for (const ActionButton* button : _table->Actions().Buttons())
        add(std::string("button ") + std::string(ActionNamesName(button->Id)), button->GetObject());
    add("hint button", _table->Widgets().HintButton().GetObject());
    add("score panel", _table->Widgets().ScoreControl().GetObject());
    add("player deadwood", _table->Widgets().PlayerDeadwood().GetObject());
    add("opponent deadwood", _table->Widgets().OpponentDeadwood().GetObject());
    add("new game button", &_table->Widgets().NewGameButton());
    add("cards button", &_table->Widgets().RemainingCardsTooltipButton());
    add("stock", _table->Widgets().StockPile().GetObject());
    add("discard pile", _table->Widgets().DiscardPile().GetObject());
    ASSERT_GT(controls.size(), 25u);
    for (const Window& window : windows) {
        _app.SetWindowSize(window.Size);
        _scene.Canvas->SetScreen(window.Size, window.Size);  // what the renderer does each frame
        _app.StepFrames(2);
        for (const auto& [name, rect] : controls) {
            ASSERT_NE(rect, nullptr) << name;
            for (const Engine::Vec2& corner : rect->GetWorldCorners()) {
                const Engine::Vec2 p = _scene.Canvas->WorldToScreen(corner);
                EXPECT_TRUE(p.X >= -0.5f && p.X <= window.Size.X + 0.5f && p.Y >= -0.5f && p.Y <= window.Size.Y + 0.5f)
                    << window.Name << ": " << name << " reaches (" << p.X << ", " << p.Y << ")";
            }
        }
    }
}

} // namespace
} // namespace CorvaneLab::TableTest
