#include "preferences/SettingsController.h"

#include <algorithm>

namespace CorvaneLab {

SettingsController::SettingsController(SettingsControllerData data)
    : Data(std::move(data)), _ownStorage(std::make_unique<PlayerPrefsGameStorage>()), _repository(*_ownStorage) {
    // Runs in the body, when Data and the repository that it reads are both ready.
    Load();
}

SettingsController::SettingsController(SettingsControllerData data, IGameStorage& storage)
    : Data(std::move(data)), _repository(storage) {
    Load();
}

SettingsController::~SettingsController() = default;

void SettingsController::Load() {
    const SettingData* score = Data.GetSetting(SettingNames::WinningScore);
    const std::int32_t defaultScore = score && score->DefaultIntValue() ? *score->DefaultIntValue() : 100;
    _winningScore = _repository.GetIntSettingValue(SettingNames::WinningScore, defaultScore);
    // Only a score the settings offer is played to (7 ends every game in a round, 2147483647 none);
    // without a list any positive score is.
    const std::vector<std::int32_t> offered = WinningScoreValues();
    const bool isOffered = offered.empty() || std::find(offered.begin(), offered.end(), _winningScore) != offered.end();
    if (_winningScore <= 0 || !isOffered) {
        CommonLogger::LogWarn("Stored value at key {0}: winning score {1} is not a score to play to; {2} is used",
                              SettingsRepository::KeyOf(SettingNames::WinningScore), _winningScore, defaultScore);
        _repository.KeepAside(SettingNames::WinningScore);
        _winningScore = defaultScore;
    }
    for (SettingNames name : {SettingNames::StraightGin, SettingNames::ConfirmCard, SettingNames::CardRemainingTooltip,
                              SettingNames::Hint, SettingNames::LargeCards, SettingNames::FourColorDeck,
                              SettingNames::HighContrast, SettingNames::MeldPatterns, SettingNames::ReducedMotion}) {
        const SettingData* setting = Data.GetSetting(name);
        const bool defaultValue = setting ? setting->DefaultBoolValue : name == SettingNames::Hint;
        _boolSettingValues[name] = _repository.GetBoolSettingValue(name, defaultValue);
    }
}

// Options that are not in the map, such as WinningScore, read as false.
bool SettingsController::GetBoolSetting(SettingNames settingName) const {
    const auto it = _boolSettingValues.find(settingName);
    return it != _boolSettingValues.end() && it->second;
}

// For an option that is not on/off, nothing is stored and no event is raised; the false returned
// then does not mean that it was switched off.
bool SettingsController::ToggleBoolSetting(SettingNames settingName) {
    const auto it = _boolSettingValues.find(settingName);
    if (it == _boolSettingValues.end()) {
        CommonLogger::LogWarn("{0} is not an on/off option", SettingNamesName(settingName));
        return false;
    }
    it->second = !it->second;
    _repository.SetBoolSettingValue(settingName, it->second);
    CheckAppliedNextGame(settingName);
    Changed.Invoke(settingName);
    return it->second;
}

void SettingsController::SetWinningScore(std::int32_t value) {
    // The score already chosen: nothing changes, so nothing is stored or offered.
    if (value == _winningScore) return;
    _repository.SetIntSettingValue(SettingNames::WinningScore, value);
    _winningScore = value;
    CheckAppliedNextGame(SettingNames::WinningScore);
    Changed.Invoke(SettingNames::WinningScore);
}

// Empty when Data has no winning score entry.
std::vector<std::int32_t> SettingsController::WinningScoreValues() const {
    std::vector<std::int32_t> values;
    if (const SettingData* score = Data.GetSetting(SettingNames::WinningScore))
        for (const PredefinedIntValue& value : score->DefinedIntValues) values.push_back(value.Value);
    return values;
}

void SettingsController::CheckAppliedNextGame(SettingNames settingName) {
    const SettingData* setting = Data.GetSetting(settingName);
    if (setting == nullptr || !setting->AppliedNextGame) return;
    // The query is optional, and calling an empty std::function would throw, so it is tested
    // before it is called.
    if (!_gameInProgress || !_gameInProgress()) return;
    AppliedNextGame.Invoke(settingName);
}

void SettingsController::OnApplicationPause(bool paused) {
    // Pausing may be the last chance to save before the application is closed; resuming needs no
    // work.
    if (paused) _repository.CommitChanges();
}

} // namespace CorvaneLab
