#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "common/SingletonComponent.h"
#include "engine/text/Localization.h"
#include "preferences/LocalizationControllerData.h"
#include "preferences/LocalizationRepository.h"

namespace CorvaneLab {

class PlayerPrefsGameStorage;

// The game's front to the localization table: picks the language at start, changes it when the
// player chooses another (stored, so it wins over the desktop's locale at the next start), and maps
// the game's identifiers (actions, levels, tips, results, bonuses, options) to their terms.
class LocalizationController : public SingletonComponent<LocalizationController> {
public:
    using GetEnv = std::function<const char*(const char*)>;

    LocalizationControllerData Data;

    // `commandLineLanguage` is the --lang option (empty when not given). Over the given table (which must
    // outlive the controller) and a PlayerPrefsGameStorage of its own.
    LocalizationController(LocalizationControllerData data, std::string commandLineLanguage, Engine::Localization& table);
    // Over a given storage (tests; null: none, nothing is stored); it must outlive the controller.
    LocalizationController(LocalizationControllerData data, std::string commandLineLanguage, Engine::Localization& table,
                           GetEnv getEnv, IGameStorage* storage = nullptr);
    ~LocalizationController() override;

    // The registered instance, or null without a warning (tools and tests run without one).
    static LocalizationController* Existing();

    // The language to use: the forced code, else the command line's, else the one the player chose
    // (`stored`), else the first language of the desktop's locale (LANGUAGE, LC_ALL, LC_MESSAGES, LANG,
    // in that order) that `available` has, else English. Locale names map to the shipped codes (hr_HR,
    // bs_BA, sr_RS@latin: sh).
    static std::string ChooseLanguage(const std::string& forced, const std::string& commandLine,
                                      const std::string& stored, const GetEnv& getEnv,
                                      const std::function<bool(const std::string&)>& available);
    // The shipped code of one locale name ("pt_BR.UTF-8" -> "pt", "sr_RS@latin" -> "sh"); empty for
    // C, POSIX or garbage.
    static std::string LanguageOfLocale(const std::string& locale);

    std::string CurrentLanguageCode() const;
    // The shipped languages, in the table's order, each with its own name.
    std::vector<Engine::Localization::Language> Languages() const;
    // The player's choice: made current at once (every bound text follows) and stored. False, and
    // nothing changes, for a language the table does not have.
    bool SetLanguage(const std::string& code);

    const ActionLocalizationInfo* GetActionLocalizationInfo(ActionNames actionId) const;
    const AILevelLocalizationInfo* GetAILevelLocalizationInfo(std::int32_t level) const;
    const TutorialTipLocalizationInfo* GetTutorialTipLocalizationInfo(const std::string& tipId) const;
    const TutorialStageTipLocalizationInfo* GetTutorialTipLocalizationInfo(std::int32_t stageId) const;
    const ResultLocalizationInfo* GetResultLocalizationInfo(RoundResultTypes resultType) const;
    // The bonus's term; the general "common/bonus" translated when the data has none.
    std::string GetRoundBonusTypeTerm(RoundBonusTypes roundBonusType) const;

    // Translations through the table, for code that shows a term now.
    std::string Translate(const std::string& term) const;

    void OnCreate() override;

private:
    Engine::Localization& _table;
    std::string _commandLineLanguage;
    GetEnv _getEnv;
    std::unique_ptr<PlayerPrefsGameStorage> _ownStorage;
    std::optional<LocalizationRepository> _repository;
};

} // namespace CorvaneLab
