#pragma once
// Plays a recorded play again (see launch/Recording.h): an engine set up as the recording's was,
// with its store kept in memory, fed frame by frame what entered the recorded one. At the end it
// compares the state reached with the recorded one.
#include <memory>
#include <string>

#include "launch/CommandLine.h"
#include "launch/ReplayFile.h"

namespace wc {

class Engine;

class ReplayPlayer {
public:
    // Reads options.replay and checks it was made by these sources and this content. False with
    // the line to print and the exit code: 2 for a file that cannot be read, 3 for another build
    // (unless options.replay_any_build, which plays it with a warning in `message`).
    static bool open(const Options& options, ReplayFile& file, std::string& message, int& exit_code);
    // An engine with the recording's seed, device, ad settings and store (in memory).
    static std::unique_ptr<Engine> make_engine(const Options& options, const ReplayFile& file, bool headless,
                                               std::string& error);

    ReplayPlayer(Engine& engine, const ReplayFile& file, std::string name, bool other_build);
    // Restores the store and opens the recording's first scene; false with the reason.
    bool start(std::string& error);
    // Plays the next recorded frame; false once the recording ends (or cannot be read on).
    bool step();
    uint64_t frame() const;
    double last_step_seconds() const { return last_step_; }
    uint64_t recorded_frames() const;
    // The closing line: the final state's digest and whether it matches the recorded one (and the
    // stored progress, with its differences); `exit_code` 0 when the replay reached the recorded state.
    std::string result(int& exit_code) const;

private:
    Engine& engine_;
    const ReplayFile& file_;
    std::string name_;
    bool other_build_;
    double last_step_ = 0;
};

// `wildclan --replay FILE --headless`: plays it as fast as it can; returns the exit code.
int run_replay(const Options& options);

}  // namespace wc
