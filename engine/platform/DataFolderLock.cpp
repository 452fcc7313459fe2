/*
 * Keeps a second copy of the game off a data folder by holding an exclusive flock on a file inside
 * it. TryLock stores the descriptor only once the lock is won, so a non-negative descriptor means
 * "locked", and Unlock or the destructor closes it.
 */
#include "engine/platform/DataFolderLock.h"

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace Engine {

DataFolderLock::~DataFolderLock() { Unlock(); }

bool DataFolderLock::TryLock(const std::filesystem::path& folder, std::string* reason) {
    // Any lock already held goes first, so a failed attempt leaves this object unlocked.
    Unlock();
    const std::filesystem::path file = folder / FileName;
    // CLOEXEC: a program the game starts must not keep the folder locked after the game is gone.
    const int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0) {
        if (reason) *reason = "cannot create the lock file " + file.string() + ": " + std::strerror(errno);
        return false;
    }
    int rc;
    do {
        rc = ::flock(fd, LOCK_EX | LOCK_NB);
    } while (rc != 0 && errno == EINTR);
    if (rc != 0) {
        // Saved before close, which may overwrite errno.
        const int error = errno;
        ::close(fd);
        if (reason) {
            *reason = error == EWOULDBLOCK
                          ? "the game is already running with the data folder " + folder.string()
                          : "cannot lock " + file.string() + ": " + std::strerror(error);
        }
        return false;
    }
    _fd = fd;
    return true;
}

void DataFolderLock::Unlock() {
    // Makes repeated calls harmless, including the destructor's after an explicit Unlock.
    if (_fd < 0) return;
    ::close(_fd);  // closing drops the lock
    _fd = -1;
}

} // namespace Engine
