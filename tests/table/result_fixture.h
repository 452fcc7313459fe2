#pragma once
// The real table and the game's popups over games made by the rules engine, without a window or the
// game flow: the tests show popups through the popup controller, inject taps and the back key, and
// read what the popups show, on the virtual clock.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/App.h"
#include "engine/core/Object.h"
#include "engine/input/InputSystem.h"
#include "engine/platform/Random.h"
#include "engine/text/Localization.h"
#include "engine/ui/AlphaGroup.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "table/GamePopupsBuilder.h"
#include "table/StandaloneTableServices.h"
#include "table/ResultPopupsHarness.h"
#include "table/TableSceneBuilder.h"
#include "table/UIController.h"
#include "ui/PopupController.h"
#include "ui/ScreenController.h"
#include "ui/UIButton.h"

namespace CorvaneLab::ResultTest {

using Round = ResultPopupsHarness::RoundEnd;

// Hands that end a round in a known way, the player calling (attacker 0).
// A knock at 3 against 37: the player scores 34.
inline PredefinedCardSet KnockDeal() {
    return ResultPopupsHarness::Deal("5H 6H 7H 2C 2D 2S JC QC KC 3D", "AS AD AC 4S 5S 6S 9H KD QD 8C");
}
// A knock at 9; the opponent lays 8H and 2H off and keeps 3: undercut, 9 - 3 + 25 = 31 to the opponent.
inline PredefinedCardSet UndercutDeal() {
    return ResultPopupsHarness::Deal("5H 6H 7H 2C 2D 2S JC QC KC 9D", "AS AD AC 4S 5S 6S 7S 8H 2H 3D");
}
// Gin against 23: 23 + 25 = 48.
inline PredefinedCardSet GinDeal() {
    return ResultPopupsHarness::Deal("5H 6H 7H 2C 2D 2S JC QC KC 10C", "AS AD AC 4S 5S 6S 8H 3D 3C 9D");
}
// Big gin (eleven cards) against 23: 23 + 50 = 73.
inline PredefinedCardSet BigGinDeal() {
    return ResultPopupsHarness::Deal("5H 6H 7H 2C 2D 2S JC QC KC 10C 9C", "AS AD AC 4S 5S 6S 8H 3D 3C 9D");
}

// Sounds, tutorial calls and the settings the popups read, recorded.
class RecordingServices : public StandaloneTableServices {
public:
    RecordingServices() : StandaloneTableServices(Engine::Localization::Instance()) {}
    void PlaySound(Sfx sfx) override { Sounds.push_back(sfx); }
    void OnRoundResultShown() override { ++ResultShown; }
    void OnRoundResultContinue() override { ++ResultContinued; }
    float RoundResultCountdownSeconds() const override { return Countdown; }
    int GamesStarted() const override { return Games; }
    int MinStartedGamesToShowMultiplayerButtonAtGameResult() const override { return 3; }

    bool Played(Sfx sfx) const {
        for (Sfx s : Sounds)
            if (s == sfx) return true;
        return false;
    }

    std::vector<Sfx> Sounds;
    int ResultShown = 0;
    int ResultContinued = 0;
    float Countdown = 5.0f;
    int Games = 0;
};

class ResultFixture : public ::testing::Test {
protected:
    static constexpr double Step = 0.01;

    ResultFixture() : _app(Engine::Clock::Mode::Virtual, Step) {
        Engine::Random::SeedShared(3);
        static const bool loaded = [] {
            Engine::Localization::Instance().LoadFolder(std::filesystem::path(GIN_SOURCE_DIR) / "assets/localization");
            return Engine::Localization::Instance().SetCurrentLanguage("en");
        }();
        (void)loaded;
        _app.SetInputSink(&_input);
        _scene = TableSceneBuilder::Build(_app.GetScene(), std::filesystem::path(GIN_SOURCE_DIR) / "assets", Engine::Localization::Instance());
        _table = _scene.Table;
        _built = GamePopupsBuilder::Build(_scene.PopupLayer, *_scene.Popups, *_table, PopupServices{Engine::Localization::Instance()});
        _popups = _scene.Popups;
        Bind();
        _scene.Screens->Initialize();
        _scene.Screens->Show(ScreenNames::Game, false, true, false);
        _app.StepFrames(1);
    }

    void Bind() {
        TableBindings bindings;
        bindings.Context = &_game.Table.Context;
        bindings.Computer = _game.Table.Computer.get();
        bindings.Manager = _game.Table.Manager.get();
        bindings.Settings = &_game.Table.Settings;
        bindings.Flow = &_game.Table;
        bindings.Triggers = &_game.Table;
        bindings.Services = &_services;
        _table->Bind(bindings);
    }

    GameSave& Save() { return *_game.Table.Context.GameSave(); }

    std::vector<StateTrigger> Sent() const {
        std::vector<StateTrigger> triggers;
        for (const auto& sent : _game.Table.Sent) triggers.push_back(sent.Trigger);
        return triggers;
    }
    int SentCount(StateTrigger trigger) const {
        int n = 0;
        for (StateTrigger t : Sent()) n += t == trigger;
        return n;
    }

    void Back() {
        _app.InjectKey({Engine::KeyCode::Back, true, 0});
        _app.InjectKey({Engine::KeyCode::Back, false, 0});
        _app.StepFrames(2);
    }

    // A tap on the middle of an object's rectangle, through the real input path.
    void Tap(const Engine::Object* object) {
        const Engine::Vec2 screen = _scene.Canvas->WorldToScreen(Engine::RectTransform::Of(object)->Position());
        Engine::PointerEvent down;
        down.Type = Engine::PointerEventType::Down;
        down.Position = screen;
        _app.InjectPointer(down);
        _app.StepFrames(1);
        Engine::PointerEvent up = down;
        up.Type = Engine::PointerEventType::Up;
        _app.InjectPointer(up);
        _app.StepFrames(1);
    }

    static std::string TextOf(const Engine::Text* text) { return text ? text->GetText() : "<none>"; }
    static float AlphaOf(const Engine::AlphaGroup* group) { return group ? group->Alpha() : -1.0f; }

    Engine::App _app;
    Engine::InputSystem _input;
    TableSceneBuilder::Result _scene;
    UIController* _table = nullptr;
    PopupController* _popups = nullptr;
    GamePopupsBuilder::Result _built;
    ResultPopupsHarness _game;
    RecordingServices _services;
};

} // namespace CorvaneLab::ResultTest
