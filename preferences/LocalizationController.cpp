#include "preferences/LocalizationController.h"

#include <cstdlib>
#include <string_view>

#include "engine/platform/DeviceInfo.h"
#include "engine/text/Localization.h"
#include "storage/PlayerPrefsGameStorage.h"

namespace CorvaneLab {
namespace {

// The result points into the list itself, so it is valid only while that list lives and is not
// changed. The first of several matches wins, and an empty list gives null.
template <typename List, typename Match>
auto FirstOf(const List& list, Match match) -> decltype(&list.front()) {
    for (const auto& entry : list)
        if (match(entry)) return &entry;
    return nullptr;
}

} // namespace

LocalizationController::LocalizationController(LocalizationControllerData data, std::string commandLineLanguage,
                                               Engine::Localization& table)
    : LocalizationController(std::move(data), std::move(commandLineLanguage), table,
                             [](const char* name) { return std::getenv(name); }) {
    _ownStorage = std::make_unique<PlayerPrefsGameStorage>();
    _repository.emplace(*_ownStorage);
}

LocalizationController::LocalizationController(LocalizationControllerData data, std::string commandLineLanguage,
                                               Engine::Localization& table, GetEnv getEnv, IGameStorage* storage)
    : Data(std::move(data)), _table(table), _commandLineLanguage(std::move(commandLineLanguage)), _getEnv(std::move(getEnv)) {
    if (storage) _repository.emplace(*storage);
}

LocalizationController::~LocalizationController() = default;

// Checks Exists first, so without a controller the caller gets null and Instance is not called.
LocalizationController* LocalizationController::Existing() { return Exists() ? Instance() : nullptr; }

void LocalizationController::OnCreate() {
    SingletonComponent::OnCreate();
    Engine::Localization& table = _table;
    const std::string stored = _repository ? _repository->GetLanguageCode() : std::string();
    _table.SetCurrentLanguage(ChooseLanguage(Data.ForceLanguageCode, _commandLineLanguage, stored, _getEnv,
                                             [&table](const std::string& code) { return table.HasLanguage(code); }));
}

std::vector<Engine::Localization::Language> LocalizationController::Languages() const { return _table.Languages(); }

bool LocalizationController::SetLanguage(const std::string& code) {
    if (!_table.HasLanguage(code)) {
        CommonLogger::LogWarn("Language {0} is not available", code);
        return false;
    }
    if (_repository) _repository->SetLanguageCode(code);
    if (_table.CurrentLanguageCode() != code) CommonLogger::Log("Language changed to {0}", code);
    _table.SetCurrentLanguage(code);
    return true;
}

std::string LocalizationController::LanguageOfLocale(const std::string& locale) {
    const std::string code = Engine::DeviceInfo::LanguageOfLocale(locale);
    // Croatian, Bosnian, Serbian and Montenegrin read the one Serbo-Croatian (Latin) table.
    for (const char* member : {"hr", "bs", "sr", "cnr", "me", "sh", "hbs"})
        if (code == member) return "sh";
    return code;
}

std::string LocalizationController::ChooseLanguage(const std::string& forced, const std::string& commandLine,
                                                   const std::string& stored, const GetEnv& getEnv,
                                                   const std::function<bool(const std::string&)>& available) {
    for (const std::string* choice : {&forced, &commandLine, &stored}) {
        if (choice->empty()) continue;
        const std::string code = LanguageOfLocale(*choice);
        if (!code.empty() && available(code)) return code;
        CommonLogger::LogWarn("Language {0} is not available", *choice);
    }
    const auto read = [&getEnv](const char* name) -> std::string {
        const char* value = getEnv ? getEnv(name) : nullptr;
        return value ? std::string(value) : std::string();
    };
    // LANGUAGE is a priority list ("fr:en"); like gettext, it is ignored under the C locale.
    std::string locale = read("LC_ALL");
    if (locale.empty()) locale = read("LC_MESSAGES");
    if (locale.empty()) locale = read("LANG");
    const bool cLocale = !locale.empty() && LanguageOfLocale(locale).empty();
    if (!cLocale) {
        const std::string languages = read("LANGUAGE");
        std::string_view list = languages;
        while (!list.empty()) {
            const std::size_t colon = list.find(':');
            const std::string code = LanguageOfLocale(std::string(list.substr(0, colon)));
            if (!code.empty() && available(code)) return code;
            if (colon == std::string_view::npos) break;
            list.remove_prefix(colon + 1);
        }
    }
    const std::string code = LanguageOfLocale(locale);
    if (!code.empty() && available(code)) return code;
    return Engine::Localization::FallbackLanguage;
}

std::string LocalizationController::CurrentLanguageCode() const { return _table.CurrentLanguageCode(); }

const ActionLocalizationInfo* LocalizationController::GetActionLocalizationInfo(ActionNames actionId) const {
    return FirstOf(Data.ActionTerms, [&](const auto& e) { return e.ActionId == actionId; });
}

const AILevelLocalizationInfo* LocalizationController::GetAILevelLocalizationInfo(std::int32_t level) const {
    return FirstOf(Data.AILevelTerms, [&](const auto& e) { return e.Level == level; });
}

const TutorialTipLocalizationInfo* LocalizationController::GetTutorialTipLocalizationInfo(const std::string& tipId) const {
    return FirstOf(Data.TutorialTipTerms, [&](const auto& e) { return e.TipId == tipId; });
}

// Stage ids are searched in their own list, apart from the text ids handled by the overload above.
const TutorialStageTipLocalizationInfo* LocalizationController::GetTutorialTipLocalizationInfo(std::int32_t stageId) const {
    return FirstOf(Data.TutorialStageTipTerms, [&](const auto& e) { return e.TutorialStageId == stageId; });
}

const ResultLocalizationInfo* LocalizationController::GetResultLocalizationInfo(RoundResultTypes resultType) const {
    return FirstOf(Data.ResultTerms, [&](const auto& e) { return e.ResultType == resultType; });
}

std::string LocalizationController::GetRoundBonusTypeTerm(RoundBonusTypes roundBonusType) const {
    if (const auto* info = FirstOf(Data.RoundBonusTypeTerms, [&](const auto& e) { return e.RoundBonusType == roundBonusType; }))
        return info->Term;
    return _table.Translate("common/bonus");
}

std::string LocalizationController::Translate(const std::string& term) const { return _table.Translate(term); }

} // namespace CorvaneLab
