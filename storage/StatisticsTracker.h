#pragma once
#include <string>
#include <utility>
#include <vector>

#include "rules/IOnlineTier.h"
#include "rules/IRoundStatistics.h"
#include "storage/IGameStorage.h"
#include "storage/Statistics.h"
#include "storage/StatisticsRepository.h"
#include "storage/TierStatistics.h"

namespace CorvaneLab {

class GameSettings;

// The counting behind StatisticsController, free of the scene so that tools and tests drive it:
// games started, rounds and games won and lost with their streaks, the best total score, and the
// online games overall and per tier. The rules engine reports each completed round to it.
class StatisticsTracker : public IRoundStatistics {
public:
    using TierStatisticsList = std::vector<std::pair<std::string, CorvaneLab::TierStatistics>>;

    // Loads the records at once: the statistics and, for each tier id in order, that tier's record.
    // `onlineTier` names the current tier of online play (seam, see IOnlineTier). References must
    // outlive the tracker.
    StatisticsTracker(IGameStorage& gameStorage, std::vector<std::string> tierIds,
                      const IOnlineTier& onlineTier = IOnlineTier::None());

    // The settings rounds are scored with (GameSettings::Active() until set).
    void SetGameSettings(const GameSettings& settings) { _settings = &settings; }

    const CorvaneLab::Statistics& Statistics() const { return _statistics; }
    // Per tier, in the order of the tiers.
    const TierStatisticsList& TierStatistics() const { return _tierStatistics; }
    // The record of a tier; none for an id that is not one of the tiers.
    const CorvaneLab::TierStatistics* FindTierStatistics(const std::string& tierId) const;

    // Counts a started game; nothing is written until the next save.
    void OnNewGameStarted(bool multiplayer);
    // Counts the completed round (its score is filled) and, when it ends the game, the game; marks a
    // new best total score in the game's result; then saves.
    void OnRoundFinished(const GameContext& context) override;
    // Writes the statistics, then each tier's record in tier order.
    void SaveStatistics();

private:
    CorvaneLab::TierStatistics* CurrentTierStatistics();

    StatisticsRepository _repository;
    const IOnlineTier& _onlineTier;
    const GameSettings* _settings;
    CorvaneLab::Statistics _statistics;
    TierStatisticsList _tierStatistics;
};

} // namespace CorvaneLab
