// The tips the table shows on its own: when they come, where they lie and when they go.
#include "app_fixture.h"

#include <algorithm>
#include <functional>
#include <vector>

#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "flow/AutoPlayer.h"
#include "preferences/SettingNames.h"
#include "preferences/SettingsController.h"
#include "table/BottomTipControl.h"
#include "table/CardItem.h"
#include "table/CardsPlayedTipControl.h"
#include "table/OpponentHandControl.h"
#include "table/RemainingCardsControl.h"
#include "table/TutorialControl.h"
#include "tutorial/TutorialController.h"

namespace CorvaneLab::AppTest {
namespace {

struct TipBox {
    float Left, Bottom, Right, Top;
    bool Overlaps(const TipBox& o) const { return Left < o.Right && o.Left < Right && Bottom < o.Top && o.Bottom < Top; }
};

class AppTableTips : public AppFixture {
protected:
    CardsPlayedTipControl& Tip() { return *&_table->Widgets().CardsPlayedTipControl(); }

    TipBox BoxOf(const Engine::Object* o) {
        const auto* canvas = Find<Engine::Canvas>();
        TipBox b{1e9f, 1e9f, -1e9f, -1e9f};
        for (const Engine::Vec2& corner : Engine::RectTransform::Of(o)->GetWorldCorners()) {
            const Engine::Vec2 p = canvas->WorldToScreen(corner);
            b = {std::min(b.Left, p.X), std::min(b.Bottom, p.Y), std::max(b.Right, p.X), std::max(b.Top, p.Y)};
        }
        return b;
    }

    bool OtherTipOrPopupShown() {
        return (_table->Widgets().TutorialControl() && _table->Widgets().TutorialControl()->IsShowingTips()) || _table->Widgets().BottomTipControl().IsShown() ||
               Popups().IsShowingPopups();
    }

    // A fresh store's first game played by the autoplay, frame by frame, with a look at every frame.
    void PlayTheFirstGame(const std::function<void()>& everyFrame) {
        _store->DeleteAll();
        _store->SetInt("gdprconsent", 1);
        _app.reset();
        _app = std::make_unique<Engine::App>(Engine::Clock::Mode::Virtual, Frame);
        _app->SetInputSink(&_input);
        _app->SetWindowSize({1920, 1080});
        TableScene::Options options;
        options.AssetsDir = Assets();
        options.AutoplayGames = 1;
        options.AnalyticsEnabled = false;
        SceneCatalog::RegisterAll(*_app, options);
        _app->LoadScene(SceneCatalog::MainScene);
        _controller = Find<GameController>();
        _table = Find<UIController>();
        AutoPlayer* player = Find<AutoPlayer>();
        ASSERT_NE(player, nullptr);
        player->QuitWhenDone = false;
        const double end = _app->GetClock().Time() + 1200;
        while (!player->IsDone() && _app->GetClock().Time() < end) {
            _app->Step(Frame);
            everyFrame();
        }
        ASSERT_TRUE(player->IsDone());
        EXPECT_EQ(player->Result().Failure, "");
    }
};

// Through the tutorial and the first game: the tip comes once, on the player's turn with nothing else on
// show, beside its button and off the opponent's plate and cards, and goes after a few seconds.
TEST_F(AppTableTips, TheCardsPlayedTipShowsOnceAloneBesideItsButtonForAFewSeconds) {
    int showings = 0;
    double shownAt = 0;
    bool wasShown = false;
    std::vector<std::string> faults;
    PlayTheFirstGame([&] {
        const bool shown = Tip().IsShown();
        const double now = _app->GetClock().Time();
        if (shown && !wasShown) {
            ++showings;
            shownAt = now;
            if (OtherTipOrPopupShown()) faults.push_back("it came over another tip or a popup");
            const TipBox tip = BoxOf(Tip().GetObject());
            if (tip.Overlaps(BoxOf(_table->Widgets().OpponentProfile()))) faults.push_back("it covers the opponent's plate");
            for (CardItem* card : _table->Widgets().OpponentHandControl().Cards)
                if (tip.Overlaps(BoxOf(card->GetObject()))) faults.push_back("it covers an opponent's card");
            if (tip.Overlaps(BoxOf(&_table->Widgets().RemainingCardsTooltipButton()))) faults.push_back("it covers its button");
            if (!_table->Widgets().RemainingCardsTooltipButton().ActiveInHierarchy()) faults.push_back("its button is not there");
        }
        if (shown && now - shownAt > Tip().ShowDuration + 0.5) {
            faults.push_back("it stayed longer than its time");
            Tip().Hide(false);
        }
        wasShown = shown;
    });
    EXPECT_EQ(showings, 1);
    EXPECT_TRUE(TutorialController::Instance()->HasShownTutorialTip(TutorialTips::CardsPlayed));
    for (const std::string& fault : faults) ADD_FAILURE() << fault;
}

// What a run-out turn timer played is said along the bottom for its few seconds; a tip that stays
// (the disclosure's) takes its place and is not cut short by it.
TEST_F(AppTableTips, ATimedBottomTipGoesAfterItsSecondsAndGivesWayToOneThatStays) {
    Launch();
    BottomTipControl& tip = *&_table->Widgets().BottomTipControl();
    const double seconds = _table->Data().TimeoutTipShowDuration;
    ASSERT_GT(seconds, 1.0);
    tip.ShowFor("Time's up", seconds);
    Run(seconds - 0.5);
    EXPECT_TRUE(tip.IsShown());
    EXPECT_EQ(tip.Text->GetText(), "Time's up");
    Run(1.0);
    EXPECT_FALSE(tip.IsShown());
    EXPECT_FALSE(_log.Contains(Engine::LogLevel::Warning, "Routine could not be started"));

    tip.ShowFor("Time's up", seconds);
    Run(0.5);
    tip.Show("tutorial/tip/lowest-deadwood-wins");
    Run(seconds + 1);
    EXPECT_TRUE(tip.IsShown());
    EXPECT_EQ(tip.Text->GetText(), Engine::Localization::Instance().Translate("tutorial/tip/lowest-deadwood-wins"));
}

TEST_F(AppTableTips, UsingTheCardsButtonPutsTheTipAway) {
    Launch();
    if (!SettingsController::Instance()->CardsTooltipOn())
        SettingsController::Instance()->ToggleBoolSetting(SettingNames::CardRemainingTooltip);
    Run(0.5);
    ASSERT_TRUE(_table->Widgets().RemainingCardsTooltipButton().ActiveInHierarchy());
    Tip().Show();
    Run(0.5);
    ASSERT_TRUE(Tip().IsShown());
    Tap(&_table->Widgets().RemainingCardsTooltipButton());
    Settle();
    EXPECT_FALSE(Tip().IsShown());
    EXPECT_TRUE(_table->Widgets().RemainingCardsControl().IsShowing());
}

} // namespace
} // namespace CorvaneLab::AppTest
