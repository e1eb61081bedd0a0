// Any bytes given to the scene/prefab loader end in objects or in an error message, never a crash.
#include <cstddef>
#include <cstdint>
#include <string>

#include "FuzzEngine.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    wc::Engine& engine = wc::fuzz_engine();
    auto document = nlohmann::json::parse(data, data + size, nullptr, false);
    if (document.is_discarded()) return 0;
    wc::ObjectSet objects;
    std::string error;
    if (wc::build_objects(document, "fuzz.json", engine.content, objects, error)) {
        // Waking the objects runs their classes' hooks on whatever the fields hold.
        engine.world.adopt(std::move(objects));
        engine.step(1.0 / 60.0);
        engine.world.unload_scene();
    }
    return 0;
}
