// fuzz-libs: game_preferences
#include "fuzz/StoredRecordFuzzer.h"
#include "preferences/SettingsController.h"
#include "preferences/SettingsRepository.h"

namespace {
std::vector<std::string> SettingKeys() {
    std::vector<std::string> keys;
    for (auto setting : {CorvaneLab::SettingNames::WinningScore, CorvaneLab::SettingNames::StraightGin,
                         CorvaneLab::SettingNames::ConfirmCard, CorvaneLab::SettingNames::CardRemainingTooltip,
                         CorvaneLab::SettingNames::AILevel, CorvaneLab::SettingNames::Hint})
        keys.push_back(CorvaneLab::SettingsRepository::KeyOf(setting));
    keys.push_back(CorvaneLab::SettingsRepository::ShowingRemainingCardsTooltipKey);
    return keys;
}
} // namespace

// The player's settings as the table scene loads them: whatever is stored, a game can be played to
// the winning score read.
GIN_STORED_VALUES_FUZZER(SettingKeys(), [](CorvaneLab::IGameStorage& storage) {
    CorvaneLab::SettingsController settings(CorvaneLab::SettingsControllerData::Defaults(), storage);
    if (settings.WinningScore() <= 0) Fuzz::Fail("a winning score of 0 or less was read");
    (void)settings.IsShowingRemainingCardsTooltip();
    (void)settings.WinningScoreValues();
})
