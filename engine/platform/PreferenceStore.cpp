#include "engine/platform/PreferenceStore.h"

#include <thread>

#include <chrono>

#include "engine/platform/Log.h"
#include "engine/platform/MemoryPreferenceStore.h"

#include <cerrno>
#include <cstring>
#include <ctime>
#include <limits>
#include <system_error>
#include <type_traits>
#include <utility>
#include <vector>

#include <sqlite3.h>
#include <unistd.h>

namespace Engine {

namespace {

// Binds text without copying; an empty view may have a null pointer, which SQLite would bind as NULL.
int BindText(sqlite3_stmt* statement, int index, std::string_view text) {
    // The bytes are bound as SQLITE_STATIC, so the caller's text must stay alive until the
    // statement has been stepped and its bindings cleared.
    static const char empty[] = "";
    return sqlite3_bind_text(statement, index, text.empty() ? empty : text.data(), static_cast<int>(text.size()),
                             SQLITE_STATIC);
}

// Leaves a statement ready for its next use whatever happened.
class StatementUse {
public:
    // Declare it after the lock: locals are destroyed in reverse order, so the shared statement is
    // reset before another thread can get the mutex.
    explicit StatementUse(sqlite3_stmt* statement) : _statement(statement) {}
    ~StatementUse() {
        // Resetting also ends the read that a SELECT stopped on its row still holds open. Clearing
        // the bindings then drops pointers into the caller's text, which may be gone by the next
        // use.
        sqlite3_reset(_statement);
        sqlite3_clear_bindings(_statement);
    }
    StatementUse(const StatementUse&) = delete;
    StatementUse& operator=(const StatementUse&) = delete;

private:
    sqlite3_stmt* _statement;
};

constexpr const char* kCompanions[] = {"-wal", "-shm", "-journal"};
// Marks the copies taken before an open: for prefs.db the log's copy is prefs.db-wal.opening.
constexpr const char* kCopySuffix = ".opening";

std::mutex g_instanceMutex;
// The slot is allocated once and never deleted, so it outlives other static objects that may still
// use the store while the process exits. It starts out holding an in-memory store.
std::shared_ptr<IPreferenceStore>& InstanceSlot() {
    static auto* slot = new std::shared_ptr<IPreferenceStore>(std::make_shared<MemoryPreferenceStore>());
    return *slot;
}

} // namespace

struct PreferenceStore::Statements {
    sqlite3_stmt* Upsert = nullptr;
    sqlite3_stmt* Select = nullptr;
    sqlite3_stmt* Delete = nullptr;
    sqlite3_stmt* DeleteAll = nullptr;

    // Finalizing a null statement does nothing, so a set that Prepare filled only in part can be
    // destroyed as well.
    ~Statements() {
        for (sqlite3_stmt* statement : {Upsert, Select, Delete, DeleteAll}) sqlite3_finalize(statement);
    }
};

PreferenceStore::PreferenceStore() = default;
PreferenceStore::~PreferenceStore() { Close(); }

bool PreferenceStore::Open(const std::filesystem::path& file) { return Open(file, Options{}); }

bool PreferenceStore::Open(const std::filesystem::path& file, const Options& options) {
    std::lock_guard lock(_mutex);
    Close();
    _keptAs.clear();
    // Absolute, so no name is ever read as ":memory:" or a "file:" URI.
    std::error_code ec;
    _file = std::filesystem::absolute(file, ec);
    if (ec) _file = file;

    // SQLite may drop a log or journal it cannot use while it looks at a damaged file; copies taken
    // first are what goes aside with it.
    const std::vector<std::filesystem::path> copies = options.SetAsideDamaged ? CopyCompanions(_file) : std::vector<std::filesystem::path>{};
    _busyTimeoutMs = options.BusyTimeoutMs;
    _writeWaitMs = options.WriteWaitMs < 0 ? options.BusyTimeoutMs : options.WriteWaitMs;
    const bool opened = OpenFile(options.BusyTimeoutMs);
    if (opened || !_damaged || !options.SetAsideDamaged)
        for (const std::filesystem::path& copy : copies) std::filesystem::remove(copy, ec);
    if (opened) return true;
    if (_damaged && options.SetAsideDamaged) {
        const std::string damage = _failureReason;
        std::string why;
        const std::filesystem::path keptAs = SetAside(_file, why);
        if (keptAs.empty()) {
            for (const std::filesystem::path& copy : copies) std::filesystem::remove(copy, ec);
            _failureReason = damage + "; it could not be moved aside: " + why;
        } else {
            Log::Warning("preference store " + _file.string() + " was damaged (" + _damage + "); it is kept as " +
                         keptAs.string() + " and a fresh store is started");
            _keptAs = keptAs;
            if (OpenFile(options.BusyTimeoutMs)) return true;
        }
    }
    Log::Error(_failureReason);
    return false;
}

// Renames the database to a name with the UTC time and moves its companions to match. It returns
// the new path, or an empty path with the cause in `why` if the database itself could not be
// renamed; in that case the companions are not touched.
std::filesystem::path PreferenceStore::SetAside(const std::filesystem::path& file, std::string& why) {
    const std::time_t now = std::time(nullptr);
    std::tm utc{};
    gmtime_r(&now, &utc);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%dT%H%M%S", &utc);
    std::filesystem::path keptAs = file;
    keptAs += std::string(".damaged-") + stamp;
    std::error_code ec;
    // Two files set aside within the same second need different names: the first gets
    // .damaged-<stamp>, the next .damaged-<stamp>-2, then -3, with 99 as the highest number.
    for (int number = 2; std::filesystem::exists(keptAs, ec) && number < 100; ++number) {
        keptAs = file;
        keptAs += std::string(".damaged-") + stamp + "-" + std::to_string(number);
    }
    std::filesystem::rename(file, keptAs, ec);
    if (ec) {
        why = ec.message();
        return {};
    }
    // Its write-ahead log, index and journal go with it (as they were before the open looked at them):
    // left here they would be read into the fresh store.
    for (const char* suffix : kCompanions) {
        std::filesystem::path companion = file;
        companion += suffix;
        std::filesystem::path copy = companion;
        copy += kCopySuffix;
        std::filesystem::path keptCompanion = keptAs;
        keptCompanion += suffix;
        // The early copy wins over the live companion, which SQLite may have changed since. For
        // example prefs.db-wal.opening becomes prefs.db.damaged-<stamp>-wal and the live
        // prefs.db-wal is deleted.
        if (std::filesystem::exists(copy, ec)) {
            std::filesystem::rename(copy, keptCompanion, ec);
            std::filesystem::remove(companion, ec);
        } else if (std::filesystem::exists(companion, ec)) {
            // No copy exists when the companion was empty, could not be copied or appeared only
            // during the open. The live file is moved then, or deleted if it cannot be moved, so
            // that the fresh store does not find it.
            std::filesystem::rename(companion, keptCompanion, ec);
            if (ec) std::filesystem::remove(companion, ec);
        }
    }
    return keptAs;
}

// Returns only the copies that succeeded, so that Open can delete them when they turn out not to
// be needed. Missing and empty companions are skipped.
std::vector<std::filesystem::path> PreferenceStore::CopyCompanions(const std::filesystem::path& file) {
    std::vector<std::filesystem::path> copies;
    std::error_code ec;
    for (const char* suffix : kCompanions) {
        std::filesystem::path companion = file;
        companion += suffix;
        if (!std::filesystem::is_regular_file(companion, ec) || std::filesystem::file_size(companion, ec) == 0) continue;
        std::filesystem::path copy = companion;
        copy += kCopySuffix;
        // Overwriting replaces a copy left behind by an earlier open that was cut short.
        if (std::filesystem::copy_file(companion, copy, std::filesystem::copy_options::overwrite_existing, ec))
            copies.push_back(copy);
    }
    return copies;
}

bool PreferenceStore::OpenFile(int busyTimeoutMs) {
    _damaged = false;
    _damage.clear();
    std::error_code ec;
    // What stands in the file's place and is no store of ours counts as damaged: it is moved aside
    // (when asked) rather than stopping every start.
    if (std::filesystem::is_symlink(std::filesystem::symlink_status(_file, ec)) && !std::filesystem::exists(_file, ec))
        return FailDamaged("it is a symbolic link to nothing");
    if (std::filesystem::is_directory(_file, ec)) return FailDamaged("it is a directory, not a file");
    if (const std::string denied = PermissionProblem(_file); !denied.empty()) return Fail(denied);

    sqlite3* db = nullptr;
    const int openRc = sqlite3_open_v2(_file.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX,
                                       nullptr);
    _db = db;  // even on failure SQLite hands back a handle to close
    if (openRc != SQLITE_OK) return Fail(std::string("cannot open it: ") + (db ? sqlite3_errmsg(db) : sqlite3_errstr(openRc)));
    sqlite3_extended_result_codes(_db, 1);
    sqlite3_busy_timeout(_db, busyTimeoutMs);
    // SQLite silently falls back to read-only when it may not write; a store that drops every Set is worse
    // than one that refuses to open.
    if (sqlite3_db_readonly(_db, "main") == 1) return Fail("it is read-only");

    // Everything that only reads comes first, so a file we refuse is left exactly as it was.
    std::string verdict;
    if (!QueryText("PRAGMA quick_check", verdict)) return FailRead("cannot read it: ");
    if (verdict != "ok") {
        _damaged = true;
        _damage = "it is corrupt";
        return Fail("it is corrupt (" + verdict + ")");
    }
    std::string foreign;
    if (!QueryText("SELECT count(*) FROM sqlite_schema WHERE type = 'table' AND name <> 'prefs' AND name NOT LIKE 'sqlite%'", foreign))
        return FailRead("cannot read it: ");
    if (foreign != "0") return FailDamaged("it is another program's database");
    auto statements = std::make_unique<Statements>();
    std::string hasTable;
    if (!QueryText("SELECT count(*) FROM sqlite_schema WHERE type = 'table' AND name = 'prefs'", hasTable))
        return FailRead("cannot read it: ");
    if (hasTable != "0" && !Prepare(*statements))
        return FailDamaged(std::string("it has an unexpected table layout: ") + sqlite3_errmsg(_db));

    // A file already in write-ahead mode (another copy of the game has it open) needs no switch, which
    // would take a lock; a switch that meets another opener's lock is tried again for a while.
    std::string mode;
    if (!QueryText("PRAGMA journal_mode", mode)) return FailRead("cannot use it: ");
    for (int attempt = 0; mode != "wal" && attempt < 100; ++attempt) {
        if (QueryText("PRAGMA journal_mode=WAL", mode)) break;
        const int code = sqlite3_errcode(_db) & 0xFF;
        if (code != SQLITE_BUSY && code != SQLITE_LOCKED) return FailRead("cannot use it: ");
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    if (mode != "wal") return Fail("cannot switch it to write-ahead logging (mode '" + mode + "')");
    if (!Exec("PRAGMA synchronous=NORMAL")) return Fail(std::string("cannot set synchronous mode: ") + sqlite3_errmsg(_db));
    // Checkpoints every few dozen pages and a log cut back to a small size after each: a store of a few
    // dozen kilobytes then needs little free space to save, not the 4 MB log SQLite keeps by default.
    if (!Exec("PRAGMA wal_autocheckpoint=32") || !Exec("PRAGMA journal_size_limit=131072"))
        return Fail(std::string("cannot limit its write-ahead log: ") + sqlite3_errmsg(_db));
    if (hasTable == "0") {
        if (!Exec("CREATE TABLE IF NOT EXISTS prefs ("
                  "key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value) WITHOUT ROWID"))
            return Fail(std::string("cannot create the table: ") + sqlite3_errmsg(_db));
        if (!Prepare(*statements)) return Fail(std::string("unexpected table layout: ") + sqlite3_errmsg(_db));
    }
    _statements = std::move(statements);
    _failureReason.clear();
    sqlite3_busy_timeout(_db, _writeWaitMs);
    return true;
}

// Fills the slots in order and stops at the first failure, leaving the earlier ones for the
// Statements destructor. The parameter numbers are fixed by the callers: ?1 is the key, ?2 the
// kind and ?3 the value.
bool PreferenceStore::Prepare(Statements& statements) {
    const std::pair<sqlite3_stmt**, const char*> sql[] = {
        {&statements.Upsert, "INSERT INTO prefs(key, kind, value) VALUES(?1, ?2, ?3) "
                             "ON CONFLICT(key) DO UPDATE SET kind = excluded.kind, value = excluded.value"},
        {&statements.Select, "SELECT kind, value FROM prefs WHERE key = ?1"},
        {&statements.Delete, "DELETE FROM prefs WHERE key = ?1"},
        {&statements.DeleteAll, "DELETE FROM prefs"},
    };
    for (const auto& [slot, text] : sql)
        if (sqlite3_prepare_v3(_db, text, -1, SQLITE_PREPARE_PERSISTENT, slot, nullptr) != SQLITE_OK) return false;
    return true;
}

// Gives the first column of the first row as text, with NULL as an empty string. False covers both
// an error and a query without rows; after an error the code and message can still be read from
// _db, which FailRead relies on.
bool PreferenceStore::QueryText(const char* sql, std::string& result) {
    sqlite3_stmt* statement = nullptr;
    int rc = sqlite3_prepare_v2(_db, sql, -1, &statement, nullptr);
    result.clear();
    if (rc == SQLITE_OK) {
        rc = sqlite3_step(statement);
        if (rc == SQLITE_ROW) {
            const unsigned char* text = sqlite3_column_text(statement, 0);
            // Copied here because finalizing the statement frees SQLite's buffer.
            result = text ? reinterpret_cast<const char*>(text) : "";
        }
    }
    sqlite3_finalize(statement);
    return rc == SQLITE_ROW;
}

void PreferenceStore::Close() {
    std::lock_guard lock(_mutex);
    // At the end the wait is affordable: what was kept while another program held the lock goes out.
    if (_statements && !_pending.empty() && !WritePending(_busyTimeoutMs))
        Log::Error("preference store " + _file.string() + ": " + std::to_string(_pending.size()) +
                   " changes could not be written: another program still holds its write lock");
    _pending.clear();
    _statements.reset();
    if (_db) {
        if (!sqlite3_get_autocommit(_db)) sqlite3_exec(_db, "ROLLBACK", nullptr, nullptr, nullptr);
        sqlite3_close_v2(_db);
        _db = nullptr;
    }
    _transactionDepth = 0;
    if (_failureReason.empty()) _failureReason = "closed";
}

// Closes the connection, records the reason and returns false so that callers can return its
// result directly. The reason arrives as a finished string, because SQLite's message cannot be
// read once the connection is closed.
bool PreferenceStore::Fail(std::string reason) {
    _statements.reset();
    if (_db) {
        // The v2 close tolerates statements not yet finalized, such as those OpenFile still holds
        // locally when Prepare fails; the connection is freed when the last of them goes.
        sqlite3_close_v2(_db);
        _db = nullptr;
    }
    _failureReason = "preference store " + _file.string() + ": " + std::move(reason);
    return false;
}

bool PreferenceStore::FailDamaged(std::string damage) {
    _damaged = true;
    _damage = damage;
    return Fail(std::move(damage));
}

std::string PreferenceStore::PermissionProblem(const std::filesystem::path& file) {
    // Checked up front so that the reason says so; SQLite's own answer would only be "unable to open".
    const auto denied = [](int error) { return error == EACCES || error == EPERM || error == EROFS; };
    const auto why = [](int error) {
        return error == EACCES ? std::string("permission denied")
                               : "permission denied (" + std::string(std::strerror(error)) + ")";
    };
    std::error_code ec;
    if (std::filesystem::exists(file, ec)) {
        if (::access(file.c_str(), R_OK) != 0 && denied(errno)) return "cannot open it: " + why(errno);
        if (::access(file.c_str(), W_OK) != 0 && denied(errno)) return "it is read-only: " + why(errno);
    }
    const std::filesystem::path folder = file.parent_path();
    if (::access(folder.c_str(), W_OK | X_OK) != 0 && denied(errno))
        return "cannot open it: " + why(errno) + " in its folder " + folder.string();
    return {};
}

// Reads the code and message before Fail closes the connection. A locked file or an I/O error is
// not marked as damage, so such a file stays where it is.
bool PreferenceStore::FailRead(const char* what) {
    const int code = sqlite3_errcode(_db) & 0xff;
    const std::string message = sqlite3_errmsg(_db);
    if (code == SQLITE_CORRUPT || code == SQLITE_NOTADB) {
        _damaged = true;
        _damage = message;
    }
    return Fail(what + message);
}

bool PreferenceStore::Exec(const char* sql) {
    return sqlite3_exec(_db, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
}

bool PreferenceStore::IsOpen() const {
    std::lock_guard lock(_mutex);
    return _statements != nullptr;
}

std::string PreferenceStore::FailureReason() const {
    std::lock_guard lock(_mutex);
    return _statements ? std::string() : _failureReason;
}

// Only the key is remembered, and closing does not forget it: a second, different problem with the
// same key stays quiet for the life of this object.
void PreferenceStore::WarnOnce(std::string_view key, const std::string& what) const {
    // Once per key and run: a value read every frame must not flood the log.
    if (!_warnedKeys.emplace(key).second) return;
    Log::Warning("preference store: key '" + std::string(key) + "' " + what + "; the default is used");
}

StoredEntry PreferenceStore::EntryOf(sqlite3_stmt* row) {
    StoredEntry entry;
    entry.Kind = sqlite3_column_int(row, 0);
    switch (sqlite3_column_type(row, 1)) {
    case SQLITE_INTEGER: entry.Content = static_cast<std::int64_t>(sqlite3_column_int64(row, 1)); break;
    case SQLITE_FLOAT: entry.Content = sqlite3_column_double(row, 1); break;
    case SQLITE_TEXT: {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(row, 1));
        entry.Content = std::string(text ? text : "", static_cast<std::size_t>(sqlite3_column_bytes(row, 1)));
        break;
    }
    case SQLITE_BLOB: {
        const auto* bytes = static_cast<const char*>(sqlite3_column_blob(row, 1));
        entry.Content = StoredEntry::Blob{std::string(bytes ? bytes : "", static_cast<std::size_t>(sqlite3_column_bytes(row, 1)))};
        break;
    }
    default: entry.Content = std::monostate{}; break;
    }
    return entry;
}

// Returns false so that a failing write can return it directly. Call it before the statement is
// reset or other SQL runs, while SQLite's message still belongs to the failed step.
bool PreferenceStore::LogStepError(const char* what, std::string_view key) const {
    Log::Error("preference store: cannot " + std::string(what) + " key '" + std::string(key) +
               "': " + (_db ? sqlite3_errmsg(_db) : "store not open"));
    return false;
}

bool PreferenceStore::IsBusy() const {
    const int code = sqlite3_errcode(_db) & 0xFF;
    return code == SQLITE_BUSY || code == SQLITE_LOCKED;
}

bool PreferenceStore::StepWrite(std::string_view key, const std::optional<StoredEntry>& entry) {
    sqlite3_stmt* statement = entry ? _statements->Upsert : _statements->Delete;
    StatementUse use(statement);
    BindText(statement, 1, key);
    if (entry) {
        sqlite3_bind_int(statement, 2, entry->Kind);
        std::visit(
            [statement](const auto& value) {
                using T = std::decay_t<decltype(value)>;
                if constexpr (std::is_same_v<T, std::monostate>) sqlite3_bind_null(statement, 3);
                else if constexpr (std::is_same_v<T, std::int64_t>) sqlite3_bind_int64(statement, 3, value);
                else if constexpr (std::is_same_v<T, double>) sqlite3_bind_double(statement, 3, value);
                else if constexpr (std::is_same_v<T, std::string>) BindText(statement, 3, value);
                else sqlite3_bind_blob(statement, 3, value.Bytes.data(), static_cast<int>(value.Bytes.size()), SQLITE_STATIC);
            },
            entry->Content);
    }
    return sqlite3_step(statement) == SQLITE_DONE;
}

void PreferenceStore::Keep(std::string_view key, const std::optional<StoredEntry>& entry) {
    if (_pending.empty() && !_deferring)
        Log::Warning("preference store " + _file.string() +
                     ": another program holds its write lock; changes are kept and written when it lets go");
    _pending.insert_or_assign(std::string(key), entry);
}

bool PreferenceStore::WritePending(int waitMs) {
    if (_pending.empty()) return true;
    sqlite3_busy_timeout(_db, waitMs);
    bool written = Exec("BEGIN IMMEDIATE");
    for (auto it = _pending.begin(); written && it != _pending.end(); ++it) written = StepWrite(it->first, it->second);
    if (written) written = Exec("COMMIT");
    if (!written && !sqlite3_get_autocommit(_db)) Exec("ROLLBACK");
    sqlite3_busy_timeout(_db, _writeWaitMs);
    if (!written) return false;
    Log::Info("preference store: the " + std::to_string(_pending.size()) + " changes kept while the file was locked are written");
    _pending.clear();
    return true;
}

bool PreferenceStore::Write(std::string_view key, const std::optional<StoredEntry>& entry) {
    std::lock_guard lock(_mutex);
    if (!_statements) return LogStepError(entry ? "write" : "delete", key);
    if (_deferring) {
        Keep(key, entry);
        return false;
    }
    // Changes kept while another program held the lock go first, without waiting: the lock may still
    // be held, and the frame loop must not stand still for it.
    if (_transactionDepth == 0 && !WritePending(0)) {
        Keep(key, entry);
        return false;
    }
    if (StepWrite(key, entry)) return true;
    if (_transactionDepth == 0 && IsBusy()) {
        Keep(key, entry);
        return false;
    }
    return LogStepError(entry ? "write" : "delete", key);
}

bool PreferenceStore::SetInt(std::string_view key, int value) { return Write(key, StoredEntry::OfInt(value)); }

bool PreferenceStore::SetFloat(std::string_view key, float value) { return Write(key, StoredEntry::OfFloat(value)); }

bool PreferenceStore::SetString(std::string_view key, std::string_view value) {
    return Write(key, StoredEntry::OfString(std::string(value)));
}

bool PreferenceStore::SetEntry(std::string_view key, const StoredEntry& entry) { return Write(key, entry); }

bool PreferenceStore::DeleteKey(std::string_view key) { return Write(key, std::nullopt); }

std::optional<StoredEntry> PreferenceStore::ReadEntry(std::string_view key) const {
    if (const auto kept = _pending.find(key); kept != _pending.end()) return kept->second;
    if (!_statements) return std::nullopt;
    sqlite3_stmt* statement = _statements->Select;
    StatementUse use(statement);
    BindText(statement, 1, key);
    const int rc = sqlite3_step(statement);
    if (rc == SQLITE_ROW) return EntryOf(statement);
    if (rc != SQLITE_DONE) LogStepError("read", key);
    return std::nullopt;
}

int PreferenceStore::GetInt(std::string_view key, int defaultValue) const {
    std::lock_guard lock(_mutex);
    const std::optional<StoredEntry> entry = ReadEntry(key);
    if (!entry) return defaultValue;
    if (entry->ReadableAs() == StoredEntry::Reading::Int) return static_cast<int>(std::get<std::int64_t>(entry->Content));
    if (entry->Kind == StoredEntry::IntKind && std::holds_alternative<std::int64_t>(entry->Content)) {
        WarnOnce(key, "holds " + std::to_string(std::get<std::int64_t>(entry->Content)) + ", outside the range of an integer");
        return defaultValue;
    }
    WarnOnce(key, "holds " + entry->Describe() + " where an integer is expected");
    return defaultValue;
}

float PreferenceStore::GetFloat(std::string_view key, float defaultValue) const {
    std::lock_guard lock(_mutex);
    const std::optional<StoredEntry> entry = ReadEntry(key);
    if (!entry) return defaultValue;
    if (entry->ReadableAs() != StoredEntry::Reading::Float) {
        WarnOnce(key, "holds " + entry->Describe() + " where a real number is expected");
        return defaultValue;
    }
    if (const auto* whole = std::get_if<std::int64_t>(&entry->Content)) return static_cast<float>(*whole);
    return static_cast<float>(std::get<double>(entry->Content));
}

std::string PreferenceStore::GetString(std::string_view key, std::string_view defaultValue) const {
    std::lock_guard lock(_mutex);
    std::optional<StoredEntry> entry = ReadEntry(key);
    if (!entry) return std::string(defaultValue);
    if (entry->ReadableAs() != StoredEntry::Reading::String) {
        WarnOnce(key, "holds " + entry->Describe() + " where text is expected");
        return std::string(defaultValue);
    }
    return std::move(std::get<std::string>(entry->Content));
}

bool PreferenceStore::HasKey(std::string_view key) const {
    std::lock_guard lock(_mutex);
    return ReadEntry(key).has_value();
}

std::optional<StoredEntry> PreferenceStore::GetEntry(std::string_view key) const {
    std::lock_guard lock(_mutex);
    return ReadEntry(key);
}

bool PreferenceStore::DeleteAll() {
    std::lock_guard lock(_mutex);
    if (!_statements || _deferring || (_transactionDepth == 0 && !WritePending(0))) return LogStepError("delete", "*");
    sqlite3_stmt* statement = _statements->DeleteAll;
    StatementUse use(statement);
    if (sqlite3_step(statement) != SQLITE_DONE) return LogStepError("delete", "*");
    return true;
}

bool PreferenceStore::Save() {
    std::lock_guard lock(_mutex);
    if (!_statements) return false;
    if (_transactionDepth > 0) return true;  // the commit at the end of the transaction writes it
    if (!WritePending(_writeWaitMs)) return false;
    // Commits are already safe from kills; a checkpoint also syncs them to the disk itself.
    int logFrames = 0;
    int checkpointed = 0;
    const int rc = sqlite3_wal_checkpoint_v2(_db, nullptr, SQLITE_CHECKPOINT_PASSIVE, &logFrames, &checkpointed);
    if (rc != SQLITE_OK && rc != SQLITE_BUSY) {
        Log::Warning(std::string("preference store: checkpoint failed: ") + sqlite3_errmsg(_db));
        return false;
    }
    return true;
}

bool PreferenceStore::Transact(const std::function<void()>& body) {
    std::lock_guard lock(_mutex);
    if (!_statements) return LogStepError("write", "(transaction)");
    if (_transactionDepth > 0) {
        ++_transactionDepth;
        try {
            body();
        } catch (...) {
            --_transactionDepth;
            throw;
        }
        --_transactionDepth;
        return !_deferring;
    }
    // IMMEDIATE takes the write lock up front, so a second process waits here instead of failing with
    // SQLITE_BUSY halfway through the read-modify-write.
    const bool locked = !WritePending(0) || (!Exec("BEGIN IMMEDIATE") && IsBusy());
    if (locked) return TransactKept(body);
    if (sqlite3_get_autocommit(_db)) return LogStepError("begin a transaction for", "(transaction)");
    _transactionDepth = 1;
    try {
        body();
    } catch (...) {
        _transactionDepth = 0;
        if (!sqlite3_get_autocommit(_db)) Exec("ROLLBACK");
        throw;
    }
    _transactionDepth = 0;
    if (!Exec("COMMIT")) {
        LogStepError("commit a transaction for", "(transaction)");
        if (!sqlite3_get_autocommit(_db)) Exec("ROLLBACK");
        return false;
    }
    return true;
}

bool PreferenceStore::TransactKept(const std::function<void()>& body) {
    // Another program holds the write lock: the body's changes join the kept ones, all or nothing, and
    // go out with them. Only this process writes them, so the read-modify-write stays whole.
    const auto before = _pending;
    const bool wasKeeping = !_pending.empty();
    _deferring = true;
    _transactionDepth = 1;
    try {
        body();
    } catch (...) {
        _pending = before;
        _deferring = false;
        _transactionDepth = 0;
        throw;
    }
    _deferring = false;
    _transactionDepth = 0;
    if (!wasKeeping && !_pending.empty())
        Log::Warning("preference store " + _file.string() +
                     ": another program holds its write lock; changes are kept and written when it lets go");
    return false;
}

IPreferenceStore& PreferenceStore::Instance() {
    std::lock_guard lock(g_instanceMutex);
    return *InstanceSlot();
}

bool PreferenceStore::OpenInstance(const std::filesystem::path& file, std::string* reason,
                                   std::filesystem::path* keptAs) {
    auto store = std::make_shared<PreferenceStore>();
    Options options;
    options.SetAsideDamaged = true;
    // The game writes from its frame loop: another program's lock may hold a write up only briefly.
    options.WriteWaitMs = GameWriteWaitMs;
    if (!store->Open(file, options)) {
        if (reason) *reason = store->FailureReason();
        return false;
    }
    if (keptAs) *keptAs = store->DamagedFileKeptAs();
    SetInstance(std::move(store));
    return true;
}

void PreferenceStore::SetInstance(std::shared_ptr<IPreferenceStore> store) {
    std::lock_guard lock(g_instanceMutex);
    // When the slot held the last reference to the old store, this assignment destroys it, which
    // for a PreferenceStore closes its database.
    InstanceSlot() = store ? std::move(store) : std::make_shared<MemoryPreferenceStore>();
}

} // namespace Engine
