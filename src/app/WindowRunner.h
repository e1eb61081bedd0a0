#pragma once
#include "app/CommandLine.h"

namespace wc {

// `wildclan` with a display: the game window. Without one it says so and runs headless.
// Returns the exit code.
int run_window(const Options& options);

}  // namespace wc
