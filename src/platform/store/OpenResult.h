#pragma once

#include <string>
#include <vector>

namespace wc {

// What opening a store file came to.
struct OpenResult {
    // The file's values could be read, or a fresh store started.
    bool ok = false;
    // A damaged file was moved aside and a fresh store started: shown to the player.
    std::string warning;
    // Why nothing could be read (ok is false), or why changes are not being saved for now
    // (ok and read_only are true).
    std::string error;
    bool read_only = false;
    // The file is a sound database of another program's tables: it is never written or moved.
    bool foreign = false;
    // One line per stored value the game cannot use; each reads as its key's default.
    std::vector<std::string> unusable;
};

}  // namespace wc
