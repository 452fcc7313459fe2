#include "engine/platform/FilePreferenceStore.h"
#include "engine/platform/LogCapture.h"
#include "engine/platform/MemoryPreferenceStore.h"
#include "engine/platform/PreferenceStore.h"
#include "engine_platform/TempFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <memory>
#include <regex>
#include <stdexcept>
#include <string>

#include <sqlite3.h>
#include <unistd.h>

using Engine::IPreferenceStore;
using Engine::LogLevel;

namespace {

// Both stores must behave the same: other subsystems test against the in-memory one.
struct StoreFactory {
    // Becomes the suffix of the generated test name, so it must be unique in its table and made of
    // letters, digits or underscores.
    const char* Name;
    // Receives the fixture's folder so that a file-backed store can live inside it; the in-memory
    // row ignores it.
    std::function<std::unique_ptr<IPreferenceStore>(const TempFolder&)> Make;
};

const StoreFactory kFactories[] = {
    {"Sqlite",
     [](const TempFolder& folder) -> std::unique_ptr<IPreferenceStore> {
         auto store = std::make_unique<Engine::PreferenceStore>();
         // EXPECT and not ASSERT: a failed ASSERT returns without a value, which does not compile
         // in a lambda that returns a pointer. After a failed open the closed store is still
         // handed back and the test goes on with it.
         EXPECT_TRUE(store->Open(folder / "prefs.sqlite3")) << store->FailureReason();
         return store;
     }},
    {"File",
     [](const TempFolder& folder) -> std::unique_ptr<IPreferenceStore> {
         auto store = std::make_unique<Engine::FilePreferenceStore>();
         EXPECT_TRUE(store->Open(folder / "prefs.json")) << store->FailureReason();
         return store;
     }},
    {"Memory", [](const TempFolder&) -> std::unique_ptr<IPreferenceStore> {
         return std::make_unique<Engine::MemoryPreferenceStore>();
     }},
};

class PreferenceStoreBehaviour : public ::testing::TestWithParam<StoreFactory> {
protected:
    void SetUp() override { _store = GetParam().Make(_folder); }
    IPreferenceStore& Store() { return *_store; }

    // Declared before _store on purpose. Members are destroyed in reverse order, so the database
    // is closed before its folder is deleted.
    TempFolder _folder;
    std::unique_ptr<IPreferenceStore> _store;
};

TEST_P(PreferenceStoreBehaviour, StoresEachKindAndReadsDefaultsForAbsentOrOtherKinds) {
    IPreferenceStore& store = Store();
    EXPECT_EQ(store.GetInt("i", 7), 7);
    EXPECT_EQ(store.GetFloat("f", 2.5f), 2.5f);
    EXPECT_EQ(store.GetString("s", "none"), "none");
    EXPECT_FALSE(store.HasKey("i"));

    // The smallest 32-bit int, written as a subtraction because the literal 2147483648 does not
    // fit in an int.
    ASSERT_TRUE(store.SetInt("i", -2147483647 - 1));
    ASSERT_TRUE(store.SetFloat("f", 0.1f));
    ASSERT_TRUE(store.SetString("s", "h\xC3\xA9llo"));
    EXPECT_EQ(store.GetInt("i"), -2147483647 - 1);
    EXPECT_EQ(store.GetFloat("f"), 0.1f);  // exact: single precision survives the round trip
    EXPECT_EQ(store.GetString("s"), "h\xC3\xA9llo");

    // A key holds one kind; asking for another gives the default, like the device store.
    EXPECT_EQ(store.GetInt("s", 3), 3);
    EXPECT_EQ(store.GetString("i", "d"), "d");
    // An integer is not converted to a float on the way out: the caller gets 1.0, not
    // -2147483648.0.
    EXPECT_EQ(store.GetFloat("i", 1.0f), 1.0f);

    // Overwriting with another kind replaces the value.
    ASSERT_TRUE(store.SetString("i", "text"));
    EXPECT_EQ(store.GetString("i"), "text");
    // The integer stored earlier under this key is gone, so the default 9 comes back.
    EXPECT_EQ(store.GetInt("i", 9), 9);
}

TEST_P(PreferenceStoreBehaviour, KeysAndValuesAreDataNeverSql) {
    IPreferenceStore& store = Store();
    // The embedded NUL needs an explicit length, since building a string from a plain literal
    // stops at the first NUL. The count is 3 letters, the NUL and 6 letters, 10 bytes in all.
    const std::string nasty[] = {"", "'", "a'); DROP TABLE prefs; --", "%_*", std::string("nul\0inside", 10),
                                 "\xF0\x9F\x82\xA1 card"};
    int n = 0;
    for (const std::string& key : nasty) ASSERT_TRUE(store.SetString(key, key + "!")) << n++;
    // Read back in a second loop, once every key is in, so that a key which overwrote or matched
    // another one shows up as a wrong value.
    for (const std::string& key : nasty) {
        EXPECT_TRUE(store.HasKey(key));
        EXPECT_EQ(store.GetString(key), key + "!");
    }
    EXPECT_FALSE(store.HasKey("nul"));  // the NUL is part of the key, not its end
    ASSERT_TRUE(store.DeleteKey("'"));
    EXPECT_FALSE(store.HasKey("'"));
    EXPECT_TRUE(store.HasKey(""));
}

TEST_P(PreferenceStoreBehaviour, DeleteKeyAndDeleteAll) {
    IPreferenceStore& store = Store();
    store.SetInt("a", 1);
    store.SetInt("b", 2);
    EXPECT_TRUE(store.DeleteKey("a"));
    // Deleting a key that does not exist counts as success.
    EXPECT_TRUE(store.DeleteKey("never-there"));
    EXPECT_FALSE(store.HasKey("a"));
    EXPECT_EQ(store.GetInt("b"), 2);
    EXPECT_TRUE(store.DeleteAll());
    EXPECT_FALSE(store.HasKey("b"));
    EXPECT_TRUE(store.SetInt("b", 3));  // still usable afterwards
    EXPECT_EQ(store.GetInt("b"), 3);
    EXPECT_TRUE(store.Save());
}

TEST_P(PreferenceStoreBehaviour, TransactKeepsAllOrNothing) {
    IPreferenceStore& store = Store();
    store.SetInt("counter", 1);
    EXPECT_TRUE(store.Transact([&] {
        // A read inside the body sees the value set before the transaction, so the counter goes
        // from 1 to 2.
        store.SetInt("counter", store.GetInt("counter") + 1);
        // Nested bodies join the outer transaction.
        store.Transact([&] { store.SetString("note", "two"); });
    }));
    EXPECT_EQ(store.GetInt("counter"), 2);
    EXPECT_EQ(store.GetString("note"), "two");

    // The exception has to reach the caller after the body's changes are undone: the counter goes
    // from 100 back to 2 and the deleted note returns.
    EXPECT_THROW(store.Transact([&] {
        store.SetInt("counter", 100);
        store.DeleteKey("note");
        throw std::runtime_error("abandon");
    }),
                 std::runtime_error);
    EXPECT_EQ(store.GetInt("counter"), 2);
    EXPECT_EQ(store.GetString("note"), "two");
    EXPECT_TRUE(store.SetInt("after", 1));  // no transaction left open
}

INSTANTIATE_TEST_SUITE_P(Stores, PreferenceStoreBehaviour, ::testing::ValuesIn(kFactories),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST(PreferenceStoreFile, CommittedValuesSurviveReopeningAndTheFileIsWal) {
    TempFolder folder;
    const auto file = folder / "prefs.sqlite3";
    {
        Engine::PreferenceStore store;
        ASSERT_TRUE(store.Open(file)) << store.FailureReason();
        EXPECT_TRUE(store.IsOpen());
        EXPECT_EQ(store.FailureReason(), "");
        store.SetInt("GamesPlayed", 12);
        store.SetString("GameSaveKey", R"({"Round":3})");
        // No Save and no Close: every Set is already committed.
        Engine::PreferenceStore other;
        // Opened while the first store is still alive, so these values can only come from what is
        // already committed, not from work done when the first store closes.
        ASSERT_TRUE(other.Open(file)) << other.FailureReason();
        EXPECT_EQ(other.GetInt("GamesPlayed"), 12);
        EXPECT_EQ(other.GetString("GameSaveKey"), R"({"Round":3})");
    }
    sqlite3* db = nullptr;
    // WAL mode is recorded in the database file itself. A plain connection that sets nothing
    // therefore still reports it after both stores have gone out of scope.
    ASSERT_EQ(sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
    sqlite3_stmt* statement = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(db, "PRAGMA journal_mode", -1, &statement, nullptr), SQLITE_OK);
    ASSERT_EQ(sqlite3_step(statement), SQLITE_ROW);
    EXPECT_STREQ(reinterpret_cast<const char*>(sqlite3_column_text(statement, 0)), "wal");
    sqlite3_finalize(statement);
    sqlite3_close(db);
}

// The game's store defaults to memory, so tests elsewhere never touch disk; the app installs the file.
TEST(PreferenceStoreInstance, DefaultsToMemoryAndCanBeReplaced) {
    TempFolder folder;
    Engine::PreferenceStore::SetInstance(nullptr);
    Engine::PreferenceStore::Instance().SetInt("k", 1);
    EXPECT_TRUE(Engine::PreferenceStore::Instance().IsOpen());

    std::string reason;
    ASSERT_TRUE(Engine::PreferenceStore::OpenInstance(folder / "p.sqlite3", &reason)) << reason;
    EXPECT_FALSE(Engine::PreferenceStore::Instance().HasKey("k"));
    Engine::PreferenceStore::Instance().SetInt("k", 2);

    {
        Engine::LogCapture log(false);
        EXPECT_FALSE(Engine::PreferenceStore::OpenInstance(folder / "missing" / "p.sqlite3", &reason));
        EXPECT_NE(reason.find("cannot open"), std::string::npos) << reason;
    }
    EXPECT_EQ(Engine::PreferenceStore::Instance().GetInt("k"), 2);  // the failed open kept the working store

    Engine::PreferenceStore::SetInstance(nullptr);
    EXPECT_FALSE(Engine::PreferenceStore::Instance().HasKey("k"));
}

// Files the store must refuse, with a reason, without touching them.
struct BadFileCase {
    const char* Name;
    // Creates the bad file at the given path, where nothing exists yet.
    std::function<void(const std::filesystem::path&)> Make;
    // Looked up as a substring of FailureReason, so the wording around it can change without
    // breaking the row.
    const char* ReasonFragment;
    // Set for rows that depend on file permissions, which do not hold root back; those rows are
    // skipped when running as root.
    bool NeedsNonRoot;
};

// Replaces the whole content. Truncation matters when the new bytes are shorter than the old file,
// as in MakeTruncatedDatabase, where a leftover tail would undo the damage. The stream closes on
// return, so the next open sees all the bytes.
void WriteBytes(const std::filesystem::path& file, const std::string& bytes) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << bytes;
}

// A file that cannot be opened gives an empty string and no error, so callers that need the
// content must check for that themselves.
std::string ReadBytes(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

void MakeCorruptDatabase(const std::filesystem::path& file) {
    {
        Engine::PreferenceStore store;
        ASSERT_TRUE(store.Open(file));
        // 400 values of 200 bytes make at least 80,000 bytes, well beyond the 16,384 that are
        // partly overwritten below. A single transaction means one commit and not 400.
        store.Transact([&] {
            for (int i = 0; i < 400; ++i) store.SetString("key" + std::to_string(i), std::string(200, 'x'));
        });
    }  // closing checkpoints everything into the main file
    std::string bytes = ReadBytes(file);
    // Guards the loop below, which writes up to index 16,383 without a check of its own.
    ASSERT_GT(bytes.size(), 4u * 4096u);
    // Scribble over the b-tree pages after the first one; the header stays valid.
    for (std::size_t i = 4096; i < 4u * 4096u; ++i) bytes[i] = static_cast<char>(i * 37);
    WriteBytes(file, bytes);
}

const BadFileCase kBadFiles[] = {
    {"DirectoryInPlace", [](const auto& f) { std::filesystem::create_directory(f); }, "directory", false},
    {"GarbageBytes", [](const auto& f) { WriteBytes(f, std::string(8192, '\x5a') + "not a database"); },
     "not a database", false},
    {"CorruptPages", MakeCorruptDatabase, "", false},
    {"ForeignTableLayout",
     [](const auto& f) {
         sqlite3* db = nullptr;
         sqlite3_open(f.c_str(), &db);
         sqlite3_exec(db, "CREATE TABLE prefs(name TEXT)", nullptr, nullptr, nullptr);
         sqlite3_close(db);
     },
     "layout", false},
    {"AnotherProgramsDatabase",
     [](const auto& f) {
         sqlite3* db = nullptr;
         sqlite3_open(f.c_str(), &db);
         sqlite3_exec(db, "CREATE TABLE moz_places(url TEXT); INSERT INTO moz_places VALUES('x')", nullptr, nullptr,
                      nullptr);
         sqlite3_close(db);
     },
     "another program", false},
    {"Unreadable",
     [](const auto& f) {
         WriteBytes(f, "");
         std::filesystem::permissions(f, std::filesystem::perms::none);
     },
     "cannot open it: permission denied", true},
    {"ReadOnly",
     [](const auto& f) {
         { Engine::PreferenceStore store; store.Open(f); store.SetInt("kept", 5); }
         std::filesystem::permissions(f, std::filesystem::perms::owner_read);
     },
     "read-only: permission denied", true},
    {"DanglingSymlink", [](const auto& f) { std::filesystem::create_symlink(f.parent_path() / "gone" / "x", f); },
     "symbolic link to nothing", false},
};

class PreferenceStoreBadFile : public ::testing::TestWithParam<BadFileCase> {};

TEST_P(PreferenceStoreBadFile, OpenFailsWithAReasonAndLeavesTheFileAlone) {
    if (GetParam().NeedsNonRoot && ::geteuid() == 0) GTEST_SKIP() << "file permissions do not bind root";
    TempFolder folder;
    const auto file = folder / "prefs.sqlite3";
    GetParam().Make(file);
    const bool isFile = std::filesystem::is_regular_file(file);
    // The row may have left a directory or an unreadable file. There is nothing to compare then,
    // and the empty string switches off the comparison at the end of the test.
    const std::string before = isFile && ::access(file.c_str(), R_OK) == 0 ? ReadBytes(file) : "";

    // Starts after Make, because some rows open a store of their own while preparing the file.
    Engine::LogCapture log(false);
    Engine::PreferenceStore store;
    EXPECT_FALSE(store.Open(file));
    EXPECT_FALSE(store.IsOpen());
    const std::string reason = store.FailureReason();
    EXPECT_NE(reason.find(file.string()), std::string::npos) << reason;
    EXPECT_NE(reason.find(GetParam().ReasonFragment), std::string::npos) << reason;
    // The log has to carry the complete reason, path included, and not just a similar message.
    EXPECT_TRUE(log.Contains(LogLevel::Error, reason));

    // A closed store is a clear failure state, not an empty store: writes fail, reads give defaults.
    EXPECT_FALSE(store.SetInt("x", 1));
    EXPECT_EQ(store.GetInt("x", 4), 4);
    EXPECT_FALSE(store.HasKey("x"));
    if (isFile && !before.empty()) {
        // Compared with == inside EXPECT_TRUE, which keeps kilobytes of binary data out of the
        // failure message.
        EXPECT_TRUE(ReadBytes(file) == before) << "the refused file was changed";
    }
}

INSTANTIATE_TEST_SUITE_P(Files, PreferenceStoreBadFile, ::testing::ValuesIn(kBadFiles),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST(PreferenceStoreLocking, AFileLockedByAnotherWriterIsReportedNotHung) {
    TempFolder folder;
    const auto file = folder / "prefs.sqlite3";
    // Another program holding an exclusive lock on a rollback-journal database.
    sqlite3* holder = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &holder), SQLITE_OK);
    // The table has the layout the store accepts, as the later successful open shows, so the lock
    // is the only cause of the refusal. Rollback-journal mode matters: there BEGIN EXCLUSIVE shuts
    // out readers too, whereas in WAL mode they could still get in.
    ASSERT_EQ(sqlite3_exec(holder, "PRAGMA journal_mode=DELETE; CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value) "
                           "WITHOUT ROWID; BEGIN EXCLUSIVE; INSERT INTO prefs VALUES('held', 0, 7);",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);

    Engine::LogCapture log(false);
    Engine::PreferenceStore store;
    EXPECT_FALSE(store.Open(file, Engine::PreferenceStore::Options{.BusyTimeoutMs = 20}));
    EXPECT_NE(store.FailureReason().find("locked"), std::string::npos) << store.FailureReason();

    sqlite3_exec(holder, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_close(holder);
    // The same object is opened again, so a failed Open must leave it fit for another try.
    ASSERT_TRUE(store.Open(file)) << store.FailureReason();
    EXPECT_EQ(store.GetInt("held"), 7);
}

TEST(PreferenceStoreLocking, ASetThatCannotGetTheWriteLockFailsAndIsWrittenLater) {
    TempFolder folder;
    const auto file = folder / "prefs.sqlite3";
    Engine::PreferenceStore store;
    ASSERT_TRUE(store.Open(file, Engine::PreferenceStore::Options{.BusyTimeoutMs = 20}));
    store.SetInt("value", 1);

    Engine::PreferenceStore other;
    ASSERT_TRUE(other.Open(file));
    bool setWhileLocked = true;
    Engine::LogCapture log(false);
    ASSERT_TRUE(other.Transact([&] {
        other.SetInt("value", 2);
        setWhileLocked = store.SetInt("value", 3);
    }));
    EXPECT_FALSE(setWhileLocked);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "another program holds its write lock"));
    EXPECT_EQ(store.GetInt("value"), 3);  // kept, not lost
    EXPECT_EQ(other.GetInt("value"), 2);
    EXPECT_TRUE(store.SetInt("other", 4));  // fine once the other writer is done, and the kept one goes too
    EXPECT_EQ(other.GetInt("value"), 3);
    EXPECT_EQ(other.GetInt("other"), 4);
}

// Another program's write lock must not hold up the game's frame loop: a write that meets it is kept
// in memory (reads see it) and reported as not written, each later write tries again without waiting,
// and the first one after the lock is gone writes them all. Twelve writes here would take two hours if
// each waited for the busy timeout.
TEST(PreferenceStoreLocking, WritesThatMeetAnotherProgramsLockAreKeptAndWrittenOnceItLetsGo) {
    TempFolder folder;
    const auto file = folder / "prefs.sqlite3";
    Engine::PreferenceStore store;
    ASSERT_TRUE(store.Open(file, Engine::PreferenceStore::Options{.BusyTimeoutMs = 600000, .WriteWaitMs = 0}));
    ASSERT_TRUE(store.SetInt("a", 1));
    ASSERT_TRUE(store.SetString("gone", "x"));

    sqlite3* holder = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &holder), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(holder, "BEGIN IMMEDIATE; INSERT INTO prefs VALUES('held', 0, 7)", nullptr, nullptr, nullptr),
              SQLITE_OK);
    Engine::LogCapture log(false);
    for (int i = 0; i < 12; ++i) EXPECT_FALSE(store.SetInt("a", 100 + i));
    EXPECT_FALSE(store.SetString("s", "text"));
    EXPECT_FALSE(store.DeleteKey("gone"));
    EXPECT_FALSE(store.Transact([&] { store.SetInt("t", store.GetInt("a") + 1); }));
    EXPECT_FALSE(store.Save());
    // What was written is what is read.
    EXPECT_EQ(store.GetInt("a"), 111);
    EXPECT_EQ(store.GetString("s"), "text");
    EXPECT_FALSE(store.HasKey("gone"));
    EXPECT_EQ(store.GetInt("t"), 112);
    EXPECT_EQ(log.Count(LogLevel::Warning), 1u);  // said once, not at every write
    EXPECT_EQ(log.Count(LogLevel::Error), 0u);

    ASSERT_EQ(sqlite3_exec(holder, "COMMIT", nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(holder);
    EXPECT_TRUE(store.SetInt("b", 2));
    Engine::PreferenceStore other;
    ASSERT_TRUE(other.Open(file));
    EXPECT_EQ(other.GetInt("a"), 111);
    EXPECT_EQ(other.GetString("s"), "text");
    EXPECT_FALSE(other.HasKey("gone"));
    EXPECT_EQ(other.GetInt("t"), 112);
    EXPECT_EQ(other.GetInt("b"), 2);
    EXPECT_EQ(other.GetInt("held"), 7);
}

// What is still kept when the store closes is written then, once the lock is gone.
TEST(PreferenceStoreLocking, ChangesKeptAtCloseAreWrittenThen) {
    TempFolder folder;
    const auto file = folder / "prefs.sqlite3";
    {
        Engine::LogCapture log(false);
        Engine::PreferenceStore store;
        ASSERT_TRUE(store.Open(file, Engine::PreferenceStore::Options{.BusyTimeoutMs = 5000, .WriteWaitMs = 0}));
        Engine::PreferenceStore other;
        ASSERT_TRUE(other.Open(file));
        ASSERT_TRUE(other.Transact([&] { EXPECT_FALSE(store.SetInt("late", 9)); }));
    }
    Engine::PreferenceStore reopened;
    ASSERT_TRUE(reopened.Open(file));
    EXPECT_EQ(reopened.GetInt("late"), 9);
}

// The write-ahead log is checkpointed and cut back often, so a save needs little free space: it stayed
// at 4 MB after a few hundred saves for a store of 48 KB.
TEST(PreferenceStoreFile, TheWriteAheadLogStaysSmall) {
    TempFolder folder;
    const auto file = folder / "prefs.sqlite3";
    Engine::PreferenceStore store;
    ASSERT_TRUE(store.Open(file));
    std::uintmax_t largest = 0;
    for (int i = 0; i < 1500; ++i) {
        ASSERT_TRUE(store.SetString("k" + std::to_string(i % 40), std::string(3000, static_cast<char>('a' + i % 26))));
        std::error_code ec;
        largest = std::max(largest, std::filesystem::file_size(file.string() + "-wal", ec));
    }
    EXPECT_LE(largest, 256u * 1024u);
    EXPECT_EQ(store.GetString("k0").size(), 3000u);
}

} // namespace

namespace {

// The game's own file, damaged: it is moved aside with its companions, byte for byte, and a fresh store
// starts in its place. What is not ours to move is refused exactly as without the option.
void MakeTruncatedDatabase(const std::filesystem::path& file) {
    {
        Engine::PreferenceStore store;
        ASSERT_TRUE(store.Open(file));
        store.Transact([&] {
            for (int i = 0; i < 400; ++i) store.SetString("key" + std::to_string(i), std::string(200, 'y'));
        });
    }
    // Keeps 3 * 4096 + 100 = 12,388 bytes. The header survives, but the file stops 100 bytes into
    // its fourth block of 4096 and the rest of the data is missing.
    WriteBytes(file, ReadBytes(file).substr(0, 3 * 4096 + 100));
}

void MakeRandomFirstBytes(const std::filesystem::path& file) {
    {
        Engine::PreferenceStore store;
        ASSERT_TRUE(store.Open(file));
        store.SetInt("kept", 1);
    }
    std::string bytes = ReadBytes(file);
    // The SQLite header takes up the first 100 bytes, so all of it is replaced while everything
    // after it stays intact. The formula gives the same bytes on each run: byte 0 becomes 7, byte
    // 1 becomes 138.
    for (std::size_t i = 0; i < 100; ++i) bytes[i] = static_cast<char>(i * 131 + 7);
    WriteBytes(file, bytes);
}

// What stands in the store's place and is no store of ours, found in its own data folder, goes aside the
// same way: otherwise no start would get past it.
void MakeForeignDatabase(const std::filesystem::path& file) {
    sqlite3* db = nullptr;
    sqlite3_open(file.c_str(), &db);
    sqlite3_exec(db, "CREATE TABLE moz_places(url TEXT); INSERT INTO moz_places VALUES('x')", nullptr, nullptr, nullptr);
    sqlite3_close(db);
}

const BadFileCase kDamagedFiles[] = {
    {"DirectoryInPlace",
     [](const auto& f) {
         std::filesystem::create_directory(f);
         WriteBytes(f / "inside", "kept");
     },
     "", false},
    {"DanglingSymlink", [](const auto& f) { std::filesystem::create_symlink(f.parent_path() / "gone" / "x", f); }, "", false},
    {"AnotherProgramsDatabase", MakeForeignDatabase, "", false},
    {"ForeignTableLayout",
     [](const auto& f) {
         sqlite3* db = nullptr;
         sqlite3_open(f.c_str(), &db);
         sqlite3_exec(db, "CREATE TABLE prefs(name TEXT)", nullptr, nullptr, nullptr);
         sqlite3_close(db);
     },
     "", false},
    {"TruncatedToAFewKilobytes", MakeTruncatedDatabase, "", false},
    {"RandomBytesOverAPage", MakeCorruptDatabase, "", false},
    {"RandomFirstBytes", MakeRandomFirstBytes, "", false},
    {"NotADatabaseAtAll", [](const auto& f) { WriteBytes(f, std::string(8192, '\x5a') + "not a database"); }, "", false},
};

class PreferenceStoreDamagedFile : public ::testing::TestWithParam<BadFileCase> {};

TEST_P(PreferenceStoreDamagedFile, IsKeptAsideWithItsCompanionsAndAFreshStoreStarts) {
    TempFolder folder;
    const auto file = folder / "prefs.sqlite3";
    GetParam().Make(file);
    const std::string before = std::filesystem::is_regular_file(file) ? ReadBytes(file) : "";
    const bool wasDirectory = std::filesystem::is_directory(file);
    const bool wasLink = std::filesystem::is_symlink(file);
    WriteBytes(folder / "prefs.sqlite3-wal", "left-over log");
    WriteBytes(folder / "prefs.sqlite3-journal", "left-over journal");

    Engine::LogCapture log(false);
    Engine::PreferenceStore store;
    Engine::PreferenceStore::Options options;
    options.SetAsideDamaged = true;
    ASSERT_TRUE(store.Open(file, options)) << store.FailureReason();
    const std::filesystem::path keptAs = store.DamagedFileKeptAs();
    EXPECT_TRUE(std::regex_match(keptAs.filename().string(), std::regex(R"(prefs\.sqlite3\.damaged-\d{8}T\d{6})")))
        << keptAs;
    if (wasDirectory) EXPECT_EQ(ReadBytes(keptAs / "inside"), "kept");
    else if (wasLink) EXPECT_TRUE(std::filesystem::is_symlink(keptAs));
    else EXPECT_TRUE(ReadBytes(keptAs) == before);
    EXPECT_TRUE(std::filesystem::is_regular_file(file));
    EXPECT_EQ(ReadBytes(keptAs.string() + "-wal"), "left-over log");
    EXPECT_EQ(ReadBytes(keptAs.string() + "-journal"), "left-over journal");

    EXPECT_FALSE(store.HasKey("kept"));
    EXPECT_TRUE(store.SetInt("fresh", 3));
    EXPECT_EQ(store.GetInt("fresh"), 3);
    // Said once, as a warning naming where the old file went; no error.
    EXPECT_EQ(log.Count(LogLevel::Warning), 1u);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "kept as " + keptAs.string()));
    EXPECT_EQ(log.Count(LogLevel::Error), 0u);
}

INSTANTIATE_TEST_SUITE_P(Files, PreferenceStoreDamagedFile, ::testing::ValuesIn(kDamagedFiles),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST(PreferenceStoreDamagedFile, WhatIsNotOursIsStillRefusedAndLeftAlone) {
    for (const BadFileCase& c : kBadFiles) {
        const std::string name = c.Name;
        // Damaged files of ours, and what stands in their place.
        if (name == "GarbageBytes" || name == "CorruptPages" || name == "DirectoryInPlace" || name == "DanglingSymlink" ||
            name == "AnotherProgramsDatabase" || name == "ForeignTableLayout")
            continue;
        if (c.NeedsNonRoot && ::geteuid() == 0) continue;
        SCOPED_TRACE(name);
        TempFolder folder;
        const auto file = folder / "prefs.sqlite3";
        c.Make(file);
        Engine::LogCapture log(false);
        Engine::PreferenceStore store;
        Engine::PreferenceStore::Options options;
        options.SetAsideDamaged = true;
        EXPECT_FALSE(store.Open(file, options));
        EXPECT_NE(store.FailureReason().find(c.ReasonFragment), std::string::npos) << store.FailureReason();
        EXPECT_TRUE(store.DamagedFileKeptAs().empty());
        EXPECT_EQ(log.Count(LogLevel::Error), 1u);
        for (const auto& entry : std::filesystem::directory_iterator(folder.Path()))
            EXPECT_EQ(entry.path().filename().string().find("damaged"), std::string::npos) << entry.path();
    }
}

// A value that is not what its reader asks for is dropped for the default with one warning naming the
// key, however often it is read.
TEST(PreferenceStoreFile, ValuesOfAnotherKindWarnOncePerKey) {
    TempFolder folder;
    const auto file = folder / "prefs.sqlite3";
    {
        // Opened and closed once just to create the prefs table that the raw INSERT below needs.
        Engine::PreferenceStore store;
        ASSERT_TRUE(store.Open(file));
    }
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    // Inserted with plain SQL to get combinations that the setters would not write. Kind 0 goes
    // with integers, 1 with real numbers and 2 with text; 'blob' and 'null' claim kind 2 but hold
    // something else, and 9 is no known kind. 1099511627776 is 2 to the power of 40, too large for
    // a 32-bit int.
    ASSERT_EQ(sqlite3_exec(db,
                           "INSERT INTO prefs VALUES('blob', 2, x'0102'), ('null', 2, NULL), ('int', 0, 5), "
                           "('kind', 9, 'x'), ('huge', 0, 1099511627776), ('real', 1, 6.5)",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(db);

    Engine::PreferenceStore store;
    ASSERT_TRUE(store.Open(file));
    struct Case {
        const char* Key;
        // True when the default came back. The defaults differ from the stored values, so a value
        // that slipped through gives false.
        std::function<bool()> ReadsDefault;
        // The part of the warning that follows the quoted key.
        const char* Says;
    };
    const Case cases[] = {
        {"blob", [&] { return store.GetString("blob", "d") == "d"; }, "holds a blob where text is expected"},
        {"null", [&] { return store.GetString("null", "d") == "d"; }, "holds no value (null) where text is expected"},
        {"int", [&] { return store.GetString("int", "d") == "d"; }, "holds an integer where text is expected"},
        {"kind", [&] { return store.GetString("kind", "d") == "d"; }, "holds a value of unknown kind 9"},
        {"huge", [&] { return store.GetInt("huge", -1) == -1; }, "holds 1099511627776, outside the range"},
        {"real", [&] { return store.GetInt("real", -1) == -1; }, "holds a real number where an integer is expected"},
    };
    for (const Case& c : cases) {
        // A new capture for each key: two reads with one warning show that the second read stays
        // silent, and a warning for one key does not use up that of the next.
        Engine::LogCapture log(false);
        EXPECT_TRUE(c.ReadsDefault()) << c.Key;
        EXPECT_TRUE(c.ReadsDefault()) << c.Key;
        EXPECT_EQ(log.Count(LogLevel::Warning), 1u) << c.Key;
        EXPECT_TRUE(log.Contains(LogLevel::Warning, "key '" + std::string(c.Key) + "' " + c.Says)) << c.Key;
    }
}

// Entries are copied exactly as they are kept, also those no Get can read, so a broken value can be
// set aside without changing it.
TEST(PreferenceStoreFile, EntriesAreCopiedExactlyAsTheyAreKept) {
    TempFolder folder;
    const auto file = folder / "prefs.sqlite3";
    {
        Engine::PreferenceStore store;
        ASSERT_TRUE(store.Open(file));
    }
    const char* const rows = "('blob', 2, x'00ff01'), ('null', 2, NULL), ('int', 0, 5), ('kind', 9, 'x'), "
                             "('huge', 0, 9223372036854775807), ('real', 1, 3.75), ('text', 2, 'abc'), "
                             "('mixed', 0, 'abc'), ('empty', 2, '')";
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db, (std::string("INSERT INTO prefs VALUES") + rows).c_str(), nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(db);
    {
        Engine::PreferenceStore store;
        ASSERT_TRUE(store.Open(file));
        for (const char* key : {"blob", "null", "int", "kind", "huge", "real", "text", "mixed", "empty"}) {
            const std::optional<Engine::StoredEntry> entry = store.GetEntry(key);
            ASSERT_TRUE(entry) << key;
            ASSERT_TRUE(store.SetEntry(std::string(key) + ".copy", *entry)) << key;
            EXPECT_EQ(store.GetEntry(std::string(key) + ".copy"), entry) << key;
        }
        EXPECT_FALSE(store.GetEntry("absent"));
        EXPECT_EQ(store.GetEntry("int")->ReadableAs(), Engine::StoredEntry::Reading::Int);
        EXPECT_EQ(store.GetEntry("huge")->ReadableAs(), Engine::StoredEntry::Reading::None);
        EXPECT_EQ(store.GetEntry("mixed")->ReadableAs(), Engine::StoredEntry::Reading::None);
    }
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    sqlite3_stmt* differ = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(db,
                                 "SELECT count(*) FROM prefs a JOIN prefs b ON b.key = a.key || '.copy' "
                                 "WHERE a.kind IS NOT b.kind OR typeof(a.value) <> typeof(b.value) OR a.value IS NOT b.value",
                                 -1, &differ, nullptr),
              SQLITE_OK);
    ASSERT_EQ(sqlite3_step(differ), SQLITE_ROW);
    EXPECT_EQ(sqlite3_column_int(differ, 0), 0);
    sqlite3_finalize(differ);
    sqlite3_close(db);
}

} // namespace
