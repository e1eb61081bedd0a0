#include "platform/store/FileLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

namespace wc {

namespace {

#ifdef __EMSCRIPTEN__
// In a browser every tab of the game has a file system of its own, where flock always succeeds:
// the page holds a lock of the browser's (Web Locks) for the tab that saves, and knows whether the
// browser keeps its storage at all. 0: this tab saves; 1: another tab does; 2: nothing is kept.
// Under node (a real disk) the file lock alone decides.
FileLock::Outcome ask_page(std::string& error) {
    int answer = MAIN_THREAD_EM_ASM_INT({ return Module.storeAnswer ? Module.storeAnswer() : 0; });
    if (answer == 1) {
        error = "the game is open in another tab, which saves; this one plays without saving";
        return FileLock::Outcome::HeldByAnother;
    }
    if (answer == 2) {
        error = "this browser keeps nothing for this page (private browsing, or its storage is full or switched off)";
        return FileLock::Outcome::Unavailable;
    }
    return FileLock::Outcome::Held;
}
#endif

}  // namespace

FileLock::Outcome FileLock::acquire(const std::string& path, std::string& error) {
    if (held()) return Outcome::Held;
#ifdef __EMSCRIPTEN__
    if (Outcome page = ask_page(error); page != Outcome::Held) return page;
#endif
    const std::string lock_path = path + ".lock";
    // Read access is enough for flock, so a lock file left by another user still serves.
    int fd = open(lock_path.c_str(), O_RDONLY | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0) fd = open(lock_path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        error = "cannot make " + lock_path + " (" + std::strerror(errno) + ")";
        return Outcome::Unavailable;
    }
    if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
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
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
}

}  // namespace wc
