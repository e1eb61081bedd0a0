// Any bytes given to the animation controller loader end in a controller or an error message.
#include <cstddef>
#include <cstdint>
#include <string>

#include "FuzzEngine.h"
#include "platform/anim/AnimatorController.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    wc::fuzz_engine();
    auto document = nlohmann::json::parse(data, data + size, nullptr, false);
    if (document.is_discarded()) return 0;
    std::string error;
    auto controller = wc::AnimatorController::parse(document, "fuzz.json", error);
    if (!controller && error.empty()) __builtin_trap();  // a refusal always says why
    return 0;
}
