/*
 * Takes and drops an exclusive flock on a lock file beside the store. The kernel ties the lock to
 * the open descriptor, so keeping fd_ open is what keeps the lock.
 */
#include "platform/store/FileLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

namespace wc {

FileLock::Outcome FileLock::acquire(const std::string& path, std::string& error) {
    // A second descriptor on the same file would be refused by flock even within this process, so
    // a lock already held is reported as it is.
    if (held())
        return Outcome::Held;
    const std::string lock_path = path + ".lock";
    // Read access is enough for flock, so a lock file left by another user still serves.
    int fd = open(lock_path.c_str(), O_RDONLY | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0)
        fd = open(lock_path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        error = "cannot make " + lock_path + " (" + std::strerror(errno) + ")";
        return Outcome::Unavailable;
    }
    if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
        // Read errno now: building the message and closing the descriptor may change it.
        const bool busy = errno == EWOULDBLOCK;
        error = busy ? "another game is running on " + std::filesystem::path(path).parent_path().string() +
                           "; this one plays without saving"
                     : "cannot lock " + lock_path + " (" + std::strerror(errno) + ")";
        ::close(fd);
        return busy ? Outcome::HeldByAnother : Outcome::Unavailable;
    }
    fd_ = fd;
    return Outcome::Held;
}

void FileLock::release() {
    if (fd_ >= 0)
        ::close(fd_);
    fd_ = -1;
}

} // namespace wc
