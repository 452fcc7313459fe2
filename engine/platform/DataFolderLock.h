#pragma once
#include <filesystem>
#include <string>

namespace Engine {

// One running copy of the game per data folder: an advisory lock (flock) on a file in the folder,
// held for the life of this object. The system drops it when the process ends in any way, a kill
// included, so no stale lock is ever left behind. Programs on another folder are unaffected.
class DataFolderLock {
public:
    static constexpr const char* FileName = "gin-rummy.lock";

    DataFolderLock() = default;
    ~DataFolderLock();
    DataFolderLock(const DataFolderLock&) = delete;
    DataFolderLock& operator=(const DataFolderLock&) = delete;

    // Takes the lock of `folder` without waiting. False when another copy holds it (`reason` says the
    // game is already running with that folder) or the lock file cannot be made.
    bool TryLock(const std::filesystem::path& folder, std::string* reason = nullptr);
    void Unlock();
    bool IsLocked() const { return _fd >= 0; }

private:
    int _fd = -1;
};

} // namespace Engine
