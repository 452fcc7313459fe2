#pragma once
#include "engine/platform/IPreferenceStore.h"

#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace Engine {

// The preference store on SQLite (WAL, synchronous=NORMAL, a small log). Each Set is its own
// autocommitted transaction: once it returns true the value survives a kill of the process at any
// moment, and the file is never left corrupt; Save() also makes it survive power loss. Two processes
// may use the same file: writers wait for each other up to the write wait (see Options).
class PreferenceStore final : public IPreferenceStore {
public:
    struct Options {
        // How long opening (and closing) waits for another program's lock.
        int BusyTimeoutMs = 5000;
        // How long a write waits for another program's write lock (-1: BusyTimeoutMs). A write that
        // meets it for longer is kept in memory, reads see it, and it is reported as not written; each
        // later write (and Save, and Close with BusyTimeoutMs) tries to write the kept ones first,
        // without waiting, so a held lock never holds the caller up for more than this once.
        int WriteWaitMs = -1;
        // A damaged file (not a database, corrupt, another program's database, a directory or a
        // symbolic link to nothing in its place) is renamed beside itself with the time,
        // "<file>.damaged-YYYYMMDDTHHMMSS", with its -wal, -shm and -journal, and a fresh store is
        // started in its place. A file or folder we may not read or write is still refused, with
        // "permission denied" in the reason.
        bool SetAsideDamaged = false;
    };

    PreferenceStore();
    ~PreferenceStore() override;
    PreferenceStore(const PreferenceStore&) = delete;
    PreferenceStore& operator=(const PreferenceStore&) = delete;

    // Opens or creates the database. A file that cannot be opened, is read-only, locked, not a
    // database or corrupt gives false, an error in the log and the reason in FailureReason(); the
    // store then stays closed (Gets give defaults, Sets fail) and the file is not touched.
    bool Open(const std::filesystem::path& file);
    bool Open(const std::filesystem::path& file, const Options& options);
    void Close();
    const std::filesystem::path& FilePath() const { return _file; }
    // Where the last Open put a damaged file aside; empty when it did not.
    const std::filesystem::path& DamagedFileKeptAs() const { return _keptAs; }

    bool SetInt(std::string_view key, int value) override;
    int GetInt(std::string_view key, int defaultValue = 0) const override;
    bool SetFloat(std::string_view key, float value) override;
    float GetFloat(std::string_view key, float defaultValue = 0.0f) const override;
    bool SetString(std::string_view key, std::string_view value) override;
    std::string GetString(std::string_view key, std::string_view defaultValue = {}) const override;
    bool HasKey(std::string_view key) const override;
    std::optional<StoredEntry> GetEntry(std::string_view key) const override;
    bool SetEntry(std::string_view key, const StoredEntry& entry) override;
    bool DeleteKey(std::string_view key) override;
    bool DeleteAll() override;
    bool Save() override;
    bool Transact(const std::function<void()>& body) override;
    bool IsOpen() const override;
    std::string FailureReason() const override;

    // The store the game uses. Until the app opens or installs one it is a process-wide in-memory
    // store, so tests of other subsystems never touch disk.
    static IPreferenceStore& Instance();
    // Opens the game's store on this file (the app does this at start with DataFolder's file), setting
    // a damaged file aside (`keptAs` says where; empty when nothing was). On failure the previous
    // instance stays and `reason` says why.
    static bool OpenInstance(const std::filesystem::path& file, std::string* reason = nullptr,
                             std::filesystem::path* keptAs = nullptr);
    // Installs a store as the game's store; null restores a fresh in-memory store.
    static void SetInstance(std::shared_ptr<IPreferenceStore> store);
    // The game's write wait (Options::WriteWaitMs): a frame or a few.
    static constexpr int GameWriteWaitMs = 50;

private:
    struct Statements;

    bool OpenFile(int busyTimeoutMs);
    static std::filesystem::path SetAside(const std::filesystem::path& file, std::string& why);
    static std::vector<std::filesystem::path> CopyCompanions(const std::filesystem::path& file);
    bool Fail(std::string reason);
    // A failure because what is in the file's place is not a sound store of ours.
    bool FailDamaged(std::string damage);
    // Why the file (or its folder) may not be read or written, naming permission denied; empty when
    // nothing stands in the way.
    static std::string PermissionProblem(const std::filesystem::path& file);
    // A failed read; SQLite's corrupt and not-a-database answers mark the file as damaged.
    bool FailRead(const char* what);
    // Every write: an entry, or none to delete the key.
    bool Write(std::string_view key, const std::optional<StoredEntry>& entry);
    bool StepWrite(std::string_view key, const std::optional<StoredEntry>& entry);
    // The entry as a Get sees it: a kept change first, then the file.
    std::optional<StoredEntry> ReadEntry(std::string_view key) const;
    // Another program holds the write lock: keep the change until it lets go.
    void Keep(std::string_view key, const std::optional<StoredEntry>& entry);
    // Writes the kept changes in one transaction, waiting up to waitMs for the lock.
    bool WritePending(int waitMs);
    bool TransactKept(const std::function<void()>& body);
    bool IsBusy() const;
    bool Exec(const char* sql);
    bool QueryText(const char* sql, std::string& result);
    bool Prepare(Statements& statements);
    bool LogStepError(const char* what, std::string_view key) const;
    // A stored value that is not what the reader asks for: one warning per key naming it.
    void WarnOnce(std::string_view key, const std::string& what) const;
    static StoredEntry EntryOf(sqlite3_stmt* row);

    mutable std::recursive_mutex _mutex;
    sqlite3* _db = nullptr;
    std::unique_ptr<Statements> _statements;
    std::filesystem::path _file;
    std::filesystem::path _keptAs;
    std::string _failureReason = "not opened";
    bool _damaged = false;  // the last open failed because the file is damaged
    std::string _damage;    // how, in short
    int _transactionDepth = 0;
    int _busyTimeoutMs = 5000;
    int _writeWaitMs = 5000;
    // Changes that met another program's write lock, by key (none: deleted), and whether a transaction
    // body is running into them.
    std::map<std::string, std::optional<StoredEntry>, std::less<>> _pending;
    bool _deferring = false;
    mutable std::set<std::string, std::less<>> _warnedKeys;
};

} // namespace Engine
