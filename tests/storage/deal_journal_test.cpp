/*
 * Checks the journal that writes one JSON line when a deal is committed and one when it is
 * revealed. The journal is handed a game save, takes the deal from it and appends to a file in a
 * temporary folder, which the tests read back.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine_platform/TempFolder.h"
#include "rules/GameSave.h"
#include "storage/DealJournal.h"

using namespace CorvaneLab;

namespace {

// A file that cannot be opened yields no lines, so a journal that wrote nothing fails the count in
// the test.
std::vector<std::string> Lines(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

} // namespace

TEST(DealJournal, TheDealAndTheRoundsEndEachAppendOneLineWithTheDocumentedMembers) {
    TempFolder folder;
    DealJournal journal(folder.Path() / "deals.jsonl");
    GameSave save;
    save.GameId = "00ff00ff00ff00ff";
    save.Deal.Round = 2;
    save.Deal.Commitment = "ab12";
    save.Deal.Salt = "00112233445566778899aabbccddeeff";
    save.Deal.Deck = "Ac 2c";
    journal.OnDealCommitted(save);
    journal.OnDealRevealed(save);
    // The flag is changed between two calls, so the third line shows that it is read from the save
    // each time.
    save.Deal.Scripted = true;
    journal.OnDealCommitted(save);

    const std::vector<std::string> lines = Lines(journal.File());
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0], R"({"game":"00ff00ff00ff00ff","round":2,"commitment":"ab12","scripted":false})");
    // The reveal repeats the members of the commitment line and adds salt and deck, which the
    // commitment line must not give away.
    EXPECT_EQ(lines[1], R"({"game":"00ff00ff00ff00ff","round":2,"commitment":"ab12","scripted":false,)"
                        R"("salt":"00112233445566778899aabbccddeeff","deck":"Ac 2c"})");
    EXPECT_TRUE(nlohmann::json::parse(lines[2])["scripted"].get<bool>());
}

TEST(DealJournal, AFolderThatCannotBeWrittenIsLoggedNotThrown) {
    TempFolder folder;
    // The folder "missing" is never created, so the file cannot be opened.
    DealJournal journal(folder.Path() / "missing" / "deals.jsonl");
    GameSave save;
    EXPECT_NO_THROW(journal.OnDealCommitted(save));
    EXPECT_FALSE(std::filesystem::exists(journal.File()));
}
