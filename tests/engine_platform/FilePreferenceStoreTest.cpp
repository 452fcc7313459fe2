#include "engine/platform/FilePreferenceStore.h"
#include "engine/platform/LogCapture.h"
#include "engine_platform/TempFolder.h"

#include <gtest/gtest.h>

#include <fstream>
#include <stdexcept>

using Engine::FilePreferenceStore;

namespace {

// The page's store: what a reload reads back is exactly what was committed, and each commit is
// announced once (the page copies the folder into the browser's storage then).
struct FileStoreFixture : ::testing::Test {
    TempFolder Folder;
    std::filesystem::path File = Folder / "preferences.json";
    int Commits = 0;
    bool Durable = true;
    std::unique_ptr<FilePreferenceStore> Open() {
        auto store = std::make_unique<FilePreferenceStore>();
        EXPECT_TRUE(store->Open(File)) << store->FailureReason();
        store->Committed = [this] {
            ++Commits;
            return Durable;
        };
        return store;
    }
};

TEST_F(FileStoreFixture, ReopeningReadsBackEveryKindAndEachCommitIsAnnouncedOnce) {
    {
        auto store = Open();
        ASSERT_TRUE(store->SetInt("n", 3));
        ASSERT_TRUE(store->SetFloat("f", 0.1f));
        ASSERT_TRUE(store->SetString("s", "{\"turn\":7}"));
        ASSERT_TRUE(store->SetInt("gone", 1));
        ASSERT_TRUE(store->DeleteKey("gone"));
        EXPECT_EQ(Commits, 5);
        ASSERT_TRUE(store->Transact([&] {
            store->SetInt("a", 1);
            store->Transact([&] { store->SetInt("b", 2); });
        }));
        EXPECT_EQ(Commits, 6); // the transaction, nested one and all, is one commit
    }
    auto again = Open();
    EXPECT_EQ(again->GetInt("n"), 3);
    EXPECT_EQ(again->GetFloat("f"), 0.1f);
    EXPECT_EQ(again->GetString("s"), "{\"turn\":7}");
    EXPECT_FALSE(again->HasKey("gone"));
    EXPECT_EQ(again->GetInt("a") + again->GetInt("b"), 3);
    // An int stays an int and a float a float, whatever the number.
    EXPECT_EQ(again->GetFloat("n", -1.0f), -1.0f);
}

TEST_F(FileStoreFixture, EntriesNoGetCanReadAreKeptAsTheyAreAcrossReopening) {
    using Engine::StoredEntry;
    const std::pair<const char*, StoredEntry> entries[] = {
        {"null", {StoredEntry::StringKind, std::monostate{}}},
        {"blob", {StoredEntry::StringKind, StoredEntry::Blob{std::string("\x00\xff\x10", 3)}}},
        {"wide", {StoredEntry::IntKind, std::int64_t{1} << 40}},
        {"alien", {9, std::string("kind nine")}},
        {"real", StoredEntry::OfFloat(2.5f)},
    };
    {
        auto store = Open();
        for (const auto& [key, entry] : entries) ASSERT_TRUE(store->SetEntry(key, entry)) << key;
    }
    auto again = Open();
    for (const auto& [key, entry] : entries) EXPECT_EQ(again->GetEntry(key), entry) << key;
    EXPECT_EQ(again->GetInt("wide", -1), -1); // too big for an int: no Get reads it
    EXPECT_EQ(again->GetFloat("real"), 2.5f);
}

TEST_F(FileStoreFixture, AWriteThatFailsIsNotKeptAndReadsGiveTheStoredValue) {
    auto store = Open();
    ASSERT_TRUE(store->SetInt("n", 1));
    // The next file cannot be made: its place is taken by a folder.
    std::filesystem::create_directory(Folder / "preferences.json.tmp");
    Engine::LogCapture log(false);
    EXPECT_FALSE(store->SetInt("n", 2));
    EXPECT_FALSE(store->Transact([&] { store->SetInt("n", 3); }));
    EXPECT_FALSE(store->SetString("bad", std::string("\xff\xfe", 2))); // not UTF-8: refused, no throw
    EXPECT_EQ(store->GetInt("n"), 1);
    EXPECT_FALSE(store->HasKey("bad"));
    EXPECT_EQ(Commits, 1);
    std::filesystem::remove(Folder / "preferences.json.tmp");
    EXPECT_EQ(Open()->GetInt("n"), 1);
}

TEST_F(FileStoreFixture, ACommitThatCannotBeMadeDurableIsKeptButReportedAsFailed) {
    auto store = Open();
    Durable = false; // the browser refuses its storage
    EXPECT_FALSE(store->SetInt("n", 1));
    EXPECT_FALSE(store->Transact([&] { store->SetInt("m", 2); }));
    // The session goes on with what it wrote; it is copied once the storage takes it again.
    EXPECT_EQ(store->GetInt("n"), 1);
    EXPECT_EQ(store->GetInt("m"), 2);
    Durable = true;
    EXPECT_TRUE(store->SetInt("n", 3));
    EXPECT_EQ(Open()->GetInt("m"), 2);
}

TEST_F(FileStoreFixture, AThrowingTransactionLeavesNothingBehind) {
    auto store = Open();
    ASSERT_TRUE(store->SetInt("n", 1));
    EXPECT_THROW(store->Transact([&] {
        store->SetInt("n", 2);
        throw std::runtime_error("stop");
    }),
                 std::runtime_error);
    EXPECT_EQ(store->GetInt("n"), 1);
    EXPECT_EQ(Open()->GetInt("n"), 1);
}

TEST_F(FileStoreFixture, ADamagedFileIsKeptAsideAndAFreshStoreStarts) {
    for (const char* content : {"{\"version\":1,\"values\":{\"n\":{\"i\":", "not json", "[1,2]", "{\"version\":9}"}) {
        std::filesystem::remove_all(Folder.Path());
        std::filesystem::create_directories(Folder.Path());
        std::ofstream(File) << content;
        Engine::LogCapture log(false);
        FilePreferenceStore store;
        ASSERT_TRUE(store.Open(File)) << content;
        ASSERT_FALSE(store.DamagedFileKeptAs().empty()) << content;
        std::ifstream kept(store.DamagedFileKeptAs());
        std::string keptText((std::istreambuf_iterator<char>(kept)), std::istreambuf_iterator<char>());
        EXPECT_EQ(keptText, content);
        EXPECT_TRUE(store.SetInt("n", 5));
        EXPECT_EQ(store.GetInt("n"), 5);
    }
}

} // namespace
