#pragma once

#include <string>

namespace wc {

// An advisory lock on "<path>.lock" that lasts while this object does (and dies with the process):
// only the game holding it writes the store beside it, so two games on one data folder never
// overwrite each other's progress.
class FileLock {
public:
    enum class Outcome {
        Held,           // this process may write
        HeldByAnother,  // another game is running on the folder
        Unavailable,    // the lock file cannot be made (a read-only folder, a full disk)
    };

    FileLock() = default;
    ~FileLock() { release(); }
    FileLock(const FileLock&) = delete;
    FileLock& operator=(const FileLock&) = delete;

    // Tries once, without waiting; on anything but Held, `error` says why.
    Outcome acquire(const std::string& path, std::string& error);
    void release();
    bool held() const { return fd_ >= 0; }

private:
    int fd_ = -1;
};

}  // namespace wc
