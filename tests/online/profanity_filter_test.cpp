/*
 * Runs the word filter over a small hand-made list, over bytes that are not UTF-8 and over the
 * shipped list. Censor replaces a whole listed word with asterisks and leaves the text around it
 * alone; CensorOrKeep takes the same input but hands it back unchanged, with a warning, where
 * Censor throws.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/platform/LogCapture.h"
#include "online/ProfanityFilter.h"

namespace CorvaneLab {
namespace {

TEST(ProfanityFilter, WholeWordsAfterFoldingAndStandIns) {
    const ProfanityFilter filter({"shit", "merde", "Scheiße", "μαλάκας", "сука"});
    // The asterisks count letters, not bytes: "SCHEIßE" is 7 letters in 8 bytes and gives seven.
    const std::pair<const char*, const char*> cases[] = {
        {"Shit happens", "**** happens"},
        {"$h1T", "****"},               // stand-ins and case
        {"shitake", "shitake"},         // whole words only
        {"mister MERDE!", "mister *****!"}, // the "!" after a word is punctuation, not a letter
        {"SCHEIẞE", "SCHEIẞE"},         // capital sharp s is not folded; the plain form is
        {"SCHEIßE", "*******"},
        {"ΜΑΛΆΚΑΣ", "*******"},         // Greek capitals, accent and final sigma
        {"Сука_2", "****_2"},
        {"Zoë", "Zoë"},
        {"", ""},
    };
    for (const auto& [text, expected] : cases) EXPECT_EQ(filter.Censor(text), expected) << text;
}

TEST(ProfanityFilter, TextThatIsNotUtf8IsKeptWithTheWarning) {
    const ProfanityFilter filter({"shit"});
    // \xC3 opens a two-byte UTF-8 sequence whose second byte never comes, so the whole string is
    // rejected.
    const std::string broken = "shit \xC3";
    EXPECT_THROW(filter.Censor(broken), std::invalid_argument);
    Engine::LogCapture log(false);
    EXPECT_EQ(filter.CensorOrKeep(broken), broken);
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Warning, "Could not censor string:"));
}

TEST(ProfanityFilter, ShippedListCoversEveryLanguage) {
    const ProfanityFilter filter = ProfanityFilter::Load(std::string(GIN_SOURCE_DIR) + "/assets/profanity_words.json");
    EXPECT_GT(filter.WordCount(), 150u);
    // "x " takes up bytes 0 and 1, so a first asterisk at 2 means the word was hit from its start.
    for (const char* word : {"fuck", "putain", "arschloch", "joder", "cazzo", "klootzak", "caralho", "kurwa", "γαμώ",
                             "bazmeg", "копеле", "pula", "zmrd", "jebote", "блядь"})
        EXPECT_EQ(filter.Censor(std::string("x ") + word).find('*'), 2u) << word;
}

} // namespace
} // namespace CorvaneLab
