#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "engine/platform/LogCapture.h"
#include "engine/text/Localization.h"

namespace {

const std::filesystem::path Shipped = std::filesystem::path(GIN_SOURCE_DIR) / "assets" / "localization";

// The base term of a plural variant ("points:few" -> "points"), and its category.
std::pair<std::string, std::string> SplitVariant(const std::string& term) {
    const std::size_t colon = term.rfind(':');
    if (colon == std::string::npos) return {term, {}};
    return {term.substr(0, colon), term.substr(colon + 1)};
}

// Lists every gap of the shipped table: an English term a language lacks (it would show English), a
// term only a translation has, and a plural variant of a category the language never uses. What ships
// has none; the listing names each one so a translator can fill it.
TEST(LocalizationGaps, EveryShippedLanguageHasEveryTermAndOnlyThePluralFormsItUses) {
    Engine::LogCapture log(false);
    Engine::Localization table;
    table.LoadFolder(Shipped);
    std::set<std::string> english;
    for (const std::string& term : table.Terms("en")) english.insert(SplitVariant(term).first);
    ASSERT_GT(english.size(), 150u);
    const std::set<std::string> categories = {"one", "few", "many", "other"};
    std::vector<std::string> gaps;
    for (const auto& language : table.Languages()) {
        const std::string& code = language.Code;
        // The categories the language's rule can give for some count.
        std::set<std::string> used;
        for (long long n = 0; n < 200; ++n) used.insert(Engine::Localization::PluralCategory(code, n));
        std::set<std::string> has;
        for (const std::string& term : table.Terms(code)) {
            const auto [base, category] = SplitVariant(term);
            has.insert(base);
            if (!english.count(base)) gaps.push_back(code + ": " + term + " is not an English term");
            if (!category.empty() && (!categories.count(category) || !used.count(category)))
                gaps.push_back(code + ": " + term + " is a plural form " + code + " does not use");
        }
        for (const std::string& term : english) {
            if (!has.count(term) || !table.TryTranslate(term, code)) gaps.push_back(code + ": " + term + " is missing");
        }
    }
    std::string listing;
    for (const std::string& gap : gaps) listing += "\n  " + gap;
    EXPECT_TRUE(gaps.empty()) << gaps.size() << " gaps:" << listing;
}

} // namespace
