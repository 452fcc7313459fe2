/*
 * Plain records that tie an identifier to its term, and the class that holds one vector of them
 * per kind. Objects are filled by Load from a file or by FromJson from parsed JSON; a
 * default-constructed one is also valid and simply has no terms. The fields are public and can be
 * changed after loading, so pointers into the vectors last only as long as the vectors stay
 * unchanged.
 */
#pragma once
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "preferences/SettingNames.h"
#include "rules/ActionNames.h"
#include "rules/RoundBonusTypes.h"
#include "rules/RoundResultTypes.h"

namespace CorvaneLab {

// The enum default is just a starting value: the loader keeps a record only after both fields have
// been read.
struct ResultLocalizationInfo {
    std::string Term;
    RoundResultTypes ResultType = RoundResultTypes::PlayerWon;
};
struct AILevelLocalizationInfo {
    std::string Term;
    std::int32_t Level = 0;
};
// Tips are named like their TutorialTips value ("YouMustDiscardACard").
struct TutorialTipLocalizationInfo {
    std::string TutorialTipTerm;
    std::string TipId;
};
struct TutorialStageTipLocalizationInfo {
    std::string TutorialStageTipTerm;
    std::int32_t TutorialStageId = 0;
};
struct ActionLocalizationInfo {
    std::string CallTerm;
    ActionNames ActionId = ActionNames::Pass;
};
struct RoundBonusTypeLocalizationInfo {
    std::string Term;
    RoundBonusTypes RoundBonusType = RoundBonusTypes::None;
};
// The loader requires the option's name and title; any of the four description terms may be empty.
struct SettingLocalizationInfo {
    std::string TitleTerm;
    std::string DescriptionTerm;
    std::string NewGameDescriptionTerm;
    std::string NewGameTrueValueDescriptionTerm;
    std::string NewGameFalseValueDescriptionTerm;
    SettingNames SettingName = SettingNames::WinningScore;
};

// Which term stands for each of the game's identifiers, and a language to use instead of the
// desktop's. Loaded from assets/localization_controller_data.json; a bad entry is logged by name and
// skipped.
class LocalizationControllerData {
public:
    static constexpr const char* AssetFileName = "localization_controller_data.json";

    // The vectors keep the asset's order and may hold several records for one identifier, as
    // loading does not remove duplicates.
    std::vector<ResultLocalizationInfo> ResultTerms;
    std::vector<AILevelLocalizationInfo> AILevelTerms;
    std::vector<TutorialTipLocalizationInfo> TutorialTipTerms;
    std::vector<TutorialStageTipLocalizationInfo> TutorialStageTipTerms;
    std::vector<ActionLocalizationInfo> ActionTerms;
    std::vector<RoundBonusTypeLocalizationInfo> RoundBonusTypeTerms;
    std::vector<SettingLocalizationInfo> SettingTerms;
    // Empty when the asset names no language.
    std::string ForceLanguageCode;

    // Does not throw for a missing or malformed file; it logs a warning and returns data without
    // terms.
    static LocalizationControllerData Load(const std::filesystem::path& file);
    // The source is only a label for the warnings.
    static LocalizationControllerData FromJson(const nlohmann::json& json, const std::string& source = "(memory)");

    const SettingLocalizationInfo* GetSettingLocalizationInfo(SettingNames settingName) const;
};

} // namespace CorvaneLab
