// The table, its popups and its panels keep inside the safe area the platform reports and above the
// advertising banner along its bottom, at every shape from 4:3 to 21:9 and every size from 800x600 to
// 3840x2160; without a banner they take the whole safe area.
#include "app_fixture.h"

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "engine/platform/DeviceInfo.h"
#include "preferences/SettingsController.h"
#include "services/AdStandInView.h"
#include "services/CorvaneManager.h"
#include "table/ActionButton.h"
#include "ui/Popup.h"
#include "table/CardItem.h"
#include "table/DeadwoodCounterControl.h"
#include "table/DiscardPile.h"
#include "table/HintButton.h"
#include "table/OpponentHandControl.h"
#include "table/PlayerHandControl.h"
#include "table/ScoreControl.h"
#include "table/StockPile.h"
#include "ui/AdjustableContent.h"

namespace CorvaneLab::AppTest {
namespace {

struct SafeBox {
    float Left = 1e9f, Top = 1e9f, Right = -1e9f, Bottom = -1e9f;  // window points, y down
    bool Inside(const SafeBox& o) const {
        constexpr float Slack = 0.5f;
        return Left >= o.Left - Slack && Right <= o.Right + Slack && Top >= o.Top - Slack && Bottom <= o.Bottom + Slack;
    }
};
std::ostream& operator<<(std::ostream& out, const SafeBox& b) {
    return out << "[" << b.Left << ".." << b.Right << " x " << b.Top << ".." << b.Bottom << "]";
}

class AppSafeArea : public AppFixture {
protected:
    void TearDown() override {
        Engine::DeviceInfo::SetScreenSize(1920, 1080);
        AppFixture::TearDown();
    }

    SafeBox ScreenBox(const Engine::Object* object) const {
        const Engine::Canvas* canvas = Engine::Canvas::Of(object);
        SafeBox box;
        for (const Engine::Vec2& corner : Engine::RectTransform::Of(object)->GetWorldCorners()) {
            const Engine::Vec2 p = canvas->WorldToScreen(corner);
            box = {std::min(box.Left, p.X), std::min(box.Top, p.Y), std::max(box.Right, p.X), std::max(box.Bottom, p.Y)};
        }
        return box;
    }
    // The window at this size, as the host and the renderer set it.
    void Resize(Engine::Vec2 size) {
        Engine::DeviceInfo::SetScreenSize(static_cast<int>(size.X), static_cast<int>(size.Y));
        _app->SetWindowSize(size);
        for (Engine::Canvas* canvas : Engine::Canvas::RootCanvases(_app->GetScene())) canvas->SetScreen(size, size);
        _app->StepFrames(2);
    }
    std::vector<std::pair<std::string, const Engine::Object*>> TableControls() const {
        std::vector<std::pair<std::string, const Engine::Object*>> controls;
        auto add = [&](const std::string& name, const Engine::Object* object) {
            if (object && object->ActiveInHierarchy()) controls.emplace_back(name, object);
        };
        for (const CardItem* item : _table->Widgets().PlayerHandControl().Cards) add("player card " + item->Card->ToString(), item->GetObject());
        for (const CardItem* item : _table->Widgets().OpponentHandControl().Cards) add("opponent card", item->GetObject());
        for (const ActionButton* button : _table->Actions().Buttons())
            add(std::string("button ") + std::string(ActionNamesName(button->Id)), button->GetObject());
        add("hint button", _table->Widgets().HintButton().GetObject());
        add("score panel", _table->Widgets().ScoreControl().GetObject());
        add("player deadwood", _table->Widgets().PlayerDeadwood().GetObject());
        add("new game button", &_table->Widgets().NewGameButton());
        add("settings button", _app->GetScene().Find("SettingsButton"));
        add("cards button", &_table->Widgets().RemainingCardsTooltipButton());
        add("player profile", _table->Widgets().PlayerProfile());
        add("opponent profile", _table->Widgets().OpponentProfile());
        add("stock", _table->Widgets().StockPile().GetObject());
        add("discard pile", _table->Widgets().DiscardPile().GetObject());
        return controls;
    }
    AdStandInView* Banner() { return Find<AdStandInView>(); }
};

TEST_F(AppSafeArea, TheTablePopupsAndPanelsKeepInsideTheSafeAreaAndAboveTheBanner) {
    struct Insets {
        const char* Name;
        const char* Text;
        float Top, Bottom, Left, Right;
    };
    const Insets insetsCases[] = {{"no safe area", "", 0, 0, 0, 0}, {"150/150/200/200", "150/150/200/200", 150, 150, 200, 200}};
    const Engine::Vec2 windows[] = {{800, 600}, {1024, 768}, {1280, 720}, {1920, 1080}, {2560, 1080}, {3440, 1440}, {3840, 2160}};
    for (const Insets& insets : insetsCases) {
        SCOPED_TRACE(insets.Name);
        _safeArea = insets.Text;
        Launch();
        SettingsController::Instance()->ToggleBoolSetting(SettingNames::CardRemainingTooltip);
        Run(0.5);
        ASSERT_NE(Banner(), nullptr);
        EXPECT_TRUE(Banner()->IsBannerVisible()) << "the game screen carries the banner";
        const auto controls = TableControls();
        ASSERT_GT(controls.size(), 28u);
        auto* settings = Popups().FindPopup(PopupNames::Settings);
        ASSERT_NE(settings, nullptr);
        for (const Engine::Vec2& window : windows) {
            SCOPED_TRACE(std::to_string(int(window.X)) + "x" + std::to_string(int(window.Y)));
            Resize(window);
            const float banner = 0.08f * window.Y;
            const SafeBox safe{insets.Left, insets.Top, window.X - insets.Right, window.Y - insets.Bottom};
            const SafeBox above{safe.Left, safe.Top, safe.Right, safe.Bottom - banner};
            // The banner runs along the bottom of the safe area, the table's controls all above it.
            const SafeBox bannerBox = ScreenBox(Banner()->GetObject()->Find("Banner"));
            EXPECT_NEAR(bannerBox.Bottom, safe.Bottom, 1.0f);
            EXPECT_NEAR(bannerBox.Top, safe.Bottom - banner, 1.0f);
            EXPECT_NEAR(bannerBox.Left, safe.Left, 1.0f);
            EXPECT_NEAR(bannerBox.Right, safe.Right, 1.0f);
            for (const auto& [name, control] : controls)
                EXPECT_TRUE(ScreenBox(control).Inside(above)) << name << " at " << ScreenBox(control) << " leaves " << above;

            Popups().Show(PopupNames::Settings);
            Settle();
            const Engine::Object* body = settings->GetObject()->FindDeep("Content");
            ASSERT_NE(body, nullptr);
            EXPECT_TRUE(ScreenBox(body).Inside(above)) << "the settings at " << ScreenBox(body) << " leave " << above;
            Popups().HideAll();
            Settle();
        }
        Resize({1920, 1080});
    }
}

// Without a banner (no fill, or a screen without one) the table takes the whole safe area.
TEST_F(AppSafeArea, WithoutABannerTheTableReachesTheBottomOfTheSafeArea) {
    _safeArea = "0/100/0/0";
    Launch();
    Run(0.5);
    const Engine::Object* area = _app->GetScene().FindObjectOfType<AdjustableContent>(true)->GetObject();
    Resize({1920, 1080});
    EXPECT_NEAR(ScreenBox(area).Bottom, 1080 - 100 - 0.08f * 1080, 1.0f);
    CorvaneManager::HideBanner();
    _app->StepFrames(2);
    EXPECT_FALSE(Banner()->IsBannerVisible());
    EXPECT_NEAR(ScreenBox(area).Bottom, 1080 - 100, 1.0f);
    CorvaneManager::ShowBanner();
    _app->StepFrames(2);
    EXPECT_NEAR(ScreenBox(area).Bottom, 1080 - 100 - 0.08f * 1080, 1.0f);
}

} // namespace
} // namespace CorvaneLab::AppTest
