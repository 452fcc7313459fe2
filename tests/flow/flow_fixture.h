#pragma once
// A table scene without pictures: the real game controller, states and computer player on the virtual
// clock, with a table seam that records what the states asked and can make chosen steps take time.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "ai/AIController.h"
#include "engine/core/App.h"
#include "engine/platform/LogCapture.h"
#include "engine/platform/MemoryPreferenceStore.h"
#include "engine/platform/PreferenceStore.h"
#include "engine/platform/Random.h"
#include "engine/routine/WaitSeconds.h"
#include "flow/AutoPlayer.h"
#include "flow/GameController.h"
#include "quiet_flow_services.h"
#include "quiet_flow_table.h"
#include "storage/StorageHealth.h"

namespace CorvaneLab::FlowTest {

class RecordingTable : public QuietFlowTable {
public:
    std::vector<std::string> Calls;
    double TakeSeconds = 0;          // how long the player's and the opponent's take animate
    double OpponentTakeSeconds = 0;
    // An entry stays false while its take is still waiting, or for good if the routine is dropped
    // before the wait ends.
    std::vector<bool> OpponentTakeEnded; // one entry per take begun
    std::optional<Card> Pending;
    std::function<void()> OnDisclosureHidden;

    void LayOutResumedGame() override { Calls.push_back("LayOutResumedGame"); }
    Engine::Routine AnimateRoundStart() override {
        Calls.push_back("AnimateRoundStart");
        co_return;
    }
    Engine::Routine AnimatePlayerTake(bool fromDiscard) override {
        Calls.push_back(fromDiscard ? "PlayerTakeDiscard" : "PlayerTakeStock");
        if (TakeSeconds > 0) co_await Engine::WaitSeconds(TakeSeconds);
    }
    Engine::Routine AnimateOpponentTake(bool) override {
        const std::size_t index = OpponentTakeEnded.size();
        OpponentTakeEnded.push_back(false);
        if (OpponentTakeSeconds > 0) co_await Engine::WaitSeconds(OpponentTakeSeconds);
        OpponentTakeEnded[index] = true;
    }
    std::optional<Card> PendingConfirmationCard() const override { return Pending; }
    bool IsConfirmationPending(Card card) const override { return Pending == card; }
    Engine::Routine MarkPendingConfirmation(Card card) override {
        Pending = card;
        Calls.push_back("Pending " + card.ToString());
        co_return;
    }
    void RemovePlayerCard(Card card) override {
        if (Pending == card) Pending.reset();
    }
    void HideDisclosure() override {
        if (OnDisclosureHidden) OnDisclosureHidden();
    }
    void ShowTimeoutMove(const GameAction& move) override {
        Calls.push_back("Timeout " + std::string(ActionNamesName(move.Id)) + (move.Parameter ? " " + move.Parameter->ToString() : ""));
    }
};

class RecordingServices : public QuietFlowServices {
public:
    std::vector<PopupNames> Popups;
    std::vector<std::string> Tips;
    bool Confirm = false;
    int NewGamesCounted = 0;

    // The rating prompt and interstitials may be asked for; Shown lists popups and interstitials in order.
    bool AskForRate = false;
    bool Interstitials = false;
    std::vector<std::string> Shown;

    bool ConfirmCardOn() const override { return Confirm; }
    bool CanAskForRate() const override { return AskForRate; }
    bool CanShowOnFinishedRound() const override { return Interstitials; }
    void ShowInterstitial() override { Shown.push_back("interstitial"); }
    void OnNewGameStarted(bool) override { ++NewGamesCounted; }
    void PlaySound(Sfx) override {}
    void ShowPopup(PopupNames popup, std::any) override {
        Popups.push_back(popup);
        Shown.push_back(std::string(PopupNamesName(popup)));
    }
    Engine::Routine ShowTip(std::string tip, std::optional<double>, std::string, bool) override {
        Tips.push_back(tip);
        co_return;
    }
};

class FlowFixture : public ::testing::Test {
protected:
    std::shared_ptr<Engine::MemoryPreferenceStore> store = std::make_shared<Engine::MemoryPreferenceStore>();
    // What the controller's saves report to (the autoplay checks it).
    StorageHealth health;
    Engine::LogCapture log{false};
    RecordingTable table;
    RecordingServices services;
    std::unique_ptr<Engine::App> app;
    GameController* controller = nullptr;
    AIController* ai = nullptr;
    AutoPlayer* player = nullptr;
    std::vector<StateNames> changes;
    std::optional<StateNames> resumedIn;
    std::uint64_t seed = 7;

    void SetUp() override {
        Engine::PreferenceStore::SetInstance(store);
        Engine::Random::UseThreadLocal(seed);
    }
    void TearDown() override {
        // The app goes first, while the store is still installed, so anything its objects do on
        // destruction still finds it.
        app.reset();
        Engine::PreferenceStore::SetInstance(nullptr);
        Engine::Random::UseThreadLocal(0);
    }

    // Builds the scene and runs it into the first turn (or the resumed state).
    // autoplay: the human side is played by the hint (results are continued too).
    void Launch(bool autoplay = false, const std::function<void(GameController&)>& configure = nullptr) {
        app.reset();
        changes.clear();
        resumedIn.reset();
        app = std::make_unique<Engine::App>(Engine::Clock::Mode::Virtual, 1.0 / 60.0);
        app->RegisterScene("main", [&](Engine::Scene& scene) {
            Engine::Object* root = scene.CreateObject("Game");
            ai = root->AddComponent<AIController>();
            ai->LoadData(std::filesystem::path(GIN_SOURCE_DIR) / "assets" / AIControllerData::AssetName);
            controller = root->AddComponent<GameController>(health);
            controller->SetComputerPlayer(ai);
            controller->SetTable(table);
            controller->SetServices(services.Roles());
            if (configure) configure(*controller);
            if (autoplay) {
                AutoPlayer::Collaborators with;
                with.Controller = controller;
                with.Health = &health;
                with.Computer = ai;
                player = root->AddComponent<AutoPlayer>(1000000, false, with);
                player->QuitWhenDone = false;
            } else {
                player = nullptr;
            }
        });
        app->LoadScene("main");
        controller->OnStateChanged.Subscribe([this](StateNames id) { changes.push_back(id); });
        controller->GameResumed.Subscribe([this](StateNames id) { resumedIn = id; });
        // Up to the first turn of round 1 (or a resumed state).
        app->RunUntil([&] { return changes.size() >= 3; }, 10);
    }

    // Needs a current state, as the pointer is not checked here; RunToPlayerDraw tests it before
    // calling this.
    StateNames Current() const { return controller->CurrentState()->Id(); }
    GameContext& Context() { return controller->GameContext(); }
    // Looked up afresh on each call, so after another Launch it reaches the new controller's save.
    GameSave& Save() { return *Context().GameSave(); }
    bool RunUntil(const std::function<bool()>& predicate, double seconds = 600) {
        return app->RunUntil(predicate, seconds);
    }
    // The player's turn after the upcard decisions, when the player may draw from the stock.
    bool RunToPlayerDraw() {
        return RunUntil([&] {
            // Ten cards mean the player has not drawn yet, since a draw makes eleven until the
            // discard. Busy must be clear too, so the test does not act in the middle of a step.
            return controller->CurrentState() && Current() == StateNames::WaitForPlayer && !Context().Busy &&
                   controller->Computer().CanTakeFromStock() && Save().Hands[0].CardInfos.size() == 10;
        });
    }
};

} // namespace CorvaneLab::FlowTest
