#include "preferences/SettingsRepository.h"

#include <fmt/format.h>

namespace CorvaneLab {

// Integer and boolean options share this one key form, so the key does not tell the kind of the
// value.
std::string SettingsRepository::KeyOf(SettingNames setting) { return fmt::format("{0}-key", SettingNamesName(setting)); }

std::int32_t SettingsRepository::GetIntSettingValue(SettingNames setting, std::int32_t defaultValue) const {
    return _storage.GetInt(KeyOf(setting), defaultValue);
}

void SettingsRepository::SetIntSettingValue(SettingNames setting, std::int32_t value) {
    _storage.SetInt(KeyOf(setting), value);
}

bool SettingsRepository::HasSettingValue(SettingNames setting) const { return _storage.HasKey(KeyOf(setting)); }

bool SettingsRepository::GetBoolSettingValue(SettingNames setting, bool defaultValue) const {
    return _storage.GetBool(KeyOf(setting), defaultValue);
}

void SettingsRepository::SetBoolSettingValue(SettingNames setting, bool value) { _storage.SetBool(KeyOf(setting), value); }

bool SettingsRepository::IsShowingRemainingCardsTooltip() const {
    return _storage.GetBool(ShowingRemainingCardsTooltipKey, false);
}

void SettingsRepository::SetShowingRemainingCardsTooltip(bool value) {
    _storage.SetBool(ShowingRemainingCardsTooltipKey, value);
}

void SettingsRepository::CommitChanges() { _storage.CommitChanges(); }

void SettingsRepository::KeepAside(SettingNames setting) const { _storage.KeepAside(KeyOf(setting)); }

} // namespace CorvaneLab
