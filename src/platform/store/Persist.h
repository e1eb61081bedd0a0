#pragma once
// Where a written file is not yet kept: in a browser the store's files live in memory, and the page
// copies them into the browser's own storage (IndexedDB) after each write, when it is hidden and
// when it closes. Elsewhere a written file is kept, and these do nothing.
#include <string>

namespace wc {

// After a write, from any thread: asks the page for a copy (copies asked for while one runs are
// made in one go after it).
void request_persist();
// Why the browser refused the last copy (its storage full, say); empty while copies work.
std::string persist_problem();

}  // namespace wc
