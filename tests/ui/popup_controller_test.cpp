#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/App.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/input/InputSystem.h"
#include "engine/platform/LogCapture.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiBuilder.h"
#include "common/ISoundPlayer.h"
#include "ui/Popup.h"
#include "ui/PopupBackground.h"
#include "ui/PopupController.h"
#include "ui/Screen.h"
#include "ui/ScreenController.h"

namespace CorvaneLab {
namespace {

class TestPopup : public Popup {
public:
    explicit TestPopup(PopupNames id) : _id(id) {}
    PopupNames Id() const override { return _id; }
    void OnShowing(const PopupData& inData) override {
        ++Showings;
        LastData = inData;
    }
    void OnShown() override { ++Shown; }
    void OnClosed() override { ++Closed; }
    void OnBackgroundClicked() override { ++BackgroundTaps; }

    int Showings = 0, Shown = 0, Closed = 0, BackgroundTaps = 0;
    PopupData LastData;

private:
    PopupNames _id;
};

class TestScreen : public Screen {
public:
    ScreenNames Id() const override { return ScreenNames::Game; }
    // Counts instead of navigating, so any back press that gets past the popups leaves a trace.
    void GoBack() override { ++GoBacks; }
    int GoBacks = 0;
};

// Two popups and one screen in a headless scene; the back key goes through the real input path.
class PopupControllerTest : public ::testing::Test {
protected:
    PopupControllerTest() : _app(Engine::Clock::Mode::Virtual, 0.01) {
        _app.SetInputSink(&_input);
        Engine::Canvas* canvas = Engine::UiBuilder::CreateCanvas(_app.GetScene(), "Canvas");
        Engine::Object* root = canvas->GetObject();
        Engine::Object* services = _app.GetScene().CreateObject("Services", root);
        services->AddComponent<Engine::RectTransform>();
        _screens = services->AddComponent<ScreenController>();
        _popups = services->AddComponent<PopupController>();
        _screens->SetPopupController(_popups);
        Engine::RectTransform* screenRt = Engine::UiBuilder::CreateRect(root, "Screen", {1920, 1080});
        _screen = screenRt->GetObject()->AddComponent<TestScreen>();
        _screens->Screens = {_screen};
        _settings = MakePopup(root, PopupNames::Settings, true);
        _rate = MakePopup(root, PopupNames::Rate, false);
        _popups->SetPopups({_settings, _rate});
        _app.StepFrames(1);
        _screens->Initialize();
        _screens->Show(ScreenNames::Game, false, true, false);
        _app.StepFrames(1);
    }

    // Builds the parts a popup animates: a full-size background that fades and a body that scales.
    // The body serves as both container and content, so width limits and scaling act on the same
    // rectangle.
    TestPopup* MakePopup(Engine::Object* root, PopupNames id, bool closableByBack) {
        Engine::RectTransform* rt = Engine::UiBuilder::CreateRect(root, std::string(PopupNamesName(id)), {1920, 1080});
        Engine::Image* background = Engine::UiBuilder::CreateImage(rt->GetObject(), "Background", {1920, 1080});
        Engine::RectTransform* body = Engine::UiBuilder::CreateRect(rt->GetObject(), "Body", {1000, 600});
        TestPopup* popup = rt->GetObject()->AddComponent<TestPopup>(id);
        popup->Background = background;
        popup->UIContainer = body;
        popup->PopupContent = body;
        popup->CanBeHiddenByBackButton = closableByBack;
        return popup;
    }

    void Back() {
        _app.InjectKey({Engine::KeyCode::Back, true, 0});
        _app.StepFrames(1);
    }
    // Half a second is meant to outlast one show or hide animation; checks placed before this call
    // see the state in mid-animation.
    void Settle() { _app.RunFor(0.5); }

    Engine::App _app;
    Engine::InputSystem _input;
    ScreenController* _screens = nullptr;
    PopupController* _popups = nullptr;
    TestScreen* _screen = nullptr;
    TestPopup* _settings = nullptr;
    TestPopup* _rate = nullptr;
};

struct RecordingSounds : ISoundPlayer {
    std::vector<Sfx> Played;
    void PlaySound(Sfx sfx) override { Played.push_back(sfx); }
};

// A popup knows nothing global: its own Hide, its sounds and a tap on its dimmer go through the
// controller that lists or shows it.
TEST_F(PopupControllerTest, APopupHidesSoundsAndTakesBackgroundTapsThroughItsController) {
    RecordingSounds sounds;
    _popups->SetSounds(&sounds);
    _settings->Background->GetObject()->AddComponent<PopupBackground>();
    _popups->SetPopups({_settings, _rate});
    _popups->Show(PopupNames::Settings, false);
    Engine::PointerEventData tap;
    _settings->Background->GetObject()->GetComponent<PopupBackground>()->OnPointerClick(tap);
    EXPECT_EQ(_settings->BackgroundTaps, 1);
    _settings->Hide();
    Settle();
    EXPECT_FALSE(_settings->IsShowing);
    EXPECT_EQ(sounds.Played, (std::vector<Sfx>{Sfx::PopupOpen, Sfx::PopupClose}));

    // One shown without being listed hides through the controller that showed it.
    TestPopup* unlisted = MakePopup(_screen->GetObject(), PopupNames::Leaderboard, false);
    _popups->Show(unlisted, PopupData{}, nullptr, false, false);
    ASSERT_TRUE(_popups->IsShowingPopup(PopupNames::Leaderboard));
    unlisted->Hide();
    Settle();
    EXPECT_FALSE(_popups->IsShowingPopup(PopupNames::Leaderboard));
    EXPECT_FALSE(unlisted->IsShowing);
}

TEST_F(PopupControllerTest, ShowingGrowsTheBodyAndOnlyAnAnimatedShowReportsShown) {
    // The body was made 1000 wide, so 800 proves that the limit was applied during the fixture's
    // frames.
    EXPECT_FLOAT_EQ(_settings->PopupContent->Width(), 800);  // limited to MaxWidth at start
    _popups->Show(PopupNames::Settings, PopupData{42});
    EXPECT_TRUE(_popups->IsBusy());
    EXPECT_EQ(_settings->Showings, 1);  // at once, while the animation starts
    EXPECT_EQ(std::any_cast<int>(_settings->LastData.at(0)), 42);
    // Growth starts from zero scale in the same call, before any frame has run.
    EXPECT_FLOAT_EQ(_settings->UIContainer->LocalScale().X, 0);
    Settle();
    EXPECT_FALSE(_popups->IsBusy());
    EXPECT_EQ(_settings->Shown, 1);
    EXPECT_FLOAT_EQ(_settings->UIContainer->LocalScale().X, 1);
    EXPECT_NEAR(_settings->Background->GetColor().A, _settings->BackgroundAlpha, 1e-4);

    // The bool overload turns the animation off, so the controller is not busy even right after
    // the call.
    _popups->Show(PopupNames::Rate, false);
    EXPECT_FALSE(_popups->IsBusy());
    Settle();
    // Settling first rules out a late callback: an instant show skips OnShown altogether, so code
    // that relies on it must not assume it follows every show.
    EXPECT_EQ(_rate->Shown, 0);
    EXPECT_EQ(_popups->CurrentPopup(), _rate);
}

TEST_F(PopupControllerTest, ReshowingRefreshesOnlyWhenForcedAndUnknownIdsWarn) {
    _popups->Show(PopupNames::Settings, PopupData{1}, nullptr, false, false);
    // The popup is already open, so without the last flag this call is dropped along with its
    // data; the forced one below delivers 3.
    _popups->Show(PopupNames::Settings, PopupData{2}, nullptr, false, false);
    EXPECT_EQ(_settings->Showings, 1);
    _popups->Show(PopupNames::Settings, PopupData{3}, nullptr, false, true);
    EXPECT_EQ(_settings->Showings, 2);
    EXPECT_EQ(std::any_cast<int>(_settings->LastData.at(0)), 3);

    Engine::LogCapture log(false);
    _popups->Show(PopupNames::Leaderboard);
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Warning, "Popup with id Leaderboard is not defined!"));
    // Hiding an id that has no popup must leave the open one alone.
    _popups->Hide(PopupNames::Leaderboard);
    EXPECT_TRUE(_popups->IsShowingPopup(PopupNames::Settings));
}

TEST_F(PopupControllerTest, HidingTheTopMakesTheOneBelowCurrentAtOnceAndCallsBackAtTheEnd) {
    _popups->Show(PopupNames::Settings, false);
    int calls = 0;
    bool cancelled = true;
    // The callback receives the cancelled flag and the data given to Hide. The flag starts as true
    // above, so the false seen later must come from the call.
    _popups->Show(PopupNames::Rate, PopupData{}, [&](bool c, const PopupData& out) {
        ++calls;
        cancelled = c;
        EXPECT_EQ(std::any_cast<std::string>(out.at(0)), "rated");
    });
    Settle();
    _rate->Hide(PopupData{std::string("rated")});
    EXPECT_EQ(_popups->CurrentPopup(), _settings);  // before the animation ends
    // The callback waits for the closing animation even though the popup below is already current.
    EXPECT_EQ(calls, 0);
    Settle();
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(cancelled);
    EXPECT_EQ(_rate->Closed, 1);
    EXPECT_FALSE(_rate->GetObject()->ActiveSelf());
    EXPECT_FALSE(_rate->Background->GetObject()->ActiveSelf());
    EXPECT_FALSE(_popups->IsShowingPopup(PopupNames::Rate));
}

// The hide plays the show's curve backwards: the body overshoots a little at the start and ends at
// zero, never turning inside out on the way (an overshooting curve applied as it stands would).
TEST_F(PopupControllerTest, HidingShrinksTheBodyToZeroWithoutPassingIt) {
    for (Engine::Ease curve : {Engine::Ease::OutBack, Engine::Ease::OutElastic, Engine::Ease::OutQuad}) {
        SCOPED_TRACE(Engine::Eases::Name(curve));
        // The curve is set before the show because the same one drives both directions.
        _settings->AnimationCurve = curve;
        _popups->Show(PopupNames::Settings);
        Settle();
        _popups->Hide(PopupNames::Settings);
        float least = 1;
        // Hiding ends by deactivating the popup, which ends this loop. Stepping one frame at a
        // time catches a dip below zero that a look at the end state alone would miss.
        while (_settings->GetObject()->ActiveSelf()) {
            _app.StepFrames(1);
            least = std::min(least, _settings->UIContainer->LocalScale().X);
        }
        EXPECT_GE(least, 0.0f);
        EXPECT_FLOAT_EQ(_settings->UIContainer->LocalScale().X, 0.0f);
    }
}

TEST_F(PopupControllerTest, BackKeyClosesOnlyWhatMayBeClosedAndNeverFallsThroughToTheScreen) {
    // A popup that may not be closed by the key keeps it from the screen.
    _popups->Show(PopupNames::Rate, false);
    Back();
    Settle();
    EXPECT_TRUE(_popups->IsShowingPopup(PopupNames::Rate));
    EXPECT_EQ(_screen->GoBacks, 0);

    // While a popup animates the key does nothing.
    _popups->Show(PopupNames::Settings);
    // Settings is closable, so it is the running animation alone that blocks the key here. The
    // same press after settling closes it.
    Back();
    Settle();
    EXPECT_TRUE(_popups->IsShowingPopup(PopupNames::Settings));

    // The closable popup on top closes; the same press does not reach the screen.
    Back();
    Settle();
    EXPECT_FALSE(_popups->IsShowingPopup(PopupNames::Settings));
    // One press closes one popup: Rate was opened first and is still there below.
    EXPECT_EQ(_popups->CurrentPopup(), _rate);
    EXPECT_EQ(_screen->GoBacks, 0);

    _popups->HideAll();
    Settle();
    EXPECT_FALSE(_popups->IsShowingPopups());
    // With no popup open or closing, the key reaches the screen. The popups had to settle first,
    // since a controller still busy closing swallows the press.
    Back();
    EXPECT_EQ(_screen->GoBacks, 1);
}

TEST_F(PopupControllerTest, ShowingTheCurrentScreenAgainRaisesNoChangeAndUnknownScreensLogAnError) {
    int changes = 0;
    // Subscribed after the fixture has shown Game, so that first change is not counted.
    _screens->OnScreenChanged.Subscribe([&](std::optional<ScreenNames>, ScreenNames) { ++changes; });
    _screens->Show(ScreenNames::Game);
    EXPECT_EQ(changes, 0);
    EXPECT_EQ(_screens->CurrentScreen(), _screen);
    EXPECT_FALSE(_screens->PreviousScreenId().has_value());

    // A transition is running: another show waits for it.
    EXPECT_TRUE(_screens->IsBusy());
    Settle();
    EXPECT_FALSE(_screens->IsBusy());

    _screens->Screens.clear();
    Engine::LogCapture log(false);
    _screens->Show(ScreenNames::Game);
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Error, "[ScreenController] Could not find screen with the given screenId: Game"));
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Warning, "[ScreenTransitionController] No Screen exists with the id Game"));
    // A failed lookup leaves the current screen as it was.
    EXPECT_EQ(_screens->CurrentScreen(), _screen);
}

} // namespace
} // namespace CorvaneLab
