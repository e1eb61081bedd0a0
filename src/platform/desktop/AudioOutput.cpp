#include "platform/desktop/AudioOutput.h"

#include <SDL.h>

#include "platform/audio/AudioSystem.h"

namespace wc {

namespace {

// What is queued ahead of the speaker: enough to ride out a slow frame, little enough to feel instant.
constexpr double kCushionSeconds = 0.06;
constexpr double kMaxQueuedSeconds = 0.25;

}  // namespace

AudioOutput::~AudioOutput() {
    if (device_) SDL_CloseAudioDevice(device_);
    if (SDL_WasInit(SDL_INIT_AUDIO)) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool AudioOutput::open(std::string& error) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        error = std::string("no audio (") + SDL_GetError() + ")";
        return false;
    }
    SDL_AudioSpec want{}, got{};
    want.freq = 44100;
    want.format = AUDIO_F32SYS;
    want.channels = 1;
    want.samples = 1024;
    device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &got, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
    if (!device_) {
        error = std::string("no audio device (") + SDL_GetError() + ")";
        return false;
    }
    rate_ = got.freq;
    SDL_PauseAudioDevice(device_, 0);
    return true;
}

void AudioOutput::feed(const AudioSystem& audio, double seconds) {
    if (!device_) return;
    double queued = double(SDL_GetQueuedAudioSize(device_)) / (sizeof(float) * double(rate_));
    if (queued > kMaxQueuedSeconds) return;  // running ahead of the speaker
    if (queued <= 0) {
        // Ran dry (the start, or a stall): a little silence first, so the sound that follows is not cut.
        std::vector<float> silence(size_t(kCushionSeconds * double(rate_)), 0.0f);
        SDL_QueueAudio(device_, silence.data(), Uint32(silence.size() * sizeof(float)));
    }
    owed_frames_ += seconds * double(rate_);
    int frames = int(owed_frames_);
    owed_frames_ -= frames;
    if (frames <= 0) return;
    buffer_.resize(size_t(frames));
    audio.mix(buffer_.data(), frames, rate_);
    SDL_QueueAudio(device_, buffer_.data(), Uint32(frames * sizeof(float)));
}

}  // namespace wc
