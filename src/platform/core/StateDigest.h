#pragma once
// Digests of a running game's state, so a replay can tell whether it reached the state the
// recording did: the store's keys and values, the clocks, and every scene object's name, flags,
// transform and its components' field values.
#include <cstdint>
#include <string>

namespace wc {

class Engine;

// Everything above; costly with many objects, meant for the end of a run.
uint64_t state_digest(const Engine& engine);
// The store, the clocks and the objects' transforms only: cheap enough for every second of play.
uint32_t checkpoint_digest(const Engine& engine);
// 16 hexadecimal digits.
std::string digest_text(uint64_t digest);

}  // namespace wc
