#include "platform/store/Persist.h"

#include <mutex>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

namespace wc {

namespace {

std::mutex problem_mutex;
std::string problem;

}  // namespace

#ifdef __EMSCRIPTEN__
// The page's copy runs on the browser's main thread; under node (a real disk) there is none.
void request_persist() {
    MAIN_THREAD_ASYNC_EM_ASM({
        if (Module.persistStore) Module.persistStore();
    });
}
#else
void request_persist() {}
#endif

std::string persist_problem() {
    std::lock_guard lock(problem_mutex);
    return problem;
}

}  // namespace wc

#ifdef __EMSCRIPTEN__
// The page says how its last copy went: an empty text when it was kept.
extern "C" EMSCRIPTEN_KEEPALIVE void wc_store_persisted(const char* failure) {
    std::lock_guard lock(wc::problem_mutex);
    wc::problem = failure ? failure : "";
}
#endif
