// The table takes the arrangement its window's shape asks for: tall windows (4:3, 5:4) get the tall
// one, filling the height with readable labels, and a window that changes shape mid-game is laid out
// again without touching the game.
#include "app_fixture.h"

#include <algorithm>
#include <string>
#include <vector>

#include "engine/platform/DeviceInfo.h"
#include "engine/ui/Text.h"
#include "table/CardItem.h"
#include "table/DealLabelControl.h"
#include "table/DeadwoodCounterControl.h"
#include "table/DiscardPile.h"
#include "table/PlayerHandControl.h"
#include "table/ScoreControl.h"
#include "table/StockPile.h"
#include "table/TableArrangementControl.h"
#include "table/TableLayout.h"
#include "table/TableWidgets.h"

namespace CorvaneLab::AppTest {
namespace {

class AppTableShape : public AppFixture {
protected:
    void TearDown() override {
        Engine::DeviceInfo::SetScreenSize(1920, 1080);
        AppFixture::TearDown();
    }
    void Resize(Engine::Vec2 size) {
        Engine::DeviceInfo::SetScreenSize(static_cast<int>(size.X), static_cast<int>(size.Y));
        _app->SetWindowSize(size);
        for (Engine::Canvas* canvas : Engine::Canvas::RootCanvases(_app->GetScene())) canvas->SetScreen(size, size);
        _app->StepFrames(2);
    }
    TableArrangementControl& Arrangement() {
        auto* arrangement = Find<TableArrangementControl>();
        EXPECT_NE(arrangement, nullptr);
        return *arrangement;
    }
    // How tall one line of the text is drawn, in window pixels.
    float PixelSize(const Engine::Text* text) const {
        const Engine::Canvas* canvas = Engine::Canvas::Of(text->GetObject());
        const Engine::RectTransform* rt = text->GetRectTransform();
        const Engine::Vec2 a = canvas->WorldToScreen(rt->TransformPoint({0, 0}));
        const Engine::Vec2 b = canvas->WorldToScreen(rt->TransformPoint({0, 1}));
        return text->FontSize() * std::abs(b.Y - a.Y);
    }
    std::vector<std::string> HandCards() const {
        std::vector<std::string> cards;
        for (const CardItem* item : _table->Widgets().PlayerHandControl().Cards) cards.push_back(item->Card->ToString());
        return cards;
    }
    // Every card of the player's hand lies in its slot of the current arrangement.
    void ExpectHandArranged() const {
        const PlayerHandControl* hand = &_table->Widgets().PlayerHandControl();
        const int n = static_cast<int>(hand->Cards.size());
        std::vector<Engine::Vec2> slots;
        for (int i = 0; i < n; ++i) slots.push_back(hand->GetCardPosition(i, n));
        for (const CardItem* item : hand->Cards) {
            const Engine::Vec2 at = item->Rt->AnchoredPosition();
            const bool inSlot = std::any_of(slots.begin(), slots.end(), [at](Engine::Vec2 slot) {
                return std::abs(slot.X - at.X) < 0.5f && std::abs(slot.Y - at.Y) < 0.5f;
            });
            EXPECT_TRUE(inSlot) << item->Card->ToString() << " at " << at.X << "," << at.Y;
        }
    }
};

// The shapes of common windows and the arrangement each gets: 4:3 and 5:4 are tall, 16:10 and wider
// are wide, 3:2 is the first wide one.
TEST_F(AppTableShape, EachWindowShapeGetsItsArrangementAndReadableLabelsWhenTall) {
    Launch();
    const struct {
        Engine::Vec2 Size;
        bool Tall;
    } cases[] = {{{800, 600}, true},   {{1024, 768}, true},   {{1280, 1024}, true}, {{1440, 960}, false},
                 {{1280, 800}, false}, {{1280, 720}, false}, {{1920, 1080}, false}, {{2560, 1080}, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(static_cast<int>(c.Size.X)) + "x" + std::to_string(static_cast<int>(c.Size.Y)));
        Resize(c.Size);
        EXPECT_EQ(Arrangement().IsTall(), c.Tall);
        const TableLayout& layout = Arrangement().Current();
        EXPECT_EQ(Engine::RectTransform::Of(_table->Widgets().StockPile().GetObject())->AnchoredPosition(), layout.StockPosition);
        EXPECT_EQ(Find<Engine::Canvas>()->ReferenceResolution(), layout.ReferenceResolution);
        ExpectHandArranged();
    }

    // At 800x600 the smallest labels of the table are drawn about 12 pixels high or more (the wide
    // arrangement scaled into the window drew them at 8 to 11).
    Resize({800, 600});
    _table->Widgets().DealLabelControl().GetObject()->SetActive(true);
    _app->StepFrames(1);
    const std::pair<const char*, const Engine::Text*> labels[] = {
        {"deal label", _table->Widgets().DealLabelControl().GetObject()->GetComponent<Engine::Text>()},
        {"playing-to label", _table->Widgets().ScoreControl().GetObject()->FindDeep("WinningScore")->FindDeep("Label")->GetComponent<Engine::Text>()},
        {"deadwood counter", _table->Widgets().PlayerDeadwood().Text},
        {"cards button", _table->Widgets().RemainingCardsTooltipButton().FindDeep("label")->GetComponent<Engine::Text>()},
    };
    for (const auto& [name, text] : labels) {
        ASSERT_NE(text, nullptr) << name;
        EXPECT_GE(PixelSize(text), 12.0f) << name;
    }
}

// A window that turns tall and back in the middle of a turn keeps the game: the same cards in hand,
// a card in flight lands in the hand and every card ends in its new slot; back in the wide shape the
// table is where it was built.
TEST_F(AppTableShape, AShapeChangeRelaysTheTableAndKeepsTheGame) {
    Launch();
    const std::vector<std::string> before = HandCards();
    const Engine::Vec2 settingsBuilt = Engine::RectTransform::Of(_app->GetScene().Find("SettingsButton"))->AnchoredPosition();

    Resize({800, 600});
    ASSERT_TRUE(Arrangement().IsTall());
    EXPECT_EQ(HandCards(), before);
    EXPECT_EQ(State(), StateNames::WaitForPlayer);
    ExpectHandArranged();
    const auto& tall = Arrangement().Current();
    EXPECT_EQ(Engine::RectTransform::Of(_app->GetScene().Find("SettingsButton"))->AnchoredPosition(),
              tall.Widgets.at("SettingsButton").Position);
    EXPECT_EQ(Engine::RectTransform::Of(_table->Widgets().PlayerProfile())->AnchoredPosition(), tall.PlayerProfilePosition);

    // The player takes the upcard; the window turns wide while the card flies to the hand.
    Tap(_table->Widgets().DiscardPile().GetObject());
    _app->StepFrames(3);
    Resize({1920, 1080});
    _app->RunUntil([this] { return !_controller->GameContext().Busy; }, 5);
    _app->StepFrames(2);
    ASSERT_FALSE(Arrangement().IsTall());
    EXPECT_EQ(_table->Widgets().PlayerHandControl().Cards.size(), before.size() + 1);
    EXPECT_EQ(_controller->GameContext().PlayerHand().GetCards().size(), before.size() + 1);
    ExpectHandArranged();
    EXPECT_EQ(Engine::RectTransform::Of(_app->GetScene().Find("SettingsButton"))->AnchoredPosition(), settingsBuilt);
    EXPECT_EQ(Engine::RectTransform::Of(_table->Widgets().StockPile().GetObject())->AnchoredPosition(), Arrangement().Current().StockPosition);
    EXPECT_EQ(Engine::RectTransform::Of(_table->Widgets().PlayerProfile())->AnchoredPosition(), Arrangement().Current().PlayerProfilePosition);
}

} // namespace
} // namespace CorvaneLab::AppTest
