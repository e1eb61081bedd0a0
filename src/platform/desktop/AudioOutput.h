#pragma once
// Sends the audio sources' mix to the sound device. The mix is made on the main thread, once a
// frame, for the time that frame covers, and queued: the audio thread never touches the world.
#include <string>
#include <vector>

namespace wc {

class AudioSystem;

class AudioOutput {
public:
    AudioOutput() = default;
    ~AudioOutput();
    AudioOutput(const AudioOutput&) = delete;
    AudioOutput& operator=(const AudioOutput&) = delete;

    // False when there is no sound device; the game then runs silent.
    bool open(std::string& error);
    // Queues `seconds` of what the sources play now.
    void feed(const AudioSystem& audio, double seconds);

private:
    unsigned device_ = 0;
    int rate_ = 0;
    double owed_frames_ = 0;  // fractions of a sample frame carried to the next frame
    std::vector<float> buffer_;
};

}  // namespace wc
