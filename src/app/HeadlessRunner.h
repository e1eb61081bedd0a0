#pragma once
#include "launch/CommandLine.h"

namespace wc {

// `wildclan --headless`: runs the chosen scene for --frames or --seconds at the fixed frame time
// and prints one closing line of statistics. Returns the exit code.
int run_headless(const Options& options);

// Peak resident memory of this process, in kilobytes.
long peak_memory_kb();

}  // namespace wc
