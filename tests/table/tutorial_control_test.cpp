// The tutorial's tip bubble and pointing hands on the real table scene: one message at a time under one
// animation id, timed tips that hide or fall back to the message they replaced, and hands drawn below
// or above the popups.
#include "table_fixture.h"

#include "engine/platform/LogCapture.h"
#include "engine/text/LocalizationComponent.h"
#include "engine/ui/AlphaGroup.h"
#include "table/GameScreen.h"
#include "table/TapSpriteAnimation.h"
#include "table/PointingControl.h"
#include "table/TableHarness.h"
#include "table/TutorialControl.h"
#include "table/TutorialControlBuilder.h"
#include "table/TutorialTipControl.h"

namespace CorvaneLab::TableTest {
namespace {

class TutorialControlTest : public TableFixture {
protected:
    TutorialControlTest() {
        // The table's content in the safe area holds the screen and the popups.
        Engine::Object* root = _scene.Content;
        _popups = _scene.PopupLayer;
        _control = TutorialControlBuilder::Build(root, _scene.GameScreen->GetObject(), _popups, *_table);
        _tip = _control->TipControl;
        _app.StepFrames(1);
    }
    std::string Parameter() const { return _tip->TipLocalize->GetParameter("value").value_or(""); }
    double Fade() const { return _tip->ShowHideAnimationDuration; }

    Engine::Object* _popups = nullptr;
    TutorialControl* _control = nullptr;
    TutorialTipControl* _tip = nullptr;
};

TEST_F(TutorialControlTest, TheTableStartsWithoutTipsOrHands) {
    EXPECT_EQ(_table->Widgets().TutorialControl(), _control);
    EXPECT_FALSE(_control->IsShowingTips());
    EXPECT_EQ(_control->ShownPointingControl(PointingTypes::FromTop), nullptr);
    EXPECT_EQ(_control->ShownPointingControl(PointingTypes::Alternative), nullptr);
}

TEST_F(TutorialControlTest, AStageTipStaysAndTheSameTipIsNotRestarted) {
    _control->ShowStageTip("tutorial/prompt/first-knock");
    _app.RunFor(10);
    EXPECT_TRUE(_control->IsShowingTerm("tutorial/prompt/first-knock"));
    // Showing it again neither restarts it nor changes its parameter.
    const Engine::Tween again = _control->ShowTip("tutorial/prompt/first-knock", 0, "7♣", false);
    EXPECT_FALSE(again.IsActive());
    EXPECT_EQ(Parameter(), "");
    EXPECT_FLOAT_EQ(_tip->CG->Alpha(), 1.0f);
}

TEST_F(TutorialControlTest, ATimedTipHidesOrFallsBackToTheMessageItReplaced) {
    struct Case {
        bool Restore;
        bool OverStageTip;
        bool VisibleAfter;
        const char* TermAfter;
    };
    const Case cases[] = {
        {true, true, true, "tutorial/prompt/first-take-upcard"}, // back to the prompt, bubble never hidden
        {false, true, false, ""},                                 // the prompt is gone with it
        {true, false, false, ""},                                 // nothing to go back to
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "restore " << c.Restore << " over stage tip " << c.OverStageTip);
        _control->HideTip();
        _app.RunFor(1);
        if (c.OverStageTip) _control->ShowStageTip("tutorial/prompt/first-take-upcard");
        _app.RunFor(1);
        _control->ShowTip("tutorial/tip/you-must-take", 3.0, {}, c.Restore);
        _app.RunFor(Fade() + 3.0 - 0.05);
        EXPECT_TRUE(_control->IsShowingTerm("tutorial/tip/you-must-take"));
        _app.RunFor(Fade() + 0.2);
        EXPECT_EQ(_control->IsShowingTips(), c.VisibleAfter);
        if (c.VisibleAfter) {
            EXPECT_EQ(_tip->CurrentTerm(), c.TermAfter);
        }
    }
}

TEST_F(TutorialControlTest, ANewTipSettlesTheRunningOneFirst) {
    // A timed tip over the prompt is replaced before its end: the new one returns to the prompt.
    _control->ShowStageTip("tutorial/prompt/first-take-upcard");
    _control->ShowTip("tutorial/tip/you-must-take", 3.0, {}, true);
    _app.RunFor(0.5);
    _control->ShowTip("tutorial/tip/discard", 2.0, "K♠", true);
    EXPECT_EQ(Parameter(), "K♠");
    _app.RunFor(Fade() + 2.1);
    EXPECT_TRUE(_control->IsShowingTerm("tutorial/prompt/first-take-upcard"));
}

TEST_F(TutorialControlTest, HandsPointOverTheTableOrOverThePopups) {
    Engine::Object* layer = _control->PointingControlCanvas;
    ASSERT_EQ(layer->Parent(), _popups->Parent());
    _control->ShowPointingControl({100, 40}, PointingControlLocation::OverPopups, PointingTypes::Alternative);
    EXPECT_GT(layer->GetSiblingIndex(), _popups->GetSiblingIndex());
    const PointingControl* hand = _control->ShownPointingControl(PointingTypes::Alternative);
    ASSERT_NE(hand, nullptr);
    EXPECT_NEAR(hand->Rt->Position().X, 100, 0.01);
    EXPECT_NEAR(hand->Rt->Position().Y, 40, 0.01);

    _control->ShowPointingControl({-130, 160}, PointingControlLocation::OverScreen, PointingTypes::FromTop);
    EXPECT_LT(layer->GetSiblingIndex(), _popups->GetSiblingIndex());
    EXPECT_NE(_control->ShownPointingControl(PointingTypes::Alternative), nullptr); // both at once
    EXPECT_NE(_control->ShownPointingControl(PointingTypes::FromTop), nullptr);

    // The finger taps: the hand flips between its two pictures at the table's interval.
    const auto* cycler = hand->GetObject()->GetComponent<TapSpriteAnimation>();
    ASSERT_NE(cycler, nullptr);
    const double interval = _table->Animation().TutorialFingerSpriteChangeInterval;
    _app.RunFor(interval / 2);
    EXPECT_EQ(cycler->CurrentSpriteIndex(), 1);
    _app.RunFor(interval / 2 + 0.02);
    EXPECT_EQ(cycler->CurrentSpriteIndex(), 0);

    Engine::LogCapture log(false);
    _control->ShowPointingControl({0, 0}, PointingControlLocation::OverScreen, PointingTypes::FromLeftBottom);
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Warning, "Pointing control of type FromLeftBottom was not found"));
    _control->HideAllPointingControls();
    EXPECT_EQ(_control->ShownPointingControl(PointingTypes::FromTop), nullptr);
}

// A hand pointing at something that moves (a card the player drags elsewhere in the hand) keeps
// pointing at it, and goes when it is gone; another showing or hiding the hands ends the following.
TEST_F(TutorialControlTest, AHandFollowsWhatItPointsAt) {
    std::optional<Engine::Vec2> target = Engine::Vec2{100, -200};
    _control->ShowPointingControl(*target, PointingControlLocation::OverScreen, PointingTypes::FromTop,
                                  [&target] { return target; });
    const PointingControl* hand = _control->ShownPointingControl(PointingTypes::FromTop);
    ASSERT_NE(hand, nullptr);
    target = Engine::Vec2{-300, -200};
    _app.StepFrames(1);
    EXPECT_EQ(hand->Rt->Position(), *target) << "moved with its card";
    target.reset();
    _app.StepFrames(1);
    EXPECT_EQ(_control->ShownPointingControl(PointingTypes::FromTop), nullptr) << "its card is gone";

    target = Engine::Vec2{50, 50};
    _control->ShowPointingControl(*target, PointingControlLocation::OverScreen, PointingTypes::FromTop,
                                  [&target] { return target; });
    _control->HideAllPointingControls();
    _control->ShowPointingControl({400, 0}, PointingControlLocation::OverScreen, PointingTypes::FromTop);
    target = Engine::Vec2{-50, -50};
    _app.StepFrames(1);
    EXPECT_EQ(_control->ShownPointingControl(PointingTypes::FromTop)->Rt->Position(), (Engine::Vec2{400, 0}));
}

} // namespace
} // namespace CorvaneLab::TableTest
