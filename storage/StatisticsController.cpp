/*
 * Owns the one StatisticsTracker behind the scene component and passes reports, queries and saves
 * on to it. Tracker() builds it on first need from the storage, tier ids, online tier and settings
 * kept here, so it can be dropped and rebuilt from them. SetTiers does that, saving first, while
 * pause and destroy only save.
 */
#include "storage/StatisticsController.h"

#include "rules/GameSettings.h"

namespace CorvaneLab {

StatisticsController::StatisticsController(IGameStorage* gameStorage, std::vector<std::string> tierIds,
                                           const IOnlineTier* onlineTier)
    : _storage(gameStorage), _tierIds(std::move(tierIds)),
      _onlineTier(onlineTier != nullptr ? onlineTier : &IOnlineTier::None()) {
    if (_storage == nullptr) {
        _ownStorage = std::make_unique<PlayerPrefsGameStorage>();
        _storage = _ownStorage.get();
    }
}

StatisticsTracker& StatisticsController::Tracker() const {
    // Loaded in Awake; a call before it (a component not yet created) loads on first use.
    if (!_tracker) {
        _tracker = std::make_unique<StatisticsTracker>(*_storage, _tierIds, *_onlineTier);
        // A new tracker starts with GameSettings::Active(), so settings given earlier have to be
        // handed over again after each rebuild.
        if (_settings != nullptr) _tracker->SetGameSettings(*_settings);
    }
    return *_tracker;
}

void StatisticsController::Awake() { Tracker(); }

void StatisticsController::OnApplicationPause(bool paused) {
    if (paused) SaveStatistics();
}

void StatisticsController::OnDestroy() {
    // Without a tracker nothing was counted, and saving would first load the records through
    // Tracker().
    if (_tracker) SaveStatistics();
}

void StatisticsController::SetTiers(std::vector<std::string> tierIds, const IOnlineTier& onlineTier) {
    _tierIds = std::move(tierIds);
    _onlineTier = &onlineTier;
    // The game counts must survive the reload; only the tier map is rebuilt from storage.
    if (_tracker) _tracker->SaveStatistics();
    // Tracker() builds only when this pointer is empty, so without the reset the old tier list
    // would stay in use.
    _tracker.reset();
    Tracker();
}

void StatisticsController::SetGameSettings(const GameSettings& settings) {
    _settings = &settings;
    if (_tracker) _tracker->SetGameSettings(settings);
}

// The reference points into the current tracker, so SetTiers invalidates it.
const CorvaneLab::Statistics& StatisticsController::Statistics() const { return Tracker().Statistics(); }

const StatisticsTracker::TierStatisticsList& StatisticsController::TierStatistics() const {
    return Tracker().TierStatistics();
}

void StatisticsController::OnNewGameStarted(bool multiplayer) { Tracker().OnNewGameStarted(multiplayer); }

void StatisticsController::OnRoundFinished(const GameContext& context) { Tracker().OnRoundFinished(context); }

void StatisticsController::SaveStatistics() { Tracker().SaveStatistics(); }

} // namespace CorvaneLab
