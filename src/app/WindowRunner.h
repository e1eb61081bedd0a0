#pragma once
#include "launch/CommandLine.h"

namespace wc {

// `wildclan` with a display: the game window (with --autoplay the bot plays in it). Without a display
// it says so and runs the autoplay headless.
// Returns the exit code.
int run_window(const Options& options);

}  // namespace wc
