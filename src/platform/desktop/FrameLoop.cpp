/*
 * Repeats frames until one returns false; an idle wait leaves its event queued for the next frame.
 */
#include "platform/desktop/FrameLoop.h"

#include <SDL.h>

namespace wc {

namespace {

constexpr int kIdleWaitMs = 100;

}  // namespace

int run_frame_loop(std::unique_ptr<FrameProgram> program) {
    while (program->frame())
        if (program->idle()) SDL_WaitEventTimeout(nullptr, kIdleWaitMs);
    return program->finish();
}

}  // namespace wc
