#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <vector>

#include <unistd.h>

#include "engine/platform/DeviceInfo.h"
#include "engine/platform/LogCapture.h"
#include "engine/text/Localization.h"
#include "engine/text/LocalizationBinding.h"

namespace Engine {
namespace {

const std::filesystem::path Shipped = std::filesystem::path(GIN_SOURCE_DIR) / "assets" / "localization";

// Gives the tests a small table in two languages with German current, so that a fallback to
// English can be told from a normal lookup.
class LocalizationTest : public ::testing::Test {
protected:
    LocalizationTest() {
        _table.AddTerm("en", "common/yes", "Yes");
        _table.AddTerm("en", "only/english", "Only in English");
        _table.AddTerm("en", "round/title", "Round {value}");
        _table.AddTerm("de", "common/yes", "Ja");
        _table.AddTerm("de", "only/english", ""); // an untranslated entry left empty
        _table.AddTerm("de", "round/title", "Runde {value}");
        // An unknown code is refused, so the German terms have to be added before German can
        // become current.
        EXPECT_TRUE(_table.SetCurrentLanguage("de"));
    }
    // The override outlives the fixture, so a value left behind would steer the language of later
    // tests in the same process.
    ~LocalizationTest() override { DeviceInfo::SetLanguageOverride(""); }
    Localization _table;
};

TEST_F(LocalizationTest, MissingTranslationsFallBackToEnglishAndUnknownTermsToTheTerm) {
    LogCapture log(false);
    struct Case {
        const char* Term;
        const char* Expected;
    };
    // "only/english" does have a German entry, but an empty text counts as missing, so the lookup
    // goes on to English.
    const Case cases[] = {{"common/yes", "Ja"}, {"only/english", "Only in English"}, {"no/such-term", "no/such-term"}};
    for (const auto& c : cases) {
        EXPECT_EQ(_table.Translate(c.Term), c.Expected) << c.Term;
        EXPECT_EQ(_table.Translate(c.Term), c.Expected) << c.Term; // asked twice
    }
    // One warning for the unknown term, however often it is asked for; none for the fallbacks.
    EXPECT_EQ(log.Count(LogLevel::Warning), 1u);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "no/such-term"));
    // TryTranslate looks only in the language asked for. It reports the empty German entry as no
    // value, where Translate gives the English text.
    EXPECT_EQ(_table.TryTranslate("only/english", "de"), std::nullopt);
}

TEST_F(LocalizationTest, NamedParametersFillPlaceholders) {
    // The lookup comes first and the filling second: German gives "Runde {value}", which becomes
    // "Runde 3".
    EXPECT_EQ(_table.Translate("round/title", {{"value", "3"}}), "Runde 3");
    struct Case {
        const char* Text;
        Localization::Parameters Parameters;
        const char* Expected;
    };
    // A placeholder whose name is not given, or a brace that is never closed, is ordinary text and
    // comes out as it went in.
    const Case cases[] = {
        {"{value} of {total}", {{"value", "2"}, {"total", "5"}}, "2 of 5"},
        {"{unknown} stays", {{"value", "2"}}, "{unknown} stays"},
        {"no braces", {{"value", "2"}}, "no braces"},
        {"{value}", {{"value", "{value}"}}, "{value}"},  // values are not expanded again
        {"open { brace", {{"value", "x"}}, "open { brace"},
    };
    for (const auto& c : cases) EXPECT_EQ(Localization::ApplyParameters(c.Text, c.Parameters), c.Expected) << c.Text;
}

// A text naming another term shows that term's text in the current language, its own parameters
// filled as usual.
TEST_F(LocalizationTest, AReferenceShowsTheNamedTermInTheSameLanguage) {
    _table.AddTerm("en", "action/pass", "Pass");
    _table.AddTerm("de", "action/pass", "Passen");
    _table.AddTerm("en", "prompt", "Tap {@action/pass} in round {value}.");
    _table.AddTerm("de", "prompt", "Tippe in Runde {value} auf {@action/pass}.");
    _table.AddTerm("de", "only-english-reference", "Siehe {@only/english}");
    EXPECT_EQ(_table.Translate("prompt", {{"value", "2"}}), "Tippe in Runde 2 auf Passen.");
    EXPECT_EQ(_table.Translate("only-english-reference"), "Siehe Only in English");
    EXPECT_EQ(_table.TranslatePlural("prompt", 1), "Tippe in Runde {value} auf Passen.");
    ASSERT_TRUE(_table.SetCurrentLanguage("en"));
    EXPECT_EQ(_table.Translate("prompt", {{"value", "2"}}), "Tap Pass in round 2.");
}

TEST_F(LocalizationTest, UnknownLanguageIsRefusedAndChangesRaiseTheEvent) {
    int raised = 0;
    _table.LanguageChanged.Subscribe([&] { ++raised; });
    EXPECT_FALSE(_table.SetCurrentLanguage("xx"));
    EXPECT_EQ(_table.CurrentLanguageCode(), "de");
    EXPECT_TRUE(_table.SetCurrentLanguage("de")); // same language: no event
    EXPECT_EQ(raised, 0);
    EXPECT_TRUE(_table.SetCurrentLanguage("en"));
    EXPECT_EQ(raised, 1);
}

TEST_F(LocalizationTest, BoundTextsRefreshOnTermParameterAndLanguageChanges) {
    std::vector<std::string> shown;
    {
        // The inner block ends the binding's life while the table lives on, so the checks after it
        // can see whether it unsubscribed.
        LocalizationBinding binding(_table);
        // Setting the target calls it at once. There is no term yet, so the first text it gets is
        // empty.
        binding.SetTarget([&](const std::string& text) { shown.push_back(text); });
        binding.SetTerm("round/title");
        binding.SetParameter("value", "2");
        binding.SetParameter("value", "2"); // unchanged: no refresh
        _table.SetCurrentLanguage("en");
        EXPECT_EQ(binding.GetParameter("value"), std::optional<std::string>("2"));
        EXPECT_EQ(binding.Text(), "Round 2");
    }
    // Four texts for six calls: empty from SetTarget, the unfilled placeholder from SetTerm, then
    // the filled German text and the English one. The repeated parameter and the getter add none.
    const std::vector<std::string> expected = {"", "Runde {value}", "Runde 2", "Round 2"};
    EXPECT_EQ(shown, expected);
    // The binding is gone: a language change must not reach it.
    _table.SetCurrentLanguage("de");
    EXPECT_EQ(shown.size(), expected.size());
    // A handler still subscribed here would refer to a destroyed binding the next time the
    // language changes.
    EXPECT_EQ(_table.LanguageChanged.Count(), 0u);
}

TEST(LocalizationFolder, DeviceLanguageIsUsedWhenShippedAndEnglishOtherwise) {
    struct Case {
        const char* Device;
        const char* Expected;
    };
    for (const Case& c : {Case{"de", "de"}, Case{"sh", "sh"}, Case{"fr", "fr"}, Case{"ja", "en"}}) {
        // Has to come before LoadFolder, which is where the device language is read and made
        // current.
        DeviceInfo::SetLanguageOverride(c.Device);
        Localization table;
        // LoadFolder returns how many files it accepted.
        EXPECT_GE(table.LoadFolder(Shipped), 4);
        EXPECT_EQ(table.CurrentLanguageCode(), c.Expected) << c.Device;
    }
    // These tests do not use the fixture, so its destructor does not clear the override for them.
    DeviceInfo::SetLanguageOverride("");
}

TEST(LocalizationFolder, ShippedLanguagesTranslateEveryEnglishTermWithTheSamePlaceholders) {
    LogCapture log(false);
    Localization table;
    table.LoadFolder(Shipped);
    EXPECT_EQ(log.Count(LogLevel::Warning), 0u);
    const auto english = table.Terms("en");
    ASSERT_GT(english.size(), 150u);
    // Named parameters, and references to other terms ("{@action/knock}"): a prompt that names a
    // button in English names it through the button's own term in every language.
    const std::regex placeholder(R"(\{@?[A-Za-z0-9/-]+\})");
    auto placeholders = [&](const std::string& text) {
        std::multiset<std::string> found;
        for (auto it = std::sregex_iterator(text.begin(), text.end(), placeholder); it != std::sregex_iterator(); ++it)
            found.insert(it->str());
        return found;
    };
    // Rich-text tags must survive translation unchanged and in order, or links and colours break.
    const std::regex tag(R"(<[^<>]*>)");
    auto tags = [&](const std::string& text) {
        std::vector<std::string> found;
        for (auto it = std::sregex_iterator(text.begin(), text.end(), tag); it != std::sregex_iterator(); ++it)
            found.push_back(it->str());
        return found;
    };
    std::set<std::string> shipped;
    for (const auto& language : table.Languages()) {
        shipped.insert(language.Code);
        EXPECT_FALSE(language.Name.empty() || language.NativeName.empty()) << language.Code;
    }
    const std::set<std::string> fifteen = {"en", "fr", "de", "es", "it", "nl", "pt", "pl",
                                           "el", "hu", "bg", "ro", "cs", "sh", "ru"};
    EXPECT_EQ(shipped, fifteen);
    for (const auto& language : table.Languages()) {
        if (language.Code == "en") continue;
        SCOPED_TRACE(language.Code);
        // Plural variants ("term:few") are each language's own; every base term is in every language.
        const auto base = [](std::vector<std::string> terms) {
            std::erase_if(terms, [](const std::string& t) { return t.find(':') != std::string::npos; });
            return terms;
        };
        EXPECT_EQ(base(table.Terms(language.Code)), base(english));
        for (const auto& term : table.Terms(language.Code)) {
            const std::string stem = term.substr(0, term.find(':'));
            if (stem == term) continue;
            const auto text = table.TryTranslate(term, language.Code);
            ASSERT_TRUE(text.has_value()) << term;
            EXPECT_EQ(placeholders(*text), placeholders(*table.TryTranslate(stem, "en"))) << term;
        }
        for (const auto& term : base(english)) {
            const auto text = table.TryTranslate(term, language.Code);
            ASSERT_TRUE(text.has_value()) << term;
            EXPECT_EQ(placeholders(*text), placeholders(*table.TryTranslate(term, "en"))) << term;
            EXPECT_EQ(tags(*text), tags(*table.TryTranslate(term, "en"))) << term;
        }
    }
    ASSERT_TRUE(table.SetCurrentLanguage("ru"));
    EXPECT_EQ(table.Translate("action/knock"), "Стук");
    ASSERT_TRUE(table.SetCurrentLanguage("el"));
    EXPECT_EQ(table.Translate("common/bonus"), "Μπόνους");
}

// A player tells buttons apart by their labels: no two buttons of the game say the same in one
// language (Knock once read "Close" in Spanish, Bulgarian and Romanian).
TEST(LocalizationFolder, NoTwoButtonsShareALabelInAnyLanguage) {
    Localization table;
    table.LoadFolder(Shipped);
    const char* buttons[] = {"action/pass",      "action/knock",     "action/gin",        "action/big-gin",
                             "action/take-stock", "action/take-discard", "action/discard", "action/layoff",
                             "common/close",     "common/back",      "common/cancel",     "common/new-game",
                             "common/play",      "common/continue",  "common/hint",       "common/ok",
                             "common/yes",       "common/no"};
    for (const auto& language : table.Languages()) {
        std::map<std::string, std::string> byLabel;
        for (const char* term : buttons) {
            const std::string label = table.TryTranslate(term, language.Code).value_or("");
            const auto [at, added] = byLabel.emplace(label, term);
            EXPECT_TRUE(added) << language.Code << ": " << term << " and " << at->second << " both read \"" << label << "\"";
        }
    }
}

TEST(LocalizationFolder, BadFilesAreSkippedWithAWarning) {
    // The process id keeps test processes that run at the same time out of each other's folder.
    const auto dir = std::filesystem::temp_directory_path() / ("localization-test-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    // Each temporary stream is destroyed at the end of its statement, which flushes and closes the
    // file before LoadFolder reads it.
    std::ofstream(dir / "broken.json") << "{";
    std::ofstream(dir / "nolang.json") << R"({"Terms": {"a": "b"}})";
    std::ofstream(dir / "en.json") << R"({"Language": "en", "Terms": {"a": "A", "n": 5}})";
    LogCapture log(false);
    Localization table;
    EXPECT_EQ(table.LoadFolder(dir), 1);
    EXPECT_EQ(table.Translate("a"), "A");
    // One for the broken JSON, one for the file without a language and one for the term "n", whose
    // value is a number. That last fault costs only the term: en.json still counts as loaded and
    // "a" still translates.
    EXPECT_EQ(log.Count(LogLevel::Warning), 3u);
    std::filesystem::remove_all(dir);
}

} // namespace
} // namespace Engine

namespace {

TEST(LocalizationPlurals, EachLanguagePicksItsPluralFormAndWritesNumbersItsWay) {
    struct Case {
        const char* Language;
        long long Count;
        const char* Category;
    };
    const Case plurals[] = {
        {"en", 1, "one"},   {"en", 0, "other"}, {"de", 2, "other"}, {"fr", 0, "one"},   {"fr", 1, "one"},
        {"fr", 2, "other"}, {"pt", 0, "one"},   {"ru", 1, "one"},   {"ru", 21, "one"},  {"ru", 11, "many"},
        {"ru", 3, "few"},   {"ru", 13, "many"}, {"ru", 100, "many"}, {"sh", 22, "few"}, {"sh", 25, "other"},
        {"pl", 1, "one"},   {"pl", 22, "few"},  {"pl", 21, "many"}, {"pl", 12, "many"}, {"cs", 3, "few"},
        {"cs", 5, "other"}, {"ro", 1, "one"},   {"ro", 0, "few"},   {"ro", 19, "few"},  {"ro", 20, "other"},
        {"ro", 102, "few"}, {"ro", 101, "few"}, {"ro", 119, "few"}, {"ro", 120, "other"}, {"ro", 100, "other"},
        {"ro", 200, "other"}, {"ro", 1001, "few"}, {"el", 1, "one"},   {"hu", 250, "other"},
    };
    for (const Case& c : plurals)
        EXPECT_EQ(Engine::Localization::PluralCategory(c.Language, c.Count), c.Category) << c.Language << " " << c.Count;

    struct Number {
        const char* Language;
        long long Value;
        const char* Text;
    };
    const Number numbers[] = {
        {"en", 1250, "1,250"},          {"en", 250, "250"},           {"de", 1250, "1.250"},
        {"fr", 1250, "1\u202F250"},     {"ru", 1250, "1\u00A0250"},   {"es", 1250, "1250"},
        {"es", 12500, "12.500"},        {"pl", 1250, "1250"},         {"pl", 12500, "12\u00A0500"},
        {"pt", 1250, "1.250"},          {"en", -1250, "-1,250"},      {"en", 1234567, "1,234,567"},
    };
    for (const Number& n : numbers) EXPECT_EQ(Engine::Localization::FormatNumber(n.Language, n.Value), n.Text) << n.Language;
}

TEST(LocalizationPlurals, ABoundNumberPicksTheVariantAndFallsBackToTheTermAndToEnglish) {
    Engine::Localization table;
    table.AddTerm("en", "points", "{value} points");
    table.AddTerm("en", "points:one", "{value} point");
    // Russian has no plain "points" here, so its texts below can only come from the variants.
    table.AddTerm("ru", "points:one", "{value} очко");
    table.AddTerm("ru", "points:few", "{value} очка");
    table.AddTerm("ru", "points:many", "{value} очков");
    table.AddTerm("de", "points", "{value} Punkte");
    Engine::LocalizationBinding binding(table);
    std::string shown;
    binding.SetTarget([&shown](const std::string& text) { shown = text; });
    binding.SetTerm("points");
    binding.SetNumber("value", 1);
    EXPECT_EQ(shown, "1 point");
    binding.SetNumber("value", 1500);
    // 1500 is "other" in English and there is no "points:other", so the plain term is used.
    EXPECT_EQ(shown, "1,500 points");
    table.SetCurrentLanguage("ru");
    // The binding keeps the number itself, not its formatted text. The language change alone picks
    // the category again, now "many", and swaps the comma for a no-break space.
    EXPECT_EQ(shown, "1\u00A0500 очков");
    binding.SetNumber("value", 22);
    EXPECT_EQ(shown, "22 очка");
    table.SetCurrentLanguage("de");
    // 1 is "one" in German too, but German has only the plain term. That still comes before the
    // English "points:one", so the text stays in the current language.
    binding.SetNumber("value", 1);
    EXPECT_EQ(shown, "1 Punkte") << "German has no variant: the term's own text";
}

} // namespace
