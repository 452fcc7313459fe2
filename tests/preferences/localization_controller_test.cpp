#include <gtest/gtest.h>

#include <map>

#include <nlohmann/json.hpp>

#include "engine/platform/LogCapture.h"
#include "engine/text/Localization.h"
#include "preferences/LocalizationController.h"

namespace CorvaneLab {
namespace {

TEST(LocalizationController, LanguageComesFromTheForcedCodeThenTheCommandLineThenThePlayersChoiceThenTheLocale) {
    struct Case {
        const char* Name;
        std::string Forced, CommandLine, Stored;
        std::map<std::string, std::string> Env;
        std::string Expected;
    };
    const std::vector<Case> cases = {
        {"forced wins", "de", "fr", "", {{"LANG", "ru_RU.UTF-8"}}, "de"},
        {"command line over the locale", "", "fr", "", {{"LANG", "ru_RU.UTF-8"}}, "fr"},
        {"unknown command line falls through", "", "xx", "", {{"LANG", "ru_RU.UTF-8"}}, "ru"},
        {"LANGUAGE list, first shipped one", "", "", "", {{"LANGUAGE", "ja:pl:en"}, {"LANG", "de_DE.UTF-8"}}, "pl"},
        {"LC_ALL before LC_MESSAGES and LANG", "", "", "", {{"LC_ALL", "es_ES.UTF-8"}, {"LC_MESSAGES", "it_IT"}, {"LANG", "nl_NL"}}, "es"},
        {"LC_MESSAGES before LANG", "", "", "", {{"LC_MESSAGES", "it_IT"}, {"LANG", "nl_NL"}}, "it"},
        {"LANGUAGE ignored under the C locale", "", "", "", {{"LANGUAGE", "fr"}, {"LC_ALL", "C"}}, "en"},
        {"Serbian Latin", "", "", "", {{"LANG", "sr_RS@latin"}}, "sh"},
        {"Croatian", "", "", "", {{"LANG", "hr_HR.UTF-8"}}, "sh"},
        {"Bosnian", "", "", "", {{"LANGUAGE", "bs_BA"}}, "sh"},
        {"Brazilian Portuguese", "", "", "", {{"LANG", "pt_BR.UTF-8"}}, "pt"},
        {"nothing shipped", "", "", "", {{"LANG", "ja_JP.UTF-8"}}, "en"},
        {"no locale at all", "", "", "", {}, "en"},
        {"the player's choice over the locale", "", "", "bg", {{"LANG", "ru_RU.UTF-8"}}, "bg"},
        {"the command line over the player's choice", "", "fr", "bg", {{"LANG", "ru_RU.UTF-8"}}, "fr"},
        {"a stored language no longer shipped", "", "", "xx", {{"LANG", "ru_RU.UTF-8"}}, "ru"},
    };
    const std::vector<std::string> shipped = {"en", "fr", "de", "es", "it", "nl", "pt", "pl",
                                              "el", "hu", "bg", "ro", "cs", "sh", "ru"};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        Engine::LogCapture log(false);
        const auto getEnv = [&c](const char* name) -> const char* {
            const auto it = c.Env.find(name);
            return it == c.Env.end() ? nullptr : it->second.c_str();
        };
        const auto available = [&shipped](const std::string& code) {
            return std::find(shipped.begin(), shipped.end(), code) != shipped.end();
        };
        EXPECT_EQ(LocalizationController::ChooseLanguage(c.Forced, c.CommandLine, c.Stored, getEnv, available), c.Expected);
    }
}

TEST(LocalizationController, LookupsTakeTheFirstEntryAndABadEntryIsSkippedWithOneWarning) {
    Engine::LogCapture log(false);
    const LocalizationControllerData data = LocalizationControllerData::FromJson(nlohmann::json::parse(R"({
        "ResultTerms": [], "TutorialTipTerms": [], "TutorialStageTipTerms": [], "SettingTerms": [],
        "AILevelTerms": [{"Term": "ai-level/beginner", "Level": 1}, {"Term": "ai-level/other", "Level": 1},
                         {"Term": "ai-level/expert", "Level": "5"}],
        "ActionTerms": [{"CallTerm": "call/knock", "ActionId": "Knock"}, {"CallTerm": "call/x", "ActionId": "Shout"}],
        "RoundBonusTypeTerms": [{"Term": "bonus/gin", "RoundBonusType": "Gin"}]
    })"));
    // One warning is for the level written as the string "5", the other for the unknown action
    // "Shout". The second entry for level 1 is accepted silently; the lookup simply stops at the
    // first.
    EXPECT_EQ(log.Count(Engine::LogLevel::Warning), 2u);
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Warning, "AILevelTerms[2]"));
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Warning, "ActionTerms[1]"));

    Engine::Localization table;
    table.AddTerm("en", "common/bonus", "Bonus");
    LocalizationController controller(data, "", table, nullptr);
    ASSERT_NE(controller.GetAILevelLocalizationInfo(1), nullptr);
    EXPECT_EQ(controller.GetAILevelLocalizationInfo(1)->Term, "ai-level/beginner");
    // The level 5 entry was dropped while loading, so the lookup finds nothing and returns null.
    // Callers have to check for that.
    EXPECT_EQ(controller.GetAILevelLocalizationInfo(5), nullptr);
    EXPECT_EQ(controller.GetActionLocalizationInfo(ActionNames::Knock)->CallTerm, "call/knock");
    EXPECT_EQ(controller.GetActionLocalizationInfo(ActionNames::Gin), nullptr);
    EXPECT_EQ(controller.GetRoundBonusTypeTerm(RoundBonusTypes::Gin), "bonus/gin");
    // Undercut has no entry, so the result is the translation of "common/bonus" added above.
    EXPECT_EQ(controller.GetRoundBonusTypeTerm(RoundBonusTypes::Undercut), "Bonus");
}

TEST(LocalizationController, TheShippedAssetLoadsWithoutAWarningAndNamesOnlyExistingTerms) {
    Engine::LogCapture log(false);
    const LocalizationControllerData data = LocalizationControllerData::Load(
        std::filesystem::path(GIN_SOURCE_DIR) / "assets" / LocalizationControllerData::AssetFileName);
    EXPECT_EQ(log.Count(Engine::LogLevel::Warning), 0u);
    Engine::Localization table;
    table.LoadFolder(std::filesystem::path(GIN_SOURCE_DIR) / "assets" / "localization");
    std::vector<std::string> terms;
    for (const auto& e : data.ResultTerms) terms.push_back(e.Term);
    for (const auto& e : data.AILevelTerms) terms.push_back(e.Term);
    for (const auto& e : data.TutorialTipTerms) terms.push_back(e.TutorialTipTerm);
    for (const auto& e : data.TutorialStageTipTerms) terms.push_back(e.TutorialStageTipTerm);
    for (const auto& e : data.ActionTerms) terms.push_back(e.CallTerm);
    for (const auto& e : data.RoundBonusTypeTerms) terms.push_back(e.Term);
    // A setting has five text slots and may leave some of them empty. An empty slot names no term,
    // so it is not looked up.
    for (const auto& e : data.SettingTerms)
        for (const std::string* t : {&e.TitleTerm, &e.DescriptionTerm, &e.NewGameDescriptionTerm,
                                     &e.NewGameTrueValueDescriptionTerm, &e.NewGameFalseValueDescriptionTerm})
            if (!t->empty()) terms.push_back(*t);
    // Without a minimum, empty lists would let the loop below pass with nothing checked.
    EXPECT_GT(terms.size(), 50u);
    // TryTranslate is used because Translate returns an unknown term as its own text, which would
    // hide a missing entry.
    for (const std::string& term : terms) EXPECT_TRUE(table.TryTranslate(term, "en").has_value()) << term;
    EXPECT_EQ(data.SettingTerms.size(), 6u);
}

} // namespace
} // namespace CorvaneLab
