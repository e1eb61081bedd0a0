/*
 * Paces a recorded game against the wall clock and draws the two small ImGui windows that go with
 * replays. Each call to play() steps the player until recorded time catches up with the elapsed
 * wall time multiplied by the speed, then sleeps off any lead. key() changes the pause or speed
 * and restarts both clocks, so the two are compared only over a stretch at one speed.
 */
#include "app/WindowReplay.h"

#include <imgui.h>

#include <cstdio>
#include <ctime>
#include <filesystem>
#include <string_view>
#include <thread>

#include "drivers/ReplayPlayer.h"
#include "launch/Recording.h"

namespace wc {

std::string save_replay_now(const Recording& recording, const std::string& data_dir) {
    std::error_code ec;
    std::filesystem::path dir = std::filesystem::path(data_dir) / "replays";
    // The error code only keeps this call from throwing; whether the replay was written is judged
    // by save() below.
    std::filesystem::create_directories(dir, ec);
    std::time_t now = std::time(nullptr);
    char name[64];
    // The name is in UTC and exact to the second, so two saves within one second get the same
    // path.
    std::strftime(name, sizeof name, "replay-%Y%m%d-%H%M%S.wcr", std::gmtime(&now));
    std::string path = (dir / name).string(), error;
    if (!recording.save(path, error)) return "The replay could not be saved: " + error;
    std::printf("record: %s: %llu frames, %zu bytes\n", path.c_str(), static_cast<unsigned long long>(recording.frames()),
                recording.bytes());
    return "Replay saved: " + path;
}

void draw_replay_notice(const std::string& line, int width, int height) {
    ImGui::SetNextWindowPos(ImVec2(float(width) * 0.5f, float(height) - 24), ImGuiCond_Always, ImVec2(0.5f, 1));
    ImGui::SetNextWindowBgAlpha(0.8f);
    ImGui::Begin("replay notice", nullptr,
                 ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_AlwaysAutoResize | ImGuiWindowFlags_NoInputs |
                     ImGuiWindowFlags_NoFocusOnAppearing | ImGuiWindowFlags_NoSavedSettings);
    ImGui::TextUnformatted(line.c_str());
    ImGui::End();
}

bool WindowReplay::key(const char* name) {
    std::string_view key = name;
    if (key == "Space") paused_ = !paused_;
    else if ((key == "=" || key == "+" || key == "Keypad +") && speed_ < 64) speed_ *= 2;
    else if ((key == "-" || key == "Keypad -") && speed_ > 0.125) speed_ /= 2;
    else return false;
    // wall() applies the current speed to all the time since since_. Without this restart,
    // doubling from 1x after 10 seconds would make it read 20 against 10 played, and the replay
    // would rush.
    played_ = 0;
    since_ = std::chrono::steady_clock::now();
    return true;
}

bool WindowReplay::play(uint64_t last) {
    if (ended_) return false;
    if (paused_) {
        // Moving the start along during a pause keeps the paused time from counting as lag on
        // resume.
        played_ = 0;
        since_ = std::chrono::steady_clock::now();
        return true;
    }
    auto wall = [&] { return std::chrono::duration<double>(std::chrono::steady_clock::now() - since_).count() * speed_; };
    // A picture shows at least one recorded frame, and more while the replay runs behind the clock
    // (a slow picture at a high speed), up to a limit so the window keeps answering.
    int steps = 0;
    while (player_.frame() < last && (steps == 0 || (played_ < wall() && steps < 64))) {
        if (!player_.step()) {
            ended_ = true;
            return false;
        }
        played_ += player_.last_step_seconds();
        ++steps;
    }
    // Lag is in recorded seconds: 1.0 behind adds 0.75 to played_, leaving 0.25 to catch up.
    if (double behind = wall() - played_; behind > 0.25) played_ += behind - 0.25;  // no leap to catch up
    // Ahead of the clock: wait, so the play keeps its own pace.
    if (double ahead = played_ - wall(); ahead > 0)
        std::this_thread::sleep_for(std::chrono::duration<double>(ahead / speed_));
    return true;
}

void WindowReplay::draw_overlay(int width) const {
    ImGui::SetNextWindowPos(ImVec2(8, 8), ImGuiCond_Always, ImVec2(0, 0));
    ImGui::SetNextWindowBgAlpha(0.6f);
    ImGui::Begin("replay", nullptr,
                 ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_AlwaysAutoResize | ImGuiWindowFlags_NoInputs |
                     ImGuiWindowFlags_NoFocusOnAppearing | ImGuiWindowFlags_NoSavedSettings);
    ImGui::Text("Replay  frame %llu of %llu  %s%gx   Space: pause   + / -: speed",
                static_cast<unsigned long long>(player_.frame()), static_cast<unsigned long long>(player_.recorded_frames()),
                paused_ ? "paused  " : "", speed_);
    ImGui::End();
}

}  // namespace wc
