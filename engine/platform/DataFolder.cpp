/*
 * Works out where the game keeps its files and prepares that folder. Path returns the override if
 * one is set, otherwise Default derives a folder from the environment; the file getters and Ensure
 * build on Path, so an override must be in place before they are called. Nothing is cached except
 * the override, which a mutex guards.
 */
#include "engine/platform/DataFolder.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <optional>
#include <system_error>

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

namespace Engine {

namespace {
std::mutex g_mutex;
std::optional<std::filesystem::path> g_override;

// Tries HOME, then the user's password entry, and accepts only absolute paths. An empty result
// tells the callers to use their own fallback.
std::filesystem::path HomeFolder() {
    const char* home = std::getenv("HOME");
    if (home && home[0] == '/') return home;
    if (const passwd* entry = ::getpwuid(::getuid()); entry && entry->pw_dir && entry->pw_dir[0] == '/')
        return entry->pw_dir;
    return {};
}
} // namespace

std::filesystem::path DataFolder::Default() {
    // XDG: a relative XDG_DATA_HOME is invalid and must be ignored.
    const char* xdg = std::getenv("XDG_DATA_HOME");
    if (xdg && xdg[0] == '/') return std::filesystem::path(xdg) / "gin-rummy";
    const std::filesystem::path home = HomeFolder();
    if (!home.empty()) return home / ".local" / "share" / "gin-rummy";
    // No home at all (a bare service account): stay in the working directory rather than fail.
    std::error_code ec;
    // The error_code form does not throw. If the working directory cannot be read, the result is
    // just the relative "gin-rummy-data".
    return std::filesystem::current_path(ec) / "gin-rummy-data";
}

std::filesystem::path DataFolder::CacheFolder() {
    const char* xdg = std::getenv("XDG_CACHE_HOME");
    if (xdg && xdg[0] == '/') return std::filesystem::path(xdg) / "gin-rummy";
    const std::filesystem::path home = HomeFolder();
    if (!home.empty()) return home / ".cache" / "gin-rummy";
    // Only this last fallback follows the override; the two folders above ignore it.
    return Path() / "cache";
}

std::filesystem::path DataFolder::Path() {
    {
        // The lock covers only the copy of the override, since Default needs no shared state.
        std::lock_guard lock(g_mutex);
        if (g_override) return *g_override;
    }
    return Default();
}

void DataFolder::SetOverride(const std::filesystem::path& folder) {
    if (folder.empty()) {
        // Must run before the lock below is taken: ClearOverride locks the same non-recursive
        // mutex.
        ClearOverride();
        return;
    }
    std::error_code ec;
    std::filesystem::path absolute = std::filesystem::absolute(folder, ec);
    if (ec) absolute = folder;
    std::lock_guard lock(g_mutex);
    // Normalising is purely textual, so "/a/b/../c" becomes "/a/c" without looking at the disk or
    // following links.
    g_override = absolute.lexically_normal();
}

void DataFolder::ClearOverride() {
    std::lock_guard lock(g_mutex);
    g_override.reset();
}

bool DataFolder::Ensure(std::string* reason) {
    const std::filesystem::path folder = Path();
    auto fail = [&](const std::string& why) {
        if (reason) *reason = "data folder " + folder.string() + ": " + why;
        return false;
    };
    std::error_code ec;
    // A folder that already exists keeps its permissions; the mode is set only on one created
    // here.
    if (!std::filesystem::exists(folder, ec)) {
        std::filesystem::create_directories(folder, ec);
        if (ec) return fail("cannot create it: " + ec.message());
        ::chmod(folder.c_str(), 0700);
    }
    if (!std::filesystem::is_directory(folder, ec)) return fail("exists and is not a directory");
    if (::access(folder.c_str(), R_OK | W_OK | X_OK) != 0) return fail(std::string("not writable: ") + std::strerror(errno));
    return true;
}

std::filesystem::path DataFolder::PreferencesFile() { return Path() / "preferences.sqlite3"; }
std::filesystem::path DataFolder::LogFile() { return Path() / "gin-rummy.log"; }
std::filesystem::path DataFolder::AnalyticsFile() { return Path() / "analytics.jsonl"; }
std::filesystem::path DataFolder::DealsFile() { return Path() / "deals.jsonl"; }

} // namespace Engine
