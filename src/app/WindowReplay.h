#pragma once
// The window's side of replays: saving the play so far on the player's request (F9, or the pause
// panel's "Save replay"), and playing a recording at its own pace, with pause and speed.
#include <chrono>
#include <cstdint>
#include <string>

namespace wc {

class Recording;
class ReplayPlayer;

// Saves the recording under `data_dir`/replays/, named by the time; the line to show the player.
std::string save_replay_now(const Recording& recording, const std::string& data_dir);

// The line a save leaves on the screen for a few seconds.
void draw_replay_notice(const std::string& line, int width, int height);

class WindowReplay {
public:
    WindowReplay(ReplayPlayer& player, double speed) : player_(player), speed_(speed) {}

    // Space pauses and resumes, + and - double and halve the speed (1/8 to 64). True for a key it took.
    bool key(const char* name);
    // Plays the recorded frames whose time has come at the chosen speed, up to frame `last`; false
    // once the recording ends.
    bool play(uint64_t last);
    // The line in the corner: frame, speed, keys.
    void draw_overlay(int width) const;

private:
    ReplayPlayer& player_;
    double speed_;
    bool paused_ = false;
    bool ended_ = false;
    // Recorded time played so far against the wall clock's, both since the last change of speed.
    double played_ = 0;
    std::chrono::steady_clock::time_point since_ = std::chrono::steady_clock::now();
};

}  // namespace wc
