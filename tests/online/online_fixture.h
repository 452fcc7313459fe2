/*
 * Provides the parts that the online tests share: a small ladder of three tiers, a sink that
 * records triggers, and a rig that owns a store and builds controllers over it. A test may change
 * the settings or the store first, then calls Load and works with the returned controller. The
 * store and the clock belong to the rig, so they carry over from one Load to the next.
 */
#pragma once
#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "engine/platform/MemoryPreferenceStore.h"
#include "online/MultiplayerController.h"
#include "online/MultiplayerSettings.h"
#include "storage/PlayerPrefsGameStorage.h"
#include "table/ITriggerSink.h"

namespace CorvaneLab::OnlineTest {

// Points for a loss are added as given, so the ladder below passes them as negative numbers.
inline TierData MakeTier(std::string id, int index, int from, int to, bool upper, bool canBeDemoted, int win = 4,
                         int lose = 1, int players = 5) {
    TierData tier;
    tier.Id = std::move(id);
    tier.Index = index;
    tier.Term = "tier/" + tier.Id;
    tier.FromPoints = from;
    tier.ToPoints = to;
    tier.HasUpperBorder = upper;
    tier.CanBeDemoted = canBeDemoted;
    tier.PointsPerWin = win;
    tier.PointsPerLose = lose;
    tier.PlayersPerTier = players;
    // Gives 50, 75 and 100 for the indexes 0, 1 and 2.
    tier.WinningScore = 50 + 25 * index;
    return tier;
}

// Three tiers: A 0..99, B 100..199 (cannot be demoted), C from 200 (no upper border, can be demoted).
inline MultiplayerSettings ThreeTiers() {
    MultiplayerSettings settings;
    settings.Tiers = {MakeTier("A", 0, 0, 99, true, false, 100, -5), MakeTier("B", 1, 100, 199, true, false, 100, -10),
                      MakeTier("C", 2, 200, 300, false, true, 1, -150)};
    settings.FakeOpponentNames = "Ann,Bo,Cy";
    settings.DefaultPlayerNameTerm = "multiplayer/default-player-name";
    return settings;
}

// Records the triggers the controller sends.
class TriggerRecorder : public ITriggerSink {
public:
    std::vector<StateTrigger> Sent;
    void Trigger(StateTrigger trigger, TriggerParameter) override { Sent.push_back(trigger); }
};

// A controller over an in-memory store, with a fixed translation and a clock the test moves.
struct OnlineRig {
    // Storage refers to Store and the controller points to Storage, so this order of members must
    // stay.
    Engine::MemoryPreferenceStore Store;
    PlayerPrefsGameStorage Storage{Store};
    MultiplayerController::Clock::time_point Now{std::chrono::hours(1000)};
    std::unique_ptr<MultiplayerController> Controller;

    // Replaces the controller, so references from an earlier call become invalid, while stored
    // values remain.
    MultiplayerController& Load(MultiplayerSettings settings = ThreeTiers()) {
        Controller = std::make_unique<MultiplayerController>(std::move(settings), &Storage);
        // Translator and clock are set before loading, so that loading can already use them.
        Controller->SetTranslator([](const std::string& term) { return "<" + term + ">"; });
        // Captures the rig itself, which therefore must not be moved or copied while the
        // controller lives.
        Controller->SetClock([this] { return Now; });
        Controller->Load();
        return *Controller;
    }
};

} // namespace CorvaneLab::OnlineTest
