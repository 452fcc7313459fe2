#include "app_fixture.h"

#include <map>
#include <vector>

#include "engine/ui/Text.h"
#include "preferences/LocalizationRepository.h"
#include "table/SettingsPopup.h"
#include "ui/UIButton.h"

namespace CorvaneLab::AppTest {
namespace {

// A text of the table as its literal pieces around the placeholders ("Deadwood: {value}" ->
// "Deadwood: ", ""), matched without a regular expression: quick enough for every language at once.
struct Pattern {
    std::vector<std::string> Pieces;
    bool Matches(const std::string& text) const {
        if (Pieces.size() == 1) return text == Pieces[0];
        if (!text.starts_with(Pieces.front()) || !text.ends_with(Pieces.back())) return false;
        if (text.size() < Pieces.front().size() + Pieces.back().size() + Pieces.size() - 1) return false;
        std::size_t at = Pieces.front().size();
        for (std::size_t i = 1; i + 1 < Pieces.size(); ++i) {
            at = text.find(Pieces[i], at + 1);
            if (at == std::string::npos) return false;
            at += Pieces[i].size();
        }
        return at < text.size() - Pieces.back().size() + 1;
    }
};

std::vector<Pattern> PatternsOf(const Engine::Localization& table, const std::string& language) {
    std::vector<Pattern> patterns;
    for (const std::string& term : table.Terms(language)) {
        const std::string text = table.TryTranslate(term, language).value_or("");
        Pattern pattern{{""}};
        for (std::size_t i = 0; i < text.size(); ++i) {
            const std::size_t close = text[i] == '{' ? text.find('}', i) : std::string::npos;
            if (close != std::string::npos) {
                pattern.Pieces.emplace_back();
                i = close;
            } else {
                pattern.Pieces.back() += text[i];
            }
        }
        // A bare placeholder, or one with only a unit beside it, matches too much to tell anything.
        std::size_t literal = 0;
        for (const std::string& piece : pattern.Pieces) literal += piece.size();
        if (literal >= 4) patterns.push_back(std::move(pattern));
    }
    return patterns;
}

bool MatchesAny(const std::string& text, const std::vector<Pattern>& patterns) {
    for (const Pattern& pattern : patterns)
        if (pattern.Matches(text)) return true;
    return false;
}

using AppLanguage = AppFixture;

// The general tab lists every language by its own name; a tap on one changes every visible text at
// once (none is left in the language before), stores the choice, and the next start speaks it
// without --lang; --lang still wins over it.
TEST_F(AppLanguage, AChosenLanguageShowsAtOnceIsStoredAndWinsOverTheDesktopAtTheNextStart) {
    Launch("en");
    Engine::Localization& table = Engine::Localization::Instance();
    Popups().Show(PopupNames::Settings);
    Settle();
    auto* settings = Popups().GetPopup<SettingsPopup>();
    ASSERT_NE(settings, nullptr);
    ASSERT_EQ(settings->LanguageChoices.size(), 15u);
    std::map<std::string, std::vector<Pattern>> patterns;
    for (const auto& language : table.Languages()) patterns[language.Code] = PatternsOf(table, language.Code);
    std::vector<std::string> order;
    for (const SettingsPopup::LanguageChoice& choice : settings->LanguageChoices) order.push_back(choice.Code);
    // Each language once, English last, so every step leaves a language for another.
    std::erase(order, "en");
    order.push_back("en");
    for (const std::string& code : order) {
        SCOPED_TRACE(code);
        Tap(settings->LanguageButton->GetObject());
        Settle();
        ASSERT_TRUE(settings->IsShowingLanguages());
        const auto choice = std::find_if(settings->LanguageChoices.begin(), settings->LanguageChoices.end(),
                                         [&](const auto& c) { return c.Code == code; });
        ASSERT_NE(choice, settings->LanguageChoices.end());
        EXPECT_EQ(choice->Label->GetText(), table.Languages()[static_cast<std::size_t>(choice - settings->LanguageChoices.begin())].NativeName);
        Tap(choice->Button->GetObject());
        Settle();
        EXPECT_EQ(table.CurrentLanguageCode(), code);
        EXPECT_EQ(_store->GetString(LocalizationRepository::LanguageKey, ""), code);
        EXPECT_FALSE(settings->IsShowingLanguages()) << "the general tab returns";
        EXPECT_EQ(settings->LanguageButtonName->GetText(), choice->NativeName);
        const std::vector<Pattern>& now = patterns[code];
        for (Engine::Text* text : _app->GetScene().FindObjectsOfType<Engine::Text>(false)) {
            if (!text->GetObject()->ActiveInHierarchy() || text->GetText().empty() || MatchesAny(text->GetText(), now))
                continue;
            for (const auto& [other, theirs] : patterns)
                EXPECT_FALSE(MatchesAny(text->GetText(), theirs))
                    << text->GetObject()->Name() << " still reads \"" << text->GetText() << "\" of " << other;
        }
    }
    Tap(settings->LanguageButton->GetObject());
    Settle();
    Tap(std::find_if(settings->LanguageChoices.begin(), settings->LanguageChoices.end(),
                     [](const auto& c) { return c.Code == "pl"; })->Button->GetObject());
    Settle();

    // The next start: the stored choice over the desktop's locale, --lang over both.
    Launch("");
    EXPECT_EQ(table.CurrentLanguageCode(), "pl");
    Launch("fr");
    EXPECT_EQ(table.CurrentLanguageCode(), "fr");
    EXPECT_EQ(_store->GetString(LocalizationRepository::LanguageKey, ""), "pl") << "--lang is not a choice";
}

} // namespace
} // namespace CorvaneLab::AppTest
