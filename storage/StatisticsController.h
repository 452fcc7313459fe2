#pragma once
#include <memory>
#include <string>
#include <vector>

#include "common/SingletonComponent.h"
#include "rules/IOnlineTier.h"
#include "rules/IRoundStatistics.h"
#include "storage/IGameStorage.h"
#include "storage/PlayerPrefsGameStorage.h"
#include "storage/StatisticsTracker.h"

namespace CorvaneLab {

// The single-instance keeper of the player's statistics in the table scene. The counting is
// StatisticsTracker's; this component loads the records when the scene creates it (Awake), hands the
// rules engine the round reports, and writes everything when the app is paused or closed.
//
// Seams: the tier ids come from online play's settings and the current tier from IOnlineTier; both
// default to "no tiers" until online play gives them (SetTiers).
class StatisticsController : public SingletonComponent<StatisticsController>, public IRoundStatistics {
public:
    // Over the game's own preference store unless a storage is given (tests); references must outlive
    // the component.
    explicit StatisticsController(IGameStorage* gameStorage = nullptr, std::vector<std::string> tierIds = {},
                                  const IOnlineTier* onlineTier = nullptr);

    void Awake() override;
    void OnApplicationPause(bool paused) override;
    void OnDestroy() override;

    // The tiers of online play, in their order; reloads the tier records (call before play starts).
    void SetTiers(std::vector<std::string> tierIds, const IOnlineTier& onlineTier);
    void SetGameSettings(const GameSettings& settings);

    const CorvaneLab::Statistics& Statistics() const;
    const StatisticsTracker::TierStatisticsList& TierStatistics() const;

    void OnNewGameStarted(bool multiplayer);
    void OnRoundFinished(const GameContext& context) override;
    void SaveStatistics();

private:
    StatisticsTracker& Tracker() const;

    std::unique_ptr<PlayerPrefsGameStorage> _ownStorage;
    IGameStorage* _storage;
    std::vector<std::string> _tierIds;
    const IOnlineTier* _onlineTier;
    const GameSettings* _settings = nullptr;
    mutable std::unique_ptr<StatisticsTracker> _tracker;
};

} // namespace CorvaneLab
