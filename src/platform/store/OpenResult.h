#pragma once

#include <string>

namespace wc {

// What opening a store file came to. `ok` with a `warning` means a damaged file was moved aside
// and a fresh store started; `error` is set when nothing could be opened.
struct OpenResult {
    bool ok = false;
    std::string warning;
    std::string error;
};

} // namespace wc
