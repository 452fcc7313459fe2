// A whole game played on the real table with the pointer only: taps on the stock, the discard pile,
// the cards of the hand and the call buttons, the same events a mouse sends in the window.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "ai/AIController.h"
#include "engine/text/Localization.h"
#include "engine/core/App.h"
#include "engine/input/InputSystem.h"
#include "engine/platform/LogCapture.h"
#include "engine/platform/MemoryPreferenceStore.h"
#include "engine/platform/PreferenceStore.h"
#include "engine/platform/Random.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "flow/GameController.h"
#include "quiet_flow_services.h"
#include "rules/SavedGameCheck.h"
#include "storage/StorageHealth.h"
#include "flow/UITableFlow.h"
#include "table/ActionButton.h"
#include "table/CardItem.h"
#include "table/DiscardPile.h"
#include "table/PlayerHandControl.h"
#include "table/StockPile.h"
#include "table/TableSceneBuilder.h"
#include "table/UIController.h"
#include "ui/ScreenController.h"

namespace CorvaneLab {
namespace {

// The game screen shown, and the continue button of a result pressed as soon as the result is shown.
class ContinuingServices : public FlowTest::QuietFlowServices {
public:
    // Set by ShowPopup and cleared by the test's loop, which then sends Next. The popup call only
    // records the result, so the trigger goes out after that call has returned.
    bool ResultShown = false;
    void PlaySound(Sfx) override {}
    void ShowGameScreen() override {
        // The instance comes from the scene built in SetUp, so this can't run before the table
        // exists.
        ScreenController* screens = ScreenController::Instance();
        screens->Initialize();
        screens->Show(ScreenNames::Game, false, true, false);
    }
    void ShowPopup(PopupNames popup, std::any) override {
        // Other popups are ignored: nothing here would answer them, and a game that waited on one
        // would run into the time limit of the test.
        if (popup == PopupNames::RoundResult || popup == PopupNames::GameResult) ResultShown = true;
    }
};

// A short game keeps the run quick; the rules are the same.
class ShortGame : public IRulesPreferences {
public:
    // Few rounds are needed to reach 30, and the stored record is still checked against the same
    // settings.
    std::int32_t WinningScore() const override { return 30; }
};

class TablePlay : public ::testing::Test {
protected:
    ShortGame shortGame;
    std::shared_ptr<Engine::MemoryPreferenceStore> store = std::make_shared<Engine::MemoryPreferenceStore>();
    Engine::LogCapture log{false};
    Engine::InputSystem input;
    ContinuingServices services;
    std::unique_ptr<UITableFlow> flowTable;
    StorageHealth health;
    std::unique_ptr<Engine::App> app;
    TableSceneBuilder::Result scene;
    GameController* controller = nullptr;
    AIController* ai = nullptr;

    void SetUp() override {
        Engine::PreferenceStore::SetInstance(store);
        Engine::Random::UseThreadLocal(21);
        app = std::make_unique<Engine::App>(Engine::Clock::Mode::Virtual, 1.0 / 60.0);
        app->SetInputSink(&input);
        app->RegisterScene("main", [this](Engine::Scene& s) {
            const std::filesystem::path assets = std::filesystem::path(GIN_SOURCE_DIR) / "assets";
            scene = TableSceneBuilder::Build(s, assets, Engine::Localization::Instance());
            Engine::Object* game = s.CreateObject("Game");
            ai = game->AddComponent<AIController>();
            ai->LoadData(assets / AIControllerData::AssetName);
            controller = game->AddComponent<GameController>(health);
            controller->SetComputerPlayer(ai);
            controller->TableData = scene.Table->Data();
            controller->AnimationData = scene.Table->Animation();
            flowTable = std::make_unique<UITableFlow>(*scene.Table, Engine::Localization::Instance());
            controller->SetTable(*flowTable);
            controller->SetServices(services.Roles());
            controller->Manager().SetPreferences(shortGame);
            TableBindings bindings;
            bindings.Context = &controller->GameContext();
            bindings.Computer = &std::as_const(*controller).Computer();
            bindings.Manager = &controller->Manager();
            bindings.Settings = &controller->GameSettings;
            bindings.Flow = controller;
            bindings.Triggers = controller;
            scene.Table->Bind(bindings);
        });
        app->LoadScene("main");
    }
    void TearDown() override {
        app.reset();
        Engine::PreferenceStore::SetInstance(nullptr);
        Engine::Random::UseThreadLocal(0);
    }

    // Presses and releases at the centre point of the rect, with a frame after each event so that
    // the table handles them one by one. The assertion leaves only this function, not the test;
    // for a null target the caller then waits in vain and fails with the name of the move.
    void Tap(Engine::RectTransform* rect) {
        ASSERT_NE(rect, nullptr);
        Engine::PointerEvent event;
        event.Position = scene.Canvas->WorldToScreen(rect->Position());
        event.Type = Engine::PointerEventType::Down;
        app->InjectPointer(event);
        app->StepFrames(1);
        event.Type = Engine::PointerEventType::Up;
        app->InjectPointer(event);
        app->StepFrames(1);
    }

    // The tap on the table that carries out the hinted move.
    Engine::RectTransform* TargetOf(const GameAction& action) {
        UIController& table = *scene.Table;
        switch (action.Id) {
        case ActionNames::TakeStock: return table.Widgets().StockPile().Peek() ? table.Widgets().StockPile().Peek()->Rt : nullptr;
        case ActionNames::TakeDiscard: return table.Widgets().DiscardPile().Peek() ? table.Widgets().DiscardPile().Peek()->Rt : nullptr;
        case ActionNames::Discard: {
            CardItem* item = table.Widgets().PlayerHandControl().GetCard(*action.Parameter);
            return item ? item->Rt : nullptr;
        }
        default: {
            ActionButton* button = table.Actions().Get(action.Id);
            return button ? button->GetComponent<Engine::RectTransform>() : nullptr;
        }
        }
    }
};

TEST_F(TablePlay, AWholeGameIsPlayedWithTapsOnTheTable) {
    GameContext& context = controller->GameContext();
    int games = 0, taps = 0;
    // Counts entries into the final result state, which is what ends the loop below.
    controller->OnStateChanged.Subscribe([&](StateNames id) {
        if (id == StateNames::GameResult) ++games;
    });
    // Seconds of virtual time. A stalled game leaves the loop here with games at 0 and fails the
    // count afterwards.
    const double limit = 3600;
    while (games == 0 && app->GetClock().Time() < limit) {
        StateBase* state = controller->CurrentState();
        // Each pass either continues after a result, makes one move for the player, or just lets a
        // frame go by while the computer or an animation is busy.
        if (services.ResultShown) {
            services.ResultShown = false;
            controller->Trigger(StateTrigger::Next);
        } else if (state && state->Id() == StateNames::WaitForPlayer && !context.Busy) {
            ai->ResetHint();
            const std::optional<GameAction> hint = ai->GetHint();
            ASSERT_TRUE(hint.has_value());
            // Noted before the tap for comparison: drawing takes a hand from 10 cards to 11 and
            // discarding takes it back to 10, while a call that leaves the hand alone shows up as
            // a new state or turn number.
            const int turn = context.GameSave()->TurnNumber;
            const std::size_t cards = context.PlayerHand().CardInfos.size();
            app->RunFor(0.5); // a person looks before tapping; buttons finish appearing
            Tap(TargetOf(*hint));
            ++taps;
            // The wait ends at the first sign of change, or after ten virtual seconds without one.
            const bool moved = app->RunUntil(
                [&] {
                    return controller->CurrentState() != state || context.GameSave()->TurnNumber != turn ||
                           context.PlayerHand().CardInfos.size() != cards;
                },
                10);
            ASSERT_TRUE(moved) << "the tap for " << hint->ToString() << " did nothing";
        }
        app->StepFrames(1);
    }
    EXPECT_EQ(games, 1);
    EXPECT_GT(taps, 10);
    // Read back from the repository and not from the context, so the check covers what was really
    // saved at the end of the game.
    const std::optional<GameSave> stored = controller->Repository().GetGameSave();
    ASSERT_TRUE(stored);
    EXPECT_EQ(SavedGameCheck::Check(*stored, controller->GameSettings), "");
}

} // namespace
} // namespace CorvaneLab
