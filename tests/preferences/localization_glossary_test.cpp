#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/platform/LogCapture.h"
#include "engine/text/Localization.h"

namespace {

const std::filesystem::path Localization = std::filesystem::path(GIN_SOURCE_DIR) / "assets" / "localization";

// Lower case for the scripts of the shipped languages (ASCII, Latin-1, Latin Extended-A, Greek,
// Cyrillic), enough to compare words without regard to case.
std::u32string Lower(const std::string& utf8) {
    std::u32string out;
    for (std::size_t i = 0; i < utf8.size();) {
        const unsigned char c = static_cast<unsigned char>(utf8[i]);
        const int length = c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
        char32_t cp = length == 1 ? c : c & (0xFF >> (length + 1));
        for (int k = 1; k < length && i + static_cast<std::size_t>(k) < utf8.size(); ++k)
            cp = (cp << 6) | (static_cast<unsigned char>(utf8[i + static_cast<std::size_t>(k)]) & 0x3F);
        i += static_cast<std::size_t>(length);
        if ((cp >= U'A' && cp <= U'Z') || (cp >= 0xC0 && cp <= 0xDE && cp != 0xD7) || (cp >= 0x391 && cp <= 0x3AB) ||
            (cp >= 0x410 && cp <= 0x42F))
            cp += 0x20;
        else if (cp >= 0x400 && cp <= 0x40F) cp += 0x50;
        else if (cp >= 0x100 && cp <= 0x17F && cp % 2 == 0) cp += 1;
        else if (cp == 0x386) cp = 0x3AC;
        else if (cp >= 0x388 && cp <= 0x38A) cp += 0x25;
        out += cp;
    }
    return out;
}

bool IsLetter(char32_t c) {
    return (c >= U'a' && c <= U'z') || (c >= U'0' && c <= U'9') || c >= 0xC0 || c == U'-' || c == U'\'';
}

// The words of a text, markup and placeholders left out.
std::vector<std::u32string> Words(const std::string& text) {
    static const std::regex markup(R"(<[^<>]*>|\{[^{}]*\})");
    const std::u32string lower = Lower(std::regex_replace(text, markup, " "));
    std::vector<std::u32string> words;
    std::u32string word;
    for (char32_t c : lower + U" ") {
        if (IsLetter(c) && !(c == U'-' && word.empty())) {
            word += c;
        } else if (!word.empty()) {
            while (!word.empty() && (word.back() == U'-' || word.back() == U'\'')) word.pop_back();
            words.push_back(word);
            word.clear();
        }
        // Punctuation that an avoided entry spells out ("Losse:") stands as a word of its own.
        if (c == U':') words.push_back(U":");
    }
    return words;
}

// An avoided entry: a word, a phrase of words, or a word prefix ("kombinálatlan*").
bool Contains(const std::vector<std::u32string>& words, const std::string& entry) {
    const bool prefix = !entry.empty() && entry.back() == '*';
    const std::vector<std::u32string> wanted = Words(prefix ? entry.substr(0, entry.size() - 1) : entry);
    if (wanted.empty()) return false;
    for (std::size_t i = 0; i + wanted.size() <= words.size(); ++i) {
        bool match = true;
        for (std::size_t k = 0; k < wanted.size() && match; ++k) {
            const bool last = k + 1 == wanted.size();
            match = prefix && last ? words[i + k].starts_with(wanted[k]) : words[i + k] == wanted[k];
        }
        if (match) return true;
    }
    return false;
}

nlohmann::json Glossary() {
    std::ifstream in(Localization / "glossary" / "glossary.json");
    return nlohmann::json::parse(in, nullptr, false);
}

// Every table of a language names the card game's things with the glossary's words: no text uses a
// synonym the glossary rules out (the tutorial once said "talon" where the table says "pioche").
TEST(LocalizationGlossary, NoTableOfALanguageUsesAWordItsGlossaryRulesOut) {
    Engine::LogCapture log(false);
    const nlohmann::json glossary = Glossary();
    ASSERT_TRUE(glossary.is_object());
    Engine::Localization table;
    table.LoadFolder(Localization);
    ASSERT_EQ(glossary["Languages"].size(), table.Languages().size() - 1) << "every language but English";
    std::vector<std::string> faults;
    for (const auto& [code, language] : glossary["Languages"].items()) {
        ASSERT_TRUE(table.HasLanguage(code)) << code;
        for (const std::string& term : table.Terms(code)) {
            const std::vector<std::u32string> words = Words(table.TryTranslate(term, code).value_or(""));
            for (const auto& avoided : language["Avoid"])
                if (Contains(words, avoided.get<std::string>()))
                    faults.push_back(code + " " + term + ": \"" + avoided.get<std::string>() + "\" is not the glossary's word");
        }
    }
    std::string listing;
    for (const std::string& fault : faults) listing += "\n  " + fault;
    EXPECT_TRUE(faults.empty()) << faults.size() << " faults:" << listing;
}

// The README lists the glossary for translators: its table says what the file says.
TEST(LocalizationGlossary, TheReadmeListsTheGlossaryWords) {
    const nlohmann::json glossary = Glossary();
    ASSERT_TRUE(glossary.is_object());
    std::ifstream in(Localization / "README.md");
    std::string line;
    std::size_t rows = 0;
    while (std::getline(in, line)) {
        std::smatch row;
        if (!std::regex_match(line, row, std::regex(R"(\| ([a-z]{2}) \|(.*)\|)"))) continue;
        const std::string code = row[1];
        ASSERT_TRUE(glossary["Languages"].contains(code)) << code;
        std::vector<std::string> cells;
        const std::string rest = row[2];
        for (std::size_t start = 0; start <= rest.size();) {
            const std::size_t bar = std::min(rest.find('|', start), rest.size());
            std::string cell = rest.substr(start, bar - start);
            cell.erase(0, cell.find_first_not_of(' '));
            cell.erase(cell.find_last_not_of(' ') + 1);
            cells.push_back(cell);
            start = bar + 1;
        }
        const nlohmann::json& columns = glossary["Columns"];
        ASSERT_EQ(cells.size(), columns.size()) << code;
        for (std::size_t i = 0; i < cells.size(); ++i)
            EXPECT_EQ(cells[i], glossary["Languages"][code]["Words"][columns[i].get<std::string>()].get<std::string>())
                << code << " " << columns[i];
        ++rows;
    }
    EXPECT_EQ(rows, glossary["Languages"].size());
}

} // namespace
