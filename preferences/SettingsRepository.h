#pragma once
#include <cstdint>
#include <string>

#include "preferences/SettingNames.h"
#include "storage/IGameStorage.h"

namespace CorvaneLab {

// The options in the preference store, each under its name followed by "-key" ("WinningScore-key"),
// and whether the remaining-cards panel was left open.
class SettingsRepository {
public:
    static constexpr const char* ShowingRemainingCardsTooltipKey = "ShowingRemainingCardsTooltipKey";

    explicit SettingsRepository(IGameStorage& storage) : _storage(storage) {}

    static std::string KeyOf(SettingNames setting);

    std::int32_t GetIntSettingValue(SettingNames setting, std::int32_t defaultValue) const;
    void SetIntSettingValue(SettingNames setting, std::int32_t value);
    bool HasSettingValue(SettingNames setting) const;
    bool GetBoolSettingValue(SettingNames setting, bool defaultValue) const;
    void SetBoolSettingValue(SettingNames setting, bool value);
    bool IsShowingRemainingCardsTooltip() const;
    void SetShowingRemainingCardsTooltip(bool value);
    void CommitChanges();
    // Keeps the stored value of an option aside ("<key>.broken") before a refused value is replaced.
    void KeepAside(SettingNames setting) const;

private:
    IGameStorage& _storage;
};

} // namespace CorvaneLab
