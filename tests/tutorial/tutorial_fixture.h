#pragma once
// The tutorial controller in a scene of its own, over the real rules engine and legal-move checks, with
// the shipped asset and a preference store in memory. The test plays the flow's part: it calls the
// hooks in the order the game states call them and applies the moves to the rules engine.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/App.h"
#include "engine/core/Scene.h"
#include "engine/platform/LogCapture.h"
#include "engine/platform/MemoryPreferenceStore.h"
#include "rules/GameComputer.h"
#include "rules/GameContext.h"
#include "rules/GameManager.h"
#include "rules/GameSettings.h"
#include "rules/MeldCalculator.h"
#include "storage/PlayerPrefsGameStorage.h"
#include "quiet_tutorial_services.h"
#include "tutorial/TutorialController.h"

namespace CorvaneLab::TutorialTest {

// Built from a source path given at compile time, so the asset is found whatever directory the
// tests run in.
inline std::filesystem::path AssetFile() {
    return std::filesystem::path(GIN_SOURCE_DIR) / "assets" / TutorialSettings::AssetFileName;
}

inline Json::Value ShippedJson() {
    std::ifstream in(AssetFile());
    return Json::Value::parse(in);
}

inline Json::Value CardJson(CardSuit suit, CardType type) {
    return Json::Value{{"CardSuit", static_cast<int>(suit)}, {"CardType", static_cast<int>(type)}};
}

// What the tutorial asked of the table, one line per call.
class RecordingServices : public QuietTutorialServices {
public:
    // Grows through the whole test, restarts included. Clear it before a step when earlier calls
    // could satisfy or spoil a check.
    std::vector<std::string> Calls;
    std::vector<TutorialStage> Reported;
    // This flag and the next are set by the test and are the answers the controller gets when it
    // asks about the screen.
    bool HintVisible = false;
    bool HowToPlayOnTop = false;
    int RelaidStock = 0;

    void RaiseCard(Card card) override { Calls.push_back("Raise " + card.ToString()); }
    void DarkenCard(Card card) override { Calls.push_back("Darken " + card.ToString()); }
    void PointAt(TutorialTarget target, PointingControlLocation location, PointingTypes type,
                 std::optional<Card> card) override {
        // The enums are written as numbers, with the card added when there is one: "Point 5 1 6",
        // or "Point 6 0 3 " and the card. Renumbering one of these enums changes the lines the
        // tests expect.
        std::string line = "Point " + std::to_string(static_cast<int>(target)) + " " +
                           std::to_string(static_cast<int>(location)) + " " + std::to_string(static_cast<int>(type));
        if (card) line += " " + card->ToString();
        Calls.push_back(line);
    }
    void ShowStageTip(TutorialStage stage) override { Calls.push_back("StageTip " + std::string(TutorialStageName(stage))); }
    void RelayStockPile() override { ++RelaidStock; }
    bool IsHintButtonVisible() const override { return HintVisible; }
    void BumpHintButton() override { Calls.push_back("Bump"); }
    bool IsHowToPlayPopupOnTop() const override { return HowToPlayOnTop; }
    void ReportTutorialStage(TutorialStage stage) override { Reported.push_back(stage); }

    // Matches a whole line exactly, and tells neither how often nor in what order it came.
    bool Has(const std::string& call) const { return std::find(Calls.begin(), Calls.end(), call) != Calls.end(); }
};

class TutorialFixture : public ::testing::Test {
protected:
    Engine::LogCapture log{false};
    Engine::MemoryPreferenceStore store;
    PlayerPrefsGameStorage storage{store};
    GameSettings settings;
    MeldCalculator calculator;
    GameContext context;
    GameManager manager{calculator, nullptr, context, settings};
    GameComputer computer{context, settings, calculator};
    RecordingServices services;
    std::unique_ptr<Engine::App> app;
    // Not owned: the controller belongs to a scene object and dies with the app.
    TutorialController* tutorial = nullptr;
    // Empty until the first Enter. The controller reads it through the function given to Bind, and
    // Start does not reset it.
    std::optional<StateNames> state;

    // Builds the scene with a controller over `tutorialSettings` (the shipped asset when none).
    void Start(std::optional<TutorialSettings> tutorialSettings = std::nullopt, DebugSettings debug = {}) {
        app.reset();
        tutorial = nullptr;
        if (!tutorialSettings) tutorialSettings = TutorialSettings::Load(AssetFile());
        app = std::make_unique<Engine::App>(Engine::Clock::Mode::Virtual, 1.0 / 60.0);
        app->RegisterScene("main", [&](Engine::Scene& scene) {
            tutorial = scene.CreateObject("Tutorial")->AddComponent<TutorialController>(*tutorialSettings, debug, &storage, services);
        });
        app->LoadScene("main");
        tutorial->Bind({&context, &computer, &manager, [this] { return state; }});
        computer.SetTutorial(*tutorial);
    }
    void TearDown() override { app.reset(); }

    // Needs a saved game: call it after LaunchRound, or after the test has made a save.
    GameSave& Save() { return *context.GameSave(); }

    // The flow's part of a state change.
    void Enter(StateNames id) {
        // The state and the side on turn are set before the hook, so the controller already sees
        // the new situation when it reacts.
        state = id;
        if (id == StateNames::WaitForPlayer) Save().CurrentPlayerIndex = GameContext::PlayerIndex;
        if (id == StateNames::WaitForOpponent) Save().CurrentPlayerIndex = GameContext::OpponentIndex;
        tutorial->OnStateChanged(id);
    }

    // A launch that deals a new round (the record is made for the first one).
    void LaunchRound() {
        // Comes before the deal, because this state change is what brings the tutorial to the
        // stage that selects the scripted round.
        Enter(StateNames::LaunchGame);
        if (context.LocalGameProgress == nullptr) context.LocalGameProgress = manager.CreateNewGameSave(false);
        GameSave& save = Save();
        save.Reset();
        save.RoundNumber += 1;
        save.RoundScores.emplace_back();
        // False means there is no scripted deal for this stage, and the round is dealt at random.
        if (!tutorial->TryApplyTutorialRound(manager)) {
            manager.ShuffleCards();
            manager.PickDealer();
            manager.DistributeCards();
        }
        manager.ProcessHands();
        // Holds for the first round alone. The popup must be closed before the distribution hook,
        // or the tutorial would still be at the objective when the cards are dealt.
        if (tutorial->CurrentStage() == TutorialStage::ObjectiveDisplay) tutorial->OnDismissedHowToPlayPopup();
        tutorial->OnCardDistribution();
        tutorial->OnDiscardReveal();
        save.TurnNumber = 1;
        // The side that did not deal moves first.
        Enter(save.DealerIndex == GameContext::OpponentIndex ? StateNames::WaitForPlayer : StateNames::WaitForOpponent);
    }

    // Applies a move of the side on turn as the game states do, hooks included, and changes side after
    // a discard or a pass.
    void Apply(const GameAction& action) {
        // Taken before the move, since Enter changes the side on turn. The hooks are called for
        // the player's moves only.
        const bool player = Save().CurrentPlayerIndex == GameContext::PlayerIndex;
        switch (action.Id) {
        case ActionNames::TakeStock:
            manager.TakeFromStock();
            if (player) tutorial->OnTookFromStock();
            break;
        case ActionNames::TakeDiscard:
            manager.TakeFromDiscard();
            if (player) tutorial->OnTookFromDiscard();
            break;
        case ActionNames::Pass:
            manager.Pass();
            if (player) tutorial->OnPassed();
            Save().TurnNumber += 1;
            Enter(player ? StateNames::WaitForOpponent : StateNames::WaitForPlayer);
            break;
        case ActionNames::Knock:
            manager.Knock();
            if (player) tutorial->OnKnocked();
            // A knock ends with a discard, so that move is applied in turn and finds Knocking set,
            // which ends the round. Gin works the same way.
            Apply(GameAction(ActionNames::Discard, manager.GetCardAfterGinOrKnock()));
            break;
        case ActionNames::Gin:
            manager.Gin();
            if (player) tutorial->OnGin();
            Apply(GameAction(ActionNames::Discard, manager.GetCardAfterGinOrKnock()));
            break;
        case ActionNames::Discard:
            // A discard must carry its card; the parameter is read without a check.
            manager.Discard(*action.Parameter);
            if (player) tutorial->OnDiscarded(*action.Parameter);
            // The round ends here without changing sides, so TurnNumber stays at the turn that
            // ended it. The state is set directly, and OnStateChanged is not called for it.
            if (Save().Knocking || Save().WentGin) {
                state = StateNames::HandDisclosure;
                manager.TryLayoff();
                manager.CompleteRound();
                tutorial->OnRoundFinished();
                return;
            }
            Save().TurnNumber += 1;
            Enter(player ? StateNames::WaitForOpponent : StateNames::WaitForPlayer);
            break;
        default: FAIL() << "unexpected move " << action.ToString();
        }
    }

    // The round result popup, shown and continued.
    void ShowAndContinueRoundResult() {
        Enter(StateNames::RoundResult);
        tutorial->OnRoundResultShown();
        tutorial->OnRoundResultContinue();
    }

    std::vector<GameAction> Available() const { return computer.GetAvailableActions(); }
};

// For failure messages: the moves joined by commas, or an empty text for no moves.
inline std::string Describe(const std::vector<GameAction>& actions) {
    std::string text;
    for (const GameAction& action : actions) text += (text.empty() ? "" : ", ") + action.ToString();
    return text;
}

} // namespace CorvaneLab::TutorialTest
