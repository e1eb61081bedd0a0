#pragma once
// What enters the simulation from outside its frame steps, frame by frame: each frame's time step,
// the controls a front end or a driver works (input feeds, UI controls, control handlers), the
// screen's size, and the answers the engine cannot repeat on its own (the ad networks'). Recorded,
// that is enough to play the same game again exactly; replaying feeds it back in the same order.
//
// Only the outermost call made from outside a frame step is written: a click that runs a handler
// which feeds the input layer in turn is one entry, and what game code does inside a step is the
// step's own, made again by the replayed step.
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

namespace wc {

class Component;
class Engine;

class Journal {
public:
    enum class Mode { Off, Recording, Replaying };

    // Appends compact values: variable-length integers, raw floats, length-prefixed texts.
    class Writer {
    public:
        void byte(uint8_t v) { data.push_back(char(v)); }
        void varint(uint64_t v);
        void f32(float v);
        void f64(double v);
        void text(const std::string& v);
        std::string data;
    };
    // Reads what a Writer wrote; past the end or on a malformed value it reads zeros and failed() is true.
    class Reader {
    public:
        Reader() = default;
        explicit Reader(const std::string& data) : data_(&data) {}
        uint8_t byte();
        uint64_t varint();
        float f32();
        double f64();
        std::string text();
        bool at_end() const { return !data_ || at_ >= data_->size(); }
        bool failed() const { return failed_; }
        size_t offset() const { return at_; }

    private:
        bool take(void* out, size_t n);
        const std::string* data_ = nullptr;
        size_t at_ = 0;
        bool failed_ = false;
    };

    // A system's own entries (the input layer's feeds, an ad network's close) are written on a
    // named channel and read back by the function it registered.
    using Channel = uint32_t;
    using Apply = std::function<void(Reader&)>;

    // While alive, marks a call from outside the frame step; the outermost one, while recording,
    // writes its entry. Keep it for the whole call, so the calls it makes in turn are not written.
    class Entry {
    public:
        explicit Entry(Journal& journal);
        // The same, for a registered method called on a component: written as that call.
        Entry(Journal& journal, const Component& component, const char* method, const nlohmann::json& args = nullptr)
            : Entry(journal) {
            call(component, method, args);
        }
        ~Entry() { --journal_.depth_; }
        Entry(const Entry&) = delete;
        Entry& operator=(const Entry&) = delete;
        explicit operator bool() const { return writes_; }
        // The entry: a registered method called on a component, or a channel's own payload.
        void call(const Component& component, const char* method, const nlohmann::json& args = nullptr);
        Writer& channel(Channel channel);

    private:
        Journal& journal_;
        bool writes_;
    };

    explicit Journal(Engine& engine) : engine_(engine) {}

    Mode mode() const { return mode_; }
    Channel add_channel(const std::string& name, Apply apply);

    // Engine side: a frame step begins and ends (entries made in between are the step's own).
    void begin_step(double real_seconds);
    void end_step();

    // An answer the engine draws (an ad network's fill): recording keeps `live`, replaying gives
    // the recorded one instead, in the order they were drawn.
    int outcome(int live);

    // A frame time as a window can record it exactly and compactly: whole microseconds.
    static double whole_microseconds(double seconds);

    // Recording: starts empty; everything written so far and how many frames it spans.
    void start_recording(int screen_width, int screen_height);
    const std::string& entries() const { return entries_.data; }
    const std::string& outcomes() const { return outcomes_.data; }
    uint64_t frames() const { return frames_; }
    // Every checkpoint_frames frames, a digest of the state: a replay names the first that differs.
    static constexpr uint64_t kCheckpointFrames = 60;

    // Replaying. The streams are the recording's own; they must outlive the replay.
    void start_replay(const std::string& entries, const std::string& outcomes, int screen_width, int screen_height);
    // Applies what entered before the next recorded frame and gives its time step; false once the
    // recording ends, or with a message when it cannot be read (see error()).
    bool next_frame(double& real_seconds);
    const std::string& error() const { return error_; }
    // The first frame after which the state differed from the recording's checkpoint, if any; and
    // whether the replayed steps drew more ad answers than were recorded.
    std::optional<uint64_t> first_drift() const { return first_drift_; }
    bool outcomes_ran_out() const { return outcomes_ran_out_; }

    void stop() { mode_ = Mode::Off; }

    // A control asked to save the replay so far (the front end saves it, if it can).
    void request_save() { save_requested_ = true; }
    bool take_save_request() { return std::exchange(save_requested_, false); }

private:
    enum Op : uint8_t {
        kFrameSame = 1,      // the previous frame's time step again
        kFrameMicros = 2,    // varint microseconds
        kFrameRaw = 3,       // f64 seconds
        kScreen = 4,         // varint width, height
        kDefineCall = 5,     // varint id, path, text class, varint index, text method
        kCall = 6,           // varint id, text args (MessagePack, empty for none)
        kDefineChannel = 7,  // varint id, text name
        kChannel = 8,        // varint id, the channel's payload
        kCheckpoint = 9,     // varint digest
    };
    struct CallSite {
        std::vector<std::pair<std::string, uint64_t>> path;  // names and places among same-named siblings
        std::string class_name;
        uint64_t index = 0;  // among the object's components of that class
        std::string method;
    };

    void write_screen_if_changed();
    bool apply_call(Reader& r);
    bool fail(const std::string& why);

    Engine& engine_;
    Mode mode_ = Mode::Off;
    int depth_ = 0;
    bool in_step_ = false;
    Writer entries_, outcomes_;
    uint64_t frames_ = 0;
    double last_step_ = -1;
    int screen_width_ = 0, screen_height_ = 0;
    std::vector<std::pair<std::string, Apply>> channels_;  // by local id
    // Recording: ids given to call sites and channels on first use.
    std::map<std::string, uint64_t> call_ids_;
    std::map<Channel, uint64_t> channel_ids_;
    // Replaying.
    Reader entry_reader_, outcome_reader_;
    std::map<uint64_t, CallSite> call_sites_;
    std::map<uint64_t, Channel> recorded_channels_;
    std::string error_;
    std::optional<uint64_t> first_drift_;
    bool outcomes_ran_out_ = false;
    bool save_requested_ = false;
};

}  // namespace wc
