/*
 * Boils a running game's state down to one hash value, so two runs can be compared by a single
 * number. Both digests feed in the store and the clocks first, then walk the world's objects in
 * list order; the full one adds names, tags and component fields to each transform. Apart from the
 * store's keys, order counts: the same objects listed differently give another digest.
 */
#include "platform/core/StateDigest.h"

#include <cstdio>
#include <cstring>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/Registry.h"

namespace wc {

namespace {

// FNV-1a over the bytes: quick, and the same on every machine of one byte order.
class Hash {
public:
    void bytes(const void* data, size_t n) {
        auto* p = static_cast<const unsigned char*>(data);
        for (size_t i = 0; i < n; ++i) value_ = (value_ ^ p[i]) * 0x100000001b3ULL;
    }
    // Eight bytes a step: the transforms of every object, once a second, want it quick.
    void words(const uint64_t* data, size_t n) {
        // A product carries a difference only upwards, so words differing in bit 63 alone would
        // leave values that differ only there. Adding the old value shifted by 29 brings that down
        // to bit 34 at the next word.
        for (size_t i = 0; i < n; ++i) value_ = (value_ ^ data[i]) * 0x100000001b3ULL + (value_ >> 29);
    }
    template <class T>
    void plain(const T& v) {
        // Takes the raw bytes, so T must have no padding; 0.0 and -0.0 count as different.
        bytes(&v, sizeof v);
    }
    void text(const std::string& s) {
        // The length keeps neighbours apart: "ab", "c" and "a", "bc" feed in different bytes.
        plain(s.size());
        bytes(s.data(), s.size());
    }
    uint64_t value() const { return value_; }

private:
    uint64_t value_ = 0xcbf29ce484222325ULL;
};

void hash_value(Hash& h, const Prefs::Value& value) {
    h.plain(value.index());
    std::visit(
        [&](const auto& v) {
            if constexpr (std::is_same_v<std::decay_t<decltype(v)>, std::string>) h.text(v);
            else h.plain(v);
        },
        value);
}

// The store's keys in any order: each key's own hash, summed, so no sorting is needed.
void hash_store_and_clocks(Hash& h, const Engine& engine) {
    uint64_t store = 0;
    for (const auto& [key, value] : engine.prefs.values()) {
        Hash entry;
        entry.text(key);
        hash_value(entry, value);
        store += entry.value();
    }
    h.plain(store);
    h.plain(engine.time.frame_count());
    h.plain(engine.time.unscaled_time());
    // Inside a fixed step this is the fixed clock, so digests to be compared must be taken at the
    // same point of a frame.
    h.plain(engine.time.time());
    h.plain(engine.time.time_scale());
}

void hash_transform(Hash& h, const GameObject& object) {
    const Transform& t = object.transform();
    h.plain(uint8_t(object.active_self()));
    Vec3 p = t.local_position(), s = t.local_scale();
    Quat r = t.local_rotation();
    float values[] = {p.x, p.y, p.z, r.w, r.x, r.y, r.z, s.x, s.y, s.z};
    constexpr size_t kBytes = sizeof values;  // ten floats fill five words exactly
    uint64_t words[kBytes / sizeof(uint64_t)];
    std::memcpy(words, values, sizeof words);
    h.words(words, sizeof words / sizeof words[0]);
}

}  // namespace

uint64_t state_digest(const Engine& engine) {
    Hash h;
    hash_store_and_clocks(h, engine);
    for (const auto& object : engine.world.objects()) {
        hash_transform(h, *object);
        h.text(object->name());
        h.text(object->tag());
        for (const auto& component : object->components()) {
            const ClassInfo& info = component->class_info();
            h.text(info.name);
            h.plain(component->enabled());
            for (const FieldInfo* field : info.all_fields()) h.text(field->write(*component).dump());
        }
    }
    return h.value();
}

uint32_t checkpoint_digest(const Engine& engine) {
    Hash h;
    hash_store_and_clocks(h, engine);
    for (const auto& object : engine.world.objects()) hash_transform(h, *object);
    // Folds the upper half in, so the 32 bits kept depend on all 64.
    return uint32_t(h.value() ^ (h.value() >> 32));
}

std::string digest_text(uint64_t digest) {
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(digest));
    return text;
}

}  // namespace wc
