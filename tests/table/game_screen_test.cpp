#include "table_fixture.h"

#include "engine/core/Time.h"
#include "table/GameScreen.h"
#include "ui/Popup.h"
#include "ui/PopupController.h"

namespace CorvaneLab::TableTest {
namespace {

class StubPopup : public Popup {
public:
    explicit StubPopup(PopupNames id) : _id(id) {}
    PopupNames Id() const override { return _id; }

private:
    PopupNames _id;
};

// The default services ask for an idle check every 10 s.
class GameScreenInactivity : public TableFixture {
protected:
    void SetUp() override {
        Deal();
        Engine::Object* layer = _scene.PopupLayer;
        for (PopupNames id : {PopupNames::Settings, PopupNames::HowToPlay}) {
            Engine::Object* object = _app.GetScene().CreateObject(std::string(PopupNamesName(id)), layer);
            object->AddComponent<Engine::RectTransform>();
            _popups.push_back(object->AddComponent<StubPopup>(id));
        }
        _scene.Popups->SetPopups({_popups[0], _popups[1]});
        _harness.Sent.clear();
    }
    int InactiveSent() const {
        int n = 0;
        for (const auto& sent : _harness.Sent) n += sent.Trigger == StateTrigger::Inactive ? 1 : 0;
        return n;
    }
    std::vector<Popup*> _popups;
};

TEST_F(GameScreenInactivity, IdlePlayerIsReportedExceptBehindAnotherPopup) {
    _app.RunFor(10.5);
    EXPECT_EQ(InactiveSent(), 0);  // exactly the limit has passed, not more
    _app.RunFor(10);
    EXPECT_EQ(InactiveSent(), 1);

    _scene.Popups->Show(PopupNames::Settings, false);
    _app.RunFor(25);
    EXPECT_EQ(InactiveSent(), 1);
    _scene.Popups->Hide(PopupNames::Settings, false);

    // Behind the how-to-play popup the check goes on: idle since the report at 20 s, the check at 50 s
    // reports once more; the one at 60 s finds exactly the limit since then, not more.
    _scene.Popups->Show(PopupNames::HowToPlay, false);
    _app.RunFor(20.5);
    EXPECT_EQ(InactiveSent(), 2);
}

TEST_F(GameScreenInactivity, ButtonsSendTheirTriggerAndCountAsActivity) {
    _app.RunFor(9);
    _scene.GameScreen->OnHint();
    _scene.GameScreen->OnSettings();
    EXPECT_NEAR(_scene.GameScreen->LastActiveAt(), Engine::Time::Now(), 1e-9);
    ASSERT_EQ(SentTriggers(), (std::vector<StateTrigger>{StateTrigger::Hint, StateTrigger::ShowSettings}));
    _app.RunFor(9);
    EXPECT_EQ(InactiveSent(), 0);
    // The back action acts only while the new-game button shows.
    _table->Widgets().NewGameButton().SetActive(false);
    _scene.GameScreen->GoBack();
    EXPECT_EQ(_harness.Sent.size(), 2u);
    _table->Widgets().NewGameButton().SetActive(true);
    _scene.GameScreen->GoBack();
    EXPECT_EQ(SentTriggers().back(), StateTrigger::ShowNewGame);
}

} // namespace
} // namespace CorvaneLab::TableTest
