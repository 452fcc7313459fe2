#pragma once
#include "engine/platform/IPreferenceStore.h"

#include <filesystem>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace Engine {

// The preference store on SQLite (WAL, synchronous=NORMAL). Each Set is its own autocommitted
// transaction: once it returns true the value survives a kill of the process at any moment, and the
// file is never left corrupt; Save() also makes it survive power loss. Two processes may use the same
// file: writers wait for each other up to the busy timeout.
class PreferenceStore final : public IPreferenceStore {
public:
    struct Options {
        int BusyTimeoutMs = 5000;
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
    bool Upsert(std::string_view key, int kind, const std::function<void(sqlite3_stmt*)>& bindValue);
    bool Exec(const char* sql);
    bool QueryText(const char* sql, std::string& result);
    bool Prepare(Statements& statements);
    bool LogStepError(const char* what, std::string_view key) const;
    // A stored value that is not what the reader asks for: one warning per key naming it.
    void WarnOnce(std::string_view key, const std::string& what) const;
    static StoredEntry EntryOf(sqlite3_stmt* row);
    void WarnOtherKind(std::string_view key, sqlite3_stmt* row, const char* expected) const;

    mutable std::recursive_mutex _mutex;
    sqlite3* _db = nullptr;
    std::unique_ptr<Statements> _statements;
    std::filesystem::path _file;
    std::filesystem::path _keptAs;
    std::string _failureReason = "not opened";
    bool _damaged = false;  // the last open failed because the file is damaged
    std::string _damage;    // how, in short
    int _transactionDepth = 0;
    mutable std::set<std::string, std::less<>> _warnedKeys;
};

} // namespace Engine
