#include "platform/desktop/FrameLoop.h"

#include <emscripten.h>

#include <string>

namespace wc {

namespace {

// The program the page calls frames on; the page's questions reach it through wc_page_answer.
FrameProgram* running = nullptr;

void call_frame(void* arg) {
    auto* program = static_cast<FrameProgram*>(arg);
    static bool first = true;
    bool more = program->frame();
    if (first) {
        first = false;
        // The first picture is up: the page takes its loading bar away.
        EM_ASM({
            if (Module.onGameReady) Module.onGameReady();
        });
    }
    if (more) return;
    emscripten_cancel_main_loop();
    int code = program->finish();
    running = nullptr;
    delete program;
    emscripten_force_exit(code);
}

}  // namespace

int run_frame_loop(std::unique_ptr<FrameProgram> program) {
    running = program.release();
    // The browser's frame callback paces the frames; this call does not return.
    emscripten_set_main_loop_arg(call_frame, running, 0, 1);
    return 0;
}

}  // namespace wc

// For the page: it went out of sight, or came back.
extern "C" EMSCRIPTEN_KEEPALIVE void wc_page_hidden() {
    if (wc::running) wc::running->hidden();
}
extern "C" EMSCRIPTEN_KEEPALIVE void wc_page_shown() {
    if (wc::running) wc::running->shown();
}

// For the page (and its tests): a question to the running game, answered as text.
extern "C" EMSCRIPTEN_KEEPALIVE const char* wc_page_answer(const char* question) {
    static std::string answer;
    answer = wc::running ? wc::running->answer(question) : "not running";
    return answer.c_str();
}
