// The table of the real composition over stored games: what the counters, the remaining-cards panel,
// the call banners and the disclosure show after a resume, a new game and a restart.
#include "app_fixture.h"

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "flow/crafted_save.h"
#include "preferences/SettingsController.h"
#include "rules/NewGameOptions.h"
#include "table/CallControl.h"
#include "table/CardItem.h"
#include "table/CardsPlayedTipControl.h"
#include "table/DeadwoodCounterControl.h"
#include "table/DeadwoodDecreaseIndicatorControl.h"
#include "table/OpponentHandControl.h"
#include "table/PlayerHandControl.h"
#include "table/ScoreControl.h"
#include "table/RemainingCardsControl.h"
#include "table/StockPile.h"
#include "engine/platform/DeviceInfo.h"
#include "engine/render/HeadlessRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace CorvaneLab::AppTest {
namespace {

using AppTable = AppFixture;
using FlowTest::Crafted;
using FlowTest::StoreCrafted;

constexpr const char* PlayerTen = "6C 7C 8C 6D 7D 8D 6S 7S 8S 9S";       // deadwood 9
constexpr const char* OpponentTen = "AD 5C 9H KH 3D 7H JS 2H 6H 10C";     // deadwood 53
constexpr const char* OpponentEleven = "AD 5C 9H KH 3D 7H JS 2H 6H 10C QC";

// The player's counter shows the player's hand whoever is on turn: from the first frame of a resume into
// the computer's turn (saved after its take), through that turn; and a resume at the round result
// shows no counter and no cards button behind the result.
TEST_F(AppTable, ThePlayersDeadwoodCounterAlwaysShowsThePlayersHand) {
    Launch();
    SettingsController::Instance()->ToggleBoolSetting(SettingNames::CardRemainingTooltip);
    StoreCrafted(*_store, {PlayerTen, OpponentEleven, StateNames::WaitForOpponent, 1, 10});
    Build();
    int framesChecked = 0;
    _app->RunUntil([&] {
        if (_table->Widgets().PlayerDeadwood().IsShown() && _table->Widgets().PlayerDeadwood().ShownValue()) {
            EXPECT_EQ(*_table->Widgets().PlayerDeadwood().ShownValue(),
                      _controller->GameContext().PlayerHand().GetDeadwoodValue())
                << "in " << (State() ? StateNamesName(*State()) : "no state");
            ++framesChecked;
        }
        return State() == StateNames::WaitForPlayer;
    }, 30);
    EXPECT_GT(framesChecked, 0);

    StoreCrafted(*_store, {PlayerTen, OpponentTen, StateNames::RoundResult, 0, 10, true});
    Build();
    _app->RunUntil([&] { return State() == StateNames::RoundResult; }, 10);
    ASSERT_EQ(State(), StateNames::RoundResult);
    Run(0.5);
    EXPECT_FALSE(_table->Widgets().PlayerDeadwood().IsShown());
    EXPECT_FALSE(_table->Widgets().RemainingCardsTooltipButton().ActiveSelf());
}

// A table waiting for the player lets the loop sleep: nothing animates there, hidden popups included.
TEST_F(AppTable, ATableWaitingForThePlayerRunsNoAnimation) {
    Launch();
    Run(5);
    ASSERT_EQ(State(), StateNames::WaitForPlayer);
    EXPECT_EQ(_app->Tweens().ActiveCount(), 0u);
    EXPECT_FALSE(_app->Routines().NeedsNextFrame());
}

// The remaining-cards panel is open exactly when the player left it open: closed stays closed at the
// next game, open comes back open after a restart.
TEST_F(AppTable, TheRemainingCardsPanelFollowsWhatThePlayerLeft) {
    Launch();
    SettingsController* settings = SettingsController::Instance();
    settings->ToggleBoolSetting(SettingNames::CardRemainingTooltip);
    RemainingCardsControl* panel = &_table->Widgets().RemainingCardsControl();
    _controller->Trigger(StateTrigger::ToggleCardsTooltip);
    Run(0.5);
    ASSERT_TRUE(panel->IsShowing());
    EXPECT_TRUE(settings->IsShowingRemainingCardsTooltip());

    panel->OnClose();
    Run(0.5);
    EXPECT_FALSE(panel->IsShowing());
    NewGameOptions options;
    options.ForceStart = true;
    _controller->Trigger(StateTrigger::NewGame, options);
    RunUntilPlayerTurn();
    Run(0.5);
    EXPECT_FALSE(panel->IsShowing()) << "closed by the player, it stays closed in the next game";

    _controller->Trigger(StateTrigger::ToggleCardsTooltip);
    Run(0.5);
    ASSERT_TRUE(panel->IsShowing());
    Launch();
    Run(0.5);
    EXPECT_TRUE(_table->Widgets().RemainingCardsControl().IsShowing()) << "left open, it is open after a restart";
}

// The controls of the table each have their own place on the player's turn: none lies over another or
// over a card (the remaining-cards button and the opponent's profile once shared a corner), and the
// panel the player opens over the table, and the tip pointing at its button, lie above the profiles.
// The same holds in the tall arrangement of 4:3 windows.
TEST_F(AppTable, NoTableControlCoversAnotherOrACard) {
    Launch();
    SettingsController::Instance()->ToggleBoolSetting(SettingNames::CardRemainingTooltip);
    Run(0.5);
    const auto* canvas = Find<Engine::Canvas>();
    struct Box {
        float Left, Bottom, Right, Top;
        bool Overlaps(const Box& o) const { return Left < o.Right && o.Left < Right && Bottom < o.Top && o.Bottom < Top; }
    };
    const auto box = [canvas](const Engine::Object* o) {
        Box b{1e9f, 1e9f, -1e9f, -1e9f};
        for (const Engine::Vec2& corner : Engine::RectTransform::Of(o)->GetWorldCorners()) {
            const Engine::Vec2 p = canvas->WorldToScreen(corner);
            b = {std::min(b.Left, p.X), std::min(b.Bottom, p.Y), std::max(b.Right, p.X), std::max(b.Top, p.Y)};
        }
        return b;
    };
    for (const Engine::Vec2 size : {Engine::Vec2{1920, 1080}, Engine::Vec2{800, 600}, Engine::Vec2{1024, 768}}) {
        SCOPED_TRACE(std::to_string(static_cast<int>(size.X)) + "x" + std::to_string(static_cast<int>(size.Y)));
        Engine::DeviceInfo::SetScreenSize(static_cast<int>(size.X), static_cast<int>(size.Y));
        _app->SetWindowSize(size);
        for (Engine::Canvas* root : Engine::Canvas::RootCanvases(_app->GetScene())) root->SetScreen(size, size);
        _app->StepFrames(2);
        const TableWidgets& w = _table->Widgets();
        std::vector<std::pair<std::string, const Engine::Object*>> controls = {
            {"score", w.ScoreControl().GetObject()},
            {"settings button", _app->GetScene().Find("SettingsButton")},
            {"new-game button", &w.NewGameButton()},
            {"remaining-cards button", &w.RemainingCardsTooltipButton()},
            {"player profile", w.PlayerProfile()},
            {"opponent profile", w.OpponentProfile()},
            {"player deadwood", w.PlayerDeadwood().GetObject()}};
        // The calls and the deadwood note show over the same table: the knock banner once lay under the
        // player's profile, and the "-(10)" note was cut by it.
        w.PlayerCallControl().Show(ActionNames::Knock, 5);
        w.OpponentCallControl().Show(ActionNames::Pass, 5);
        w.DeadwoodDecreaseIndicatorControl().Show(10);
        _app->StepFrames(1);
        controls.push_back({"player's call", w.PlayerCallControl().GetObject()});
        controls.push_back({"player's caller tab", w.PlayerCallControl().GetObject()->FindDeep("CallerTab")});
        controls.push_back({"opponent's call", w.OpponentCallControl().GetObject()});
        controls.push_back({"opponent's caller tab", w.OpponentCallControl().GetObject()->FindDeep("CallerTab")});
        controls.push_back({"deadwood note", w.DeadwoodDecreaseIndicatorControl().GetObject()});
        for (const auto& [name, control] : controls) {
            ASSERT_NE(control, nullptr) << name;
            EXPECT_TRUE(control->ActiveInHierarchy()) << name;
        }
        std::vector<std::pair<std::string, const Engine::Object*>> cards;
        for (CardItem* card : w.PlayerHandControl().Cards) cards.push_back({card->Card->ToString(), card->GetObject()});
        for (CardItem* card : w.OpponentHandControl().Cards) cards.push_back({"an opponent's card", card->GetObject()});
        for (std::size_t i = 0; i < controls.size(); ++i) {
            for (std::size_t j = i + 1; j < controls.size(); ++j) {
                if (controls[j].second->IsChildOf(controls[i].second)) continue; // a banner's own tab may touch it
                EXPECT_FALSE(box(controls[i].second).Overlaps(box(controls[j].second)))
                    << "the " << controls[i].first << " covers the " << controls[j].first;
            }
            for (const auto& [name, card] : cards)
                EXPECT_FALSE(box(controls[i].second).Overlaps(box(card))) << "the " << controls[i].first << " covers " << name;
        }
    }
    Engine::DeviceInfo::SetScreenSize(1920, 1080);

    // The remaining-cards panel, the tip pointing at its button, the calls and the note are drawn over the
    // profiles.
    for (const Engine::Object* view : {_table->Widgets().RemainingCardsControl().GetObject(), _table->Widgets().CardsPlayedTipControl().GetObject(),
                                       _table->Widgets().PlayerCallControl().GetObject(), _table->Widgets().OpponentCallControl().GetObject(),
                                       _table->Widgets().DeadwoodDecreaseIndicatorControl().GetObject()}) {
        for (const Engine::Object* profile : {_table->Widgets().PlayerProfile(), _table->Widgets().OpponentProfile()}) {
            if (profile->Parent() == view->Parent()) {
                EXPECT_GT(view->GetSiblingIndex(), profile->GetSiblingIndex()) << view->Name();
            }
        }
    }
}

// The table looks the same from its first drawn frame as after a popup opened and closed over it: the
// stock (first of the pictures drawn) once came out a pixel off until a size had been asked for three
// times, and every picture seen once per frame with it.
TEST_F(AppTable, TheFirstFrameOfTheTableIsDrawnAsItIsAfterAPopup) {
    Launch();
    Run(0.5);
    Engine::HeadlessRenderer renderer{1920, 1080};
    const auto capture = [&] {
        _app->SetRenderer(&renderer);
        _app->RequestRedraw();
        _app->StepFrames(1);
        _app->SetRenderer(nullptr);
        return renderer.Capture();
    };
    const Engine::Bitmap before = capture();
    Popups().Show(PopupNames::Settings);
    Settle();
    capture();
    Popups().HideAll();
    Settle();
    const Engine::Bitmap after = capture();

    const auto* canvas = Find<Engine::Canvas>();
    int left = before.Width, top = before.Height, right = 0, bottom = 0;
    for (const Engine::Vec2& corner : Engine::RectTransform::Of(_table->Widgets().StockPile().GetObject())->GetWorldCorners()) {
        const Engine::Vec2 p = canvas->WorldToScreen(corner);
        left = std::min(left, static_cast<int>(p.X));
        right = std::max(right, static_cast<int>(p.X));
        top = std::min(top, static_cast<int>(p.Y));
        bottom = std::max(bottom, static_cast<int>(p.Y));
    }
    ASSERT_LT(left, right);
    int stockDiffers = 0, tableDiffers = 0;
    for (int y = 0; y < before.Height; ++y)
        for (int x = 0; x < before.Width; ++x) {
            if (before.At(x, y) == after.At(x, y)) continue;
            ++tableDiffers;
            if (x >= left && x <= right && y >= top && y <= bottom) ++stockDiffers;
        }
    EXPECT_EQ(stockDiffers, 0) << "stock drawn at " << left << "," << top << " - " << right << "," << bottom;
    EXPECT_EQ(tableDiffers, 0);
}

// Each call banner says who called and each disclosed hand whose it is, in the language of the table.
TEST_F(AppTable, CallsAndDisclosedHandsSayWhoseTheyAre) {
    for (const char* language : {"en", "de"}) {
        SCOPED_TRACE(language);
        _store->DeleteAll();
        _store->SetInt("CurrentTutorialStageKey", 410); // past the tutorial, as the fixture starts
        Launch(language);
        const std::string you = Engine::Localization::Instance().Translate("common/you");
        const std::string opponent = Engine::Localization::Instance().Translate("common/opponent");
        ASSERT_NE(you, opponent);
        _table->Widgets().PlayerCallControl().Show(ActionNames::Knock, 1);
        _table->Widgets().OpponentCallControl().Show(ActionNames::Pass, 1);
        EXPECT_EQ(_table->Widgets().PlayerCallControl().CallerText->GetText(), you);
        EXPECT_EQ(_table->Widgets().OpponentCallControl().CallerText->GetText(), opponent);

        _table->Widgets().PlayerHandControl().Disclose();
        _table->Widgets().OpponentHandControl().Disclose();
        ASSERT_NE(_table->Widgets().PlayerHandControl().OwnerTag, nullptr);
        EXPECT_TRUE(_table->Widgets().PlayerHandControl().OwnerTag->GetObject()->ActiveSelf());
        EXPECT_EQ(_table->Widgets().PlayerHandControl().OwnerText->GetText(), you);
        EXPECT_EQ(_table->Widgets().OpponentHandControl().OwnerText->GetText(), opponent);
        // Beside its own hand: the player's tag below the opponent's.
        EXPECT_LT(_table->Widgets().PlayerHandControl().OwnerTag->Position().Y, _table->Widgets().OpponentHandControl().OwnerTag->Position().Y);
        // A call made while the hands lie open (a layoff) does not name the side a second time.
        EXPECT_TRUE(_table->Widgets().PlayerCallControl().CallerText->GetObject()->ActiveInHierarchy());
        _table->Widgets().OpponentCallControl().Show(ActionNames::Layoff, 1);
        EXPECT_FALSE(_table->Widgets().OpponentCallControl().CallerText->GetObject()->ActiveInHierarchy());
    }
}

} // namespace
} // namespace CorvaneLab::AppTest
