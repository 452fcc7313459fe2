#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine_platform/TempFolder.h"
#include "rules/GameSave.h"
#include "storage/DealJournal.h"
#include "storage/StorageHealth.h"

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
    StorageHealth health;
    DealJournal journal(folder.Path() / "deals.jsonl", health);
    GameSave save;
    save.GameId = "00ff00ff00ff00ff";
    save.Deal.Round = 2;
    save.Deal.Commitment = "ab12";
    save.Deal.Salt = "00112233445566778899aabbccddeeff";
    save.Deal.Deck = "Ac 2c";
    journal.OnDealCommitted(save);
    journal.OnDealRevealed(save);
    save.Deal.Scripted = true;
    journal.OnDealCommitted(save);

    const std::vector<std::string> lines = Lines(journal.File());
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0], R"({"game":"00ff00ff00ff00ff","round":2,"commitment":"ab12","scripted":false})");
    EXPECT_EQ(lines[1], R"({"game":"00ff00ff00ff00ff","round":2,"commitment":"ab12","scripted":false,)"
                        R"("salt":"00112233445566778899aabbccddeeff","deck":"Ac 2c"})");
    EXPECT_TRUE(nlohmann::json::parse(lines[2])["scripted"].get<bool>());
}

TEST(DealJournal, AFolderThatCannotBeWrittenIsLoggedNotThrown) {
    TempFolder folder;
    StorageHealth health;
    DealJournal journal(folder.Path() / "missing" / "deals.jsonl", health);
    GameSave save;
    EXPECT_NO_THROW(journal.OnDealCommitted(save));
    EXPECT_FALSE(std::filesystem::exists(journal.File()));
}

// A journal that cannot be written (here a folder in its place): the deal is remembered as not
// recorded, the player is told once per spell, its reveal is not written (it would read as revealed
// without a commitment), and the file is tried again at the next deal.
TEST(DealJournal, ADealThatCannotBeRecordedIsToldOnceAndTheNextDealTriesAgain) {
    TempFolder folder;
    StorageHealth health;
    const std::filesystem::path file = folder.Path() / "deals.jsonl";
    std::filesystem::create_directory(file);
    DealJournal journal(file, health);
    GameSave save;
    save.GameId = "00ff00ff00ff00ff";
    auto deal = [&save](int round, char digit) {
        save.Deal.Round = round;
        save.Deal.Commitment = std::string(64, digit);
        save.Deal.Salt = std::string(32, '0');
        save.Deal.Deck = "Ac 2c";
    };
    deal(1, 'a');
    journal.OnDealCommitted(save);
    ASSERT_TRUE(health.DealJournalFailure());
    EXPECT_NE(health.DealJournalFailure()->find(file.string() + " could not be written: Is a directory"), std::string::npos)
        << *health.DealJournalFailure();
    EXPECT_TRUE(health.IsDealUnrecorded(save.Deal.Commitment));
    EXPECT_TRUE(health.TakeDealUnrecordedNotice());
    journal.OnDealRevealed(save);
    deal(2, 'b');
    journal.OnDealCommitted(save);  // still failing: not told again
    EXPECT_FALSE(health.TakeDealUnrecordedNotice());

    std::filesystem::remove(file);
    journal.OnDealRevealed(save);  // round 2 was not recorded either: nothing written
    EXPECT_FALSE(std::filesystem::exists(file));
    deal(3, 'c');
    journal.OnDealCommitted(save);
    EXPECT_FALSE(health.DealJournalFailure());
    EXPECT_FALSE(health.IsDealUnrecorded(save.Deal.Commitment));
    ASSERT_EQ(Lines(file).size(), 1u);
    EXPECT_NE(Lines(file)[0].find(std::string(64, 'c')), std::string::npos);

    // Failing again after a good write: told again.
    std::filesystem::remove(file);
    std::filesystem::create_directory(file);
    deal(4, 'd');
    journal.OnDealCommitted(save);
    EXPECT_TRUE(health.TakeDealUnrecordedNotice());
}
