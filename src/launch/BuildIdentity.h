#pragma once
// What a replay checks it was recorded by: the hash of the sources that decide the simulation
// (made by the build) and the hash of the content folder the engine reads (made at run time).
// The window's drawing and front end are left out: a replay recorded in the window plays in a
// headless build of the same sources.
#include <string>

namespace wc {

const char* simulation_sources_hash();
// Every file under the folder, by relative path and contents; empty when it cannot be read.
std::string content_hash(const std::string& content_dir);

}  // namespace wc
