#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <memory>

#include "common/SingletonComponent.h"
#include "engine/core/Event.h"
#include "preferences/SettingNames.h"
#include "preferences/SettingsControllerData.h"
#include "preferences/SettingsRepository.h"
#include "rules/IRulesPreferences.h"
#include "storage/PlayerPrefsGameStorage.h"

namespace CorvaneLab {

// The player's game options: their current values, loaded when the controller is made and stored
// at once on every change. The rules read them through IRulesPreferences; the table and the flow
// through the composition root's services.
class SettingsController : public SingletonComponent<SettingsController>, public IRulesPreferences {
public:
    SettingsControllerData Data;

    // Over a PlayerPrefsGameStorage of its own.
    explicit SettingsController(SettingsControllerData data = SettingsControllerData::Defaults());
    // Over a given storage (tests); it must outlive the controller.
    SettingsController(SettingsControllerData data, IGameStorage& storage);
    ~SettingsController() override;

    // IRulesPreferences.
    std::int32_t WinningScore() const override { return _winningScore; }
    std::vector<std::int32_t> OfferedWinningScores() const override { return WinningScoreValues(); }
    bool StraightGinOn() const override { return GetBoolSetting(SettingNames::StraightGin); }
    bool HintsOn() const override { return GetBoolSetting(SettingNames::Hint); }

    bool ConfirmCardOn() const { return GetBoolSetting(SettingNames::ConfirmCard); }
    bool CardsTooltipOn() const { return GetBoolSetting(SettingNames::CardRemainingTooltip); }
    bool GetBoolSetting(SettingNames settingName) const;
    // Flips, stores, runs the next-game check; returns the new value.
    bool ToggleBoolSetting(SettingNames settingName);
    // Stores the value, makes it current and runs the next-game check.
    void SetWinningScore(std::int32_t value);
    // The winning scores offered, in display order.
    std::vector<std::int32_t> WinningScoreValues() const;

    void SetShowingRemainingCardsTooltip(bool value) { _repository.SetShowingRemainingCardsTooltip(value); }
    bool IsShowingRemainingCardsTooltip() const { return _repository.IsShowingRemainingCardsTooltip(); }

    // Whether a single-player game is in progress (set by the composition root; none: no game).
    void SetGameInProgressQuery(std::function<bool()> query) { _gameInProgress = std::move(query); }
    // When the changed option applies from the next game and a single-player game is in progress,
    // raises AppliedNextGame (the table shows the setting-changed popup).
    void CheckAppliedNextGame(SettingNames settingName);
    Engine::Event<SettingNames> AppliedNextGame;
    // Raised after every change of an option (the table refreshes what depends on it).
    Engine::Event<SettingNames> Changed;

    void Load();
    void OnApplicationPause(bool paused) override;

private:
    std::unique_ptr<PlayerPrefsGameStorage> _ownStorage;
    SettingsRepository _repository;
    std::int32_t _winningScore = 100;
    std::map<SettingNames, bool> _boolSettingValues;
    std::function<bool()> _gameInProgress;
};

} // namespace CorvaneLab
