/*
 * Records what reaches the engine between frames as a compact byte stream, and plays it back.
 * While recording, an Entry writes calls and channel data, and begin_step and end_step add screen
 * sizes, frame times and periodic state digests. In a replay, next_frame applies entries until it
 * meets a frame time, which it hands to the caller to step with. Calls and channels are defined
 * under a number at first use and named by it afterwards. Results passed through outcome() go in a
 * second stream, read back in the order they were written.
 */
#include "platform/core/Journal.h"

#include <cmath>
#include <cstring>

#include "platform/core/Engine.h"
#include "platform/core/Registry.h"
#include "platform/core/StateDigest.h"

namespace wc {

namespace {

using Path = std::vector<std::pair<std::string, uint64_t>>;

// An object's place: the names from its root down, each with its place among same-named siblings.
Path path_of(const GameObject& object) {
    // Climbs from the object to its root, then returns the names reversed. Among siblings tree,
    // rock, tree the last one gets place 1, since one tree comes before it. The root's siblings
    // come from the world, so the object must be in one, which Entry::call checks first.
    Path path;
    for (const GameObject* o = &object; o;) {
        const Transform* parent = o->transform().parent();
        uint64_t same_before = 0;
        auto count = [&](const GameObject& sibling) {
            if (&sibling == o) return false;
            if (sibling.name() == o->name()) ++same_before;
            return true;
        };
        if (parent) {
            for (const Transform* t : parent->children())
                if (!count(t->game_object())) break;
        } else {
            for (const GameObject* root : o->world()->roots())
                if (!count(*root)) break;
        }
        path.emplace_back(o->name(), same_before);
        o = parent ? &parent->game_object() : nullptr;
    }
    return {path.rbegin(), path.rend()};
}

// The inverse of path_of: `seen` counts only objects whose name matches, so tree with place 1
// finds the second tree. A missing step, or an empty path, gives null.
GameObject* find_path(World& world, const Path& path) {
    GameObject* found = nullptr;
    for (const auto& [name, place] : path) {
        std::vector<GameObject*> level;
        if (!found) level = world.roots();
        else
            for (Transform* t : found->transform().children()) level.push_back(&t->game_object());
        found = nullptr;
        uint64_t seen = 0;
        for (GameObject* o : level)
            if (o->name() == name && seen++ == place) {
                found = o;
                break;
            }
        if (!found) return nullptr;
    }
    return found;
}

std::string path_text(const Path& path) {
    std::string text;
    // A place of 0 is left out: the second leg under wolf reads /wolf/leg#1, the first /wolf/leg.
    for (const auto& [name, place] : path) text += "/" + name + (place ? "#" + std::to_string(place) : "");
    return text;
}

}  // namespace

// Seven bits to a byte, lowest first, with the top bit set while more follow: 300 becomes 0xAC
// 0x02. Small numbers take one byte.
void Journal::Writer::varint(uint64_t v) {
    while (v >= 0x80) {
        byte(uint8_t(v) | 0x80);
        v >>= 7;
    }
    byte(uint8_t(v));
}

// Copies the bits unchanged, so a replay gets exactly the same number, in the machine's own byte
// order.
void Journal::Writer::f32(float v) {
    char bytes[sizeof v];
    std::memcpy(bytes, &v, sizeof v);
    data.append(bytes, sizeof v);
}

void Journal::Writer::f64(double v) {
    char bytes[sizeof v];
    std::memcpy(bytes, &v, sizeof v);
    data.append(bytes, sizeof v);
}

void Journal::Writer::text(const std::string& v) {
    varint(v.size());
    data += v;
}

// A failure sticks: every later read fails too and yields zeros, so callers may read several
// values and check once. Testing `at_` against the size first keeps the subtraction from wrapping.
bool Journal::Reader::take(void* out, size_t n) {
    if (failed_ || !data_ || at_ > data_->size() || data_->size() - at_ < n) {
        failed_ = true;
        std::memset(out, 0, n);
        return false;
    }
    std::memcpy(out, data_->data() + at_, n);
    at_ += n;
    return true;
}

uint8_t Journal::Reader::byte() {
    uint8_t v = 0;
    take(&v, 1);
    return v;
}

uint64_t Journal::Reader::varint() {
    uint64_t v = 0;
    // Ten bytes at most, enough for 64 bits. A failed read gives a zero byte, which ends the loop.
    for (int shift = 0; shift < 64; shift += 7) {
        uint8_t b = byte();
        v |= uint64_t(b & 0x7f) << shift;
        if (!(b & 0x80)) return v;
    }
    failed_ = true;
    return 0;
}

float Journal::Reader::f32() {
    float v = 0;
    take(&v, sizeof v);
    return v;
}

double Journal::Reader::f64() {
    double v = 0;
    take(&v, sizeof v);
    return v;
}

std::string Journal::Reader::text() {
    uint64_t n = varint();
    // The failure test comes first because `data_` may be null. The length is held against the
    // bytes left before anything is copied.
    if (failed_ || n > data_->size() - at_) {
        failed_ = true;
        return {};
    }
    std::string v = data_->substr(at_, n);
    at_ += n;
    return v;
}

// Decided once, at construction: only the outermost entry outside a frame is written. What the
// frame itself does, or what a recorded call sets off, happens again in the replay and would
// otherwise be applied twice.
Journal::Entry::Entry(Journal& journal)
    : journal_(journal), writes_(journal.mode_ == Mode::Recording && journal.depth_ == 0 && !journal.in_step_) {
    ++journal_.depth_;
}

void Journal::Entry::call(const Component& component, const char* method, const nlohmann::json& args) {
    if (!writes_ || !component.game_object().world()) return;
    const GameObject& object = component.game_object();
    const ClassInfo& info = component.class_info();
    // Tells apart several components of one class on the object: the second gets index 1.
    uint64_t index = 0;
    for (const auto& c : object.components()) {
        if (c.get() == &component) break;
        if (&c->class_info() == &info) ++index;
    }
    Path path = path_of(object);
    std::string key = path_text(path) + "\n" + info.name + "\n" + std::to_string(index) + "\n" + method;
    Writer& w = journal_.entries_;
    // The next number is the map's size before the insertion, so numbers run 0, 1, 2. An already
    // known key keeps its own.
    auto [it, added] = journal_.call_ids_.emplace(key, journal_.call_ids_.size());
    if (added) {
        w.byte(kDefineCall);
        w.varint(it->second);
        w.varint(path.size());
        for (const auto& [name, place] : path) {
            w.text(name);
            w.varint(place);
        }
        w.text(info.name);
        w.varint(index);
        w.text(method);
    }
    w.byte(kCall);
    w.varint(it->second);
    if (args.is_null()) {
        // Empty text stands for no arguments; apply_call turns it into an empty array.
        w.text("");
    } else {
        std::vector<uint8_t> packed = nlohmann::json::to_msgpack(args);
        w.text(std::string(packed.begin(), packed.end()));
    }
}

// Writes the heading and returns the writer for the caller to append its data. No length is
// stored, so the channel's apply function must read exactly what was written.
Journal::Writer& Journal::Entry::channel(Channel channel) {
    Writer& w = journal_.entries_;
    auto [it, added] = journal_.channel_ids_.emplace(channel, journal_.channel_ids_.size());
    if (added) {
        w.byte(kDefineChannel);
        w.varint(it->second);
        w.text(journal_.channels_[channel].first);
    }
    w.byte(kChannel);
    w.varint(it->second);
    return w;
}

Journal::Channel Journal::add_channel(const std::string& name, Apply apply) {
    channels_.emplace_back(name, std::move(apply));
    // The number is the channel's position here; recordings carry the name, so the order of adding
    // may differ between runs.
    return Channel(channels_.size() - 1);
}

// 1/60 becomes 0.016667. The division matches the one in next_frame, so a time that passes through
// unchanged is replayed exactly.
double Journal::whole_microseconds(double seconds) { return double(std::llround(seconds * 1e6)) / 1e6; }

void Journal::start_recording(int screen_width, int screen_height) {
    mode_ = Mode::Recording;
    entries_ = {};
    outcomes_ = {};
    frames_ = 0;
    // Not a normal frame time, so the first frame is written in full rather than as a repeat.
    last_step_ = -1;
    call_ids_.clear();
    channel_ids_.clear();
    screen_width_ = screen_width;
    screen_height_ = screen_height;
}

void Journal::write_screen_if_changed() {
    const Device& d = engine_.device;
    if (d.screen_width == screen_width_ && d.screen_height == screen_height_) return;
    screen_width_ = d.screen_width;
    screen_height_ = d.screen_height;
    entries_.byte(kScreen);
    // A negative size would turn into a huge unsigned number.
    entries_.varint(uint64_t(std::max(0, screen_width_)));
    entries_.varint(uint64_t(std::max(0, screen_height_)));
}

void Journal::begin_step(double real_seconds) {
    // Set in every mode, so entries made during a frame are left out even if recording starts
    // within it.
    in_step_ = true;
    if (mode_ != Mode::Recording) return;
    // Ahead of the frame entry, because next_frame returns at that entry and the size must be in
    // place by then.
    write_screen_if_changed();
    if (real_seconds == last_step_) {
        entries_.byte(kFrameSame);
    } else if (real_seconds >= 0 && real_seconds < 1e6 && whole_microseconds(real_seconds) == real_seconds) {
        entries_.byte(kFrameMicros);
        entries_.varint(uint64_t(std::llround(real_seconds * 1e6)));
    } else {
        entries_.byte(kFrameRaw);
        entries_.f64(real_seconds);
    }
    last_step_ = real_seconds;
}

void Journal::end_step() {
    in_step_ = false;
    if (mode_ == Mode::Off) return;
    // Counted in a replay too, so a drift can be given as a number of frames.
    ++frames_;
    if (mode_ == Mode::Recording && frames_ % kCheckpointFrames == 0) {
        entries_.byte(kCheckpoint);
        entries_.varint(checkpoint_digest(engine_));
    }
}

// Recording stores the live result and returns it; a replay returns the stored one instead, so
// calls must come in the same order. A negative survives: -1 is written as ten bytes and read back
// as -1.
int Journal::outcome(int live) {
    if (mode_ == Mode::Recording) {
        outcomes_.varint(uint64_t(live));
    } else if (mode_ == Mode::Replaying) {
        if (outcome_reader_.at_end()) {
            // With nothing left to read, the replay goes on with live results and the flag
            // remembers it.
            outcomes_ran_out_ = true;
            return live;
        }
        return int(outcome_reader_.varint());
    }
    return live;
}

void Journal::start_replay(const std::string& entries, const std::string& outcomes, int screen_width, int screen_height) {
    mode_ = Mode::Replaying;
    entry_reader_ = Reader(entries);
    outcome_reader_ = Reader(outcomes);
    frames_ = 0;
    last_step_ = 0;
    call_sites_.clear();
    recorded_channels_.clear();
    error_.clear();
    first_drift_.reset();
    outcomes_ran_out_ = false;
    engine_.device.screen_width = screen_width;
    engine_.device.screen_height = screen_height;
}

bool Journal::fail(const std::string& why) {
    error_ = "entry at byte " + std::to_string(entry_reader_.offset()) + ": " + why;
    return false;
}

bool Journal::apply_call(Reader& r) {
    uint64_t id = r.varint();
    // Read before any check, so that a call which is then skipped still leaves the reader at the
    // next entry.
    std::string packed = r.text();
    auto site = call_sites_.find(id);
    if (r.failed() || site == call_sites_.end()) return fail("a call to an undefined place");
    const CallSite& s = site->second;
    // A control that is not there (the replay drifted) is left alone: the digest tells.
    GameObject* object = find_path(engine_.world, s.path);
    if (!object) return true;
    Component* target = nullptr;
    uint64_t seen = 0;
    for (const auto& c : object->components())
        if (c->class_info().name == s.class_name && seen++ == s.index) {
            target = c.get();
            break;
        }
    const MethodInfo* method = target ? target->class_info().find_method(s.method) : nullptr;
    if (!method) return true;
    nlohmann::json args = nlohmann::json::array();
    if (!packed.empty()) {
        // The last argument turns exceptions off: bad data comes back as a discarded value, tested
        // below.
        args = nlohmann::json::from_msgpack(packed, true, false);
        if (args.is_discarded()) return fail("unreadable arguments for " + s.method);
    }
    // Recorded calls name no other object, so arguments that try to are refused.
    struct NoObjects : RefResolver {
        GameObject* resolve(const std::string&, std::string& error) override {
            error = "a recorded call names no objects";
            return nullptr;
        }
    } none;
    std::string error;
    // A call that fails is only logged, and the replay continues.
    if (!method->call(*target, args, none, error))
        engine_.log.warning("replay: " + path_text(s.path) + ":" + s.class_name + "." + s.method + ": " + error);
    return true;
}

// False means the replay is over: error_ is empty when the entries simply ran out, and holds the
// reason when they could not be followed.
bool Journal::next_frame(double& real_seconds) {
    if (mode_ != Mode::Replaying) return false;
    Reader& r = entry_reader_;
    while (!r.at_end()) {
        uint8_t op = r.byte();
        switch (op) {
            case kFrameSame: real_seconds = last_step_; return true;
            case kFrameMicros:
                real_seconds = last_step_ = double(r.varint()) / 1e6;
                return !r.failed() || fail("a cut frame");
            case kFrameRaw: real_seconds = last_step_ = r.f64(); return !r.failed() || fail("a cut frame");
            case kScreen:
                engine_.device.screen_width = int(r.varint());
                engine_.device.screen_height = int(r.varint());
                break;
            case kDefineCall: {
                uint64_t id = r.varint();
                CallSite site;
                uint64_t depth = r.varint();
                // Testing for failure here stops a damaged depth from looping on over zeros.
                for (uint64_t i = 0; i < depth && !r.failed(); ++i) {
                    // Read in its own statement because the name comes first in the bytes and C++
                    // does not fix the order in which call arguments are evaluated.
                    std::string name = r.text();
                    site.path.emplace_back(std::move(name), r.varint());
                }
                site.class_name = r.text();
                site.index = r.varint();
                site.method = r.text();
                call_sites_[id] = std::move(site);
                break;
            }
            case kCall:
                if (!apply_call(r)) return false;
                break;
            case kDefineChannel: {
                uint64_t id = r.varint();
                std::string name = r.text();
                bool known = false;
                // Matched by name, since the recording's number may stand for another channel in
                // this engine.
                for (Channel c = 0; c < channels_.size(); ++c)
                    if (channels_[c].first == name) {
                        recorded_channels_[id] = c;
                        known = true;
                    }
                if (!known && !r.failed()) return fail("entries for \"" + name + "\", which this engine does not have");
                break;
            }
            case kChannel: {
                auto it = recorded_channels_.find(r.varint());
                if (it == recorded_channels_.end()) return fail("an entry on an undefined channel");
                channels_[it->second].second(r);
                break;
            }
            case kCheckpoint: {
                uint64_t recorded = r.varint();
                // Compares the state after the frames run so far, before later calls are applied.
                // Only the first mismatch is kept, as what follows a drift is likely to differ
                // too.
                if (!first_drift_ && !r.failed() && recorded != checkpoint_digest(engine_)) first_drift_ = frames_;
                break;
            }
            default: return fail("unknown entry " + std::to_string(op));
        }
        // Failed reads yield zeros instead of stopping, so this check ends the replay before
        // another entry is taken.
        if (r.failed()) return fail("the recording is cut short");
    }
    return false;
}

}  // namespace wc
