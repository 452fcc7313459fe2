#pragma once
#include <filesystem>
#include <string>

namespace Engine {

// The user's data folder: preferences, the log and analytics live here.
// Default: $XDG_DATA_HOME/gin-rummy, or ~/.local/share/gin-rummy; `--data-dir DIR` overrides it.
//
// Start-up of the app, in this order:
//   DataFolder::SetOverride(dataDirArgument);                       // when --data-dir was given
//   if (!DataFolder::Ensure(&reason)) -> print reason, exit non-zero
//   Log::SetFile(DataFolder::LogFile());                            // a failure here is only logged
//   if (!PreferenceStore::OpenInstance(DataFolder::PreferencesFile(), &reason)) -> print reason, exit non-zero
// and PreferenceStore::SetInstance(nullptr) at shutdown closes the file cleanly (optional: every
// committed value is safe anyway).
class DataFolder {
public:
    // The folder the game uses: the override if set, otherwise the default.
    static std::filesystem::path Path();
    static std::filesystem::path Default();
    // Relative folders are made absolute against the current directory. An empty path clears it.
    static void SetOverride(const std::filesystem::path& folder);
    static void ClearOverride();

    // Creates the folder (mode 0700) if needed and checks it is a writable directory.
    static bool Ensure(std::string* reason = nullptr);

    static std::filesystem::path PreferencesFile();  // preferences.sqlite3
    static std::filesystem::path LogFile();          // gin-rummy.log
    static std::filesystem::path AnalyticsFile();    // analytics.jsonl
    static std::filesystem::path DealsFile();        // deals.jsonl
    // What can be made again (the music cache): $XDG_CACHE_HOME/gin-rummy, or ~/.cache/gin-rummy.
    static std::filesystem::path CacheFolder();
};

} // namespace Engine
