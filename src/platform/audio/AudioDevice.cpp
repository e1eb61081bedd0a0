/*
 * Mixes a changing set of voices through OpenAL. Both ways of opening close what was open before,
 * then end in start(), which makes the context and a fixed pool of sources. play() compares the
 * voices it is given with those of the call before and moves sources between the free list and the
 * playing map to match. Samples are uploaded once and kept until close(). A set context_ means the
 * device is open; the calls that place, play or render check it first.
 */
#include "platform/audio/AudioDevice.h"

#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace wc {

namespace {

// OpenAL's frame is right-handed (-Z ahead); ours has +Z ahead.
void to_al(Vec3 v, ALfloat out[3]) {
    out[0] = v.x;
    out[1] = v.y;
    out[2] = -v.z;
}

std::string al_error_text(ALCdevice* device) {
    ALCenum e = alcGetError(device);
    return e == ALC_NO_ERROR ? "no further reason given" : "OpenAL error " + std::to_string(e);
}

// A context's attributes: `wanted`, then the output limiter (which keeps a loud mix from clipping)
// where the device has it. An OpenAL without it (the browser's) refuses a context that asks for it,
// so there the mix goes unlimited rather than silent.
std::vector<ALCint> context_attributes(ALCdevice* device, std::vector<ALCint> wanted) {
    if (alcIsExtensionPresent(device, "ALC_SOFT_output_limiter"))
        wanted.insert(wanted.end(), {ALC_OUTPUT_LIMITER_SOFT, ALC_TRUE});
    // OpenAL reads the attributes as pairs up to a zero, so the zero goes in after the limiter's
    // pair.
    wanted.push_back(0);
    return wanted;
}

}  // namespace

AudioDevice::~AudioDevice() { close(); }

// The order matters: sources are stopped and deleted before the buffers, since OpenAL refuses to
// delete a buffer a source still holds, and both need the context current. The null checks make a
// second call do nothing.
void AudioDevice::close() {
    if (context_) {
        for (auto& [id, source] : playing_) free_.push_back(source);
        playing_.clear();
        for (unsigned s : free_) {
            ALuint source = s;
            alSourceStop(source);
            alDeleteSources(1, &source);
        }
        free_.clear();
        for (auto& [key, buffer] : buffers_) {
            ALuint id = buffer.id;
            alDeleteBuffers(1, &id);
        }
        buffers_.clear();
        alcMakeContextCurrent(nullptr);
        alcDestroyContext(static_cast<ALCcontext*>(context_));
        context_ = nullptr;
    }
    // Outside the context's block, because start() can fail with a device open and no context yet.
    if (device_) alcCloseDevice(static_cast<ALCdevice*>(device_));
    device_ = nullptr;
}

bool AudioDevice::start(void* handle, const int* attributes, int voices, std::string& error) {
    auto* device = static_cast<ALCdevice*>(handle);
    // Stored before anything can fail, so that close() also closes the device on the error paths
    // below.
    device_ = device;
    ALCcontext* context = alcCreateContext(device, attributes);
    if (!context || !alcMakeContextCurrent(context)) {
        error = "no sound context (" + al_error_text(device) + ")";
        // context_ is not set yet, so close() would not destroy this one.
        if (context) alcDestroyContext(context);
        close();
        return false;
    }
    context_ = context;
    ALCint rate = 0;
    alcGetIntegerv(device, ALC_FREQUENCY, 1, &rate);
    rate_ = rate;
    // Within its limits a voice's gain is its reference distance over its distance: with 1 and 4
    // metres, a quarter. AudioSystem ranks voices by the same fade.
    alDistanceModel(AL_INVERSE_DISTANCE_CLAMPED);
    for (int i = 0; i < voices; ++i) {
        ALuint source = 0;
        alGenSources(1, &source);
        // A device may give fewer sources than asked for; those it gave are enough to go on, and
        // only none at all is a failure.
        if (alGetError() != AL_NO_ERROR) break;
        free_.push_back(source);
    }
    if (free_.empty()) {
        error = "the sound device gives no voices";
        close();
        return false;
    }
    return true;
}

bool AudioDevice::open(int voices, std::string& error) {
    close();
    ALCdevice* device = alcOpenDevice(nullptr);
    if (!device) {
        error = "no sound device";
        return false;
    }
    // The temporary attribute list lives until start() returns, so the pointer into it stays good
    // for the call.
    return start(device, context_attributes(device, {}).data(), voices, error);
}

bool AudioDevice::open_loopback(int voices, int rate, std::string& error) {
    close();
    if (!alcIsExtensionPresent(nullptr, "ALC_SOFT_loopback")) {
        error = "this OpenAL cannot mix offline (no ALC_SOFT_loopback)";
        return false;
    }
    auto open_loop = reinterpret_cast<LPALCLOOPBACKOPENDEVICESOFT>(alcGetProcAddress(nullptr, "alcLoopbackOpenDeviceSOFT"));
    auto render = reinterpret_cast<LPALCRENDERSAMPLESSOFT>(alcGetProcAddress(nullptr, "alcRenderSamplesSOFT"));
    ALCdevice* device = open_loop ? open_loop(nullptr) : nullptr;
    if (!device || !render) {
        error = "no offline mixer";
        return false;
    }
    // Kept under a plain function type, so the header needs no OpenAL; render() casts it back
    // before the call.
    render_samples_ = reinterpret_cast<void (*)(void*, void*, int)>(render);
    std::vector<ALCint> attributes = context_attributes(
        device, {ALC_FORMAT_CHANNELS_SOFT, ALC_STEREO_SOFT, ALC_FORMAT_TYPE_SOFT, ALC_FLOAT_SOFT, ALC_FREQUENCY, rate});
    return start(device, attributes.data(), voices, error);
}

void AudioDevice::render(float* out, int frames) {
    // `out` must hold 2 * frames floats, left and right for each frame: 512 frames fill 1024. With
    // no offline mixer they are zeroed, so the caller gets silence and not stale memory.
    if (!context_ || !render_samples_) {
        std::fill(out, out + 2 * frames, 0.0f);
        return;
    }
    reinterpret_cast<LPALCRENDERSAMPLESSOFT>(render_samples_)(static_cast<ALCdevice*>(device_), out, frames);
}

void AudioDevice::set_listener(Vec3 position, Vec3 forward, Vec3 up) {
    if (!context_) return;
    ALfloat p[3], orientation[6];
    to_al(position, p);
    to_al(forward, orientation);
    to_al(up, orientation + 3);
    alListenerfv(AL_POSITION, p);
    alListenerfv(AL_ORIENTATION, orientation);
}

void AudioDevice::set_master_gain(float gain) {
    if (context_) alListenerf(AL_GAIN, std::clamp(gain, 0.0f, 1.0f));
}

unsigned AudioDevice::buffer_for(const AudioClip::Samples& samples) {
    // The key is the address of the samples. The entry holds on to them, so the address cannot
    // come to mean another sound while it is in the map.
    auto it = buffers_.find(samples.get());
    if (it != buffers_.end()) return it->second.id;
    // 16-bit samples: every OpenAL takes them (the browser's too).
    std::vector<int16_t> pcm(samples->size());
    // Clamped before scaling, as a sample past full scale would not fit 16 bits: 1 becomes 32767,
    // -1 becomes -32767, and 1.5 also 32767.
    for (size_t i = 0; i < pcm.size(); ++i) pcm[i] = int16_t(std::lround(std::clamp((*samples)[i], -1.0f, 1.0f) * 32767.0f));
    ALuint id = 0;
    alGenBuffers(1, &id);
    alBufferData(id, AL_FORMAT_MONO16, pcm.data(), ALsizei(pcm.size() * sizeof(int16_t)), AudioClip::kSampleRate);
    buffers_.emplace(samples.get(), Buffer{samples, id});
    return id;
}

void AudioDevice::play(const std::vector<Voice>& voices) {
    if (!context_) return;
    std::set<uint64_t> wanted;
    for (const Voice& v : voices) wanted.insert(v.id);
    // A source stays only while its id is wanted and it has not stopped; otherwise it gives up its
    // buffer and goes back to the free list, ready for the new voices below.
    for (auto it = playing_.begin(); it != playing_.end();) {
        ALint state = AL_STOPPED;
        alGetSourcei(it->second, AL_SOURCE_STATE, &state);
        if (wanted.count(it->first) && state != AL_STOPPED) {
            ++it;
            continue;
        }
        // Still wanted but stopped means it reached its end before the caller's own clock did.
        // Without this note the loop below would take it for a new voice and start it again.
        if (wanted.count(it->first)) finished_.insert(it->first);
        alSourceStop(it->second);
        alSourcei(it->second, AL_BUFFER, 0);
        free_.push_back(it->second);
        it = playing_.erase(it);
    }
    // An id is forgotten once the caller no longer lists it, which keeps the set small.
    for (auto it = finished_.begin(); it != finished_.end();) it = wanted.count(*it) ? std::next(it) : finished_.erase(it);
    for (const Voice& v : voices) {
        auto known = playing_.find(v.id);
        bool fresh = known == playing_.end();
        // These tests hold back new voices only. An offset at the last sample or past it has
        // nothing left to play: of 1000 samples, 999 and up is skipped.
        if (fresh && (free_.empty() || finished_.count(v.id) || !v.samples || v.samples->empty() ||
                      v.offset * AudioClip::kSampleRate >= float(v.samples->size()) - 1))
            continue;
        ALuint source = fresh ? free_.back() : known->second;
        ALfloat p[3];
        // An unplaced voice sits at the origin, and below it is made relative to the listener with
        // no rolloff, so it is heard the same wherever the listener goes.
        to_al(v.spatial ? v.position : Vec3(0), p);
        alSourcef(source, AL_GAIN, std::clamp(v.gain, 0.0f, 1.0f));
        alSourcef(source, AL_PITCH, std::clamp(v.pitch, 0.25f, 4.0f));
        alSourcefv(source, AL_POSITION, p);
        if (fresh) {
            free_.pop_back();
            playing_[v.id] = source;
            alSourcei(source, AL_BUFFER, ALint(buffer_for(v.samples)));
            alSourcei(source, AL_LOOPING, v.loop ? AL_TRUE : AL_FALSE);
            alSourcei(source, AL_SOURCE_RELATIVE, v.spatial ? AL_FALSE : AL_TRUE);
            alSourcef(source, AL_ROLLOFF_FACTOR, v.spatial ? 1.0f : 0.0f);
            alSourcef(source, AL_REFERENCE_DISTANCE, std::max(0.01f, v.min_distance));
            alSourcef(source, AL_MAX_DISTANCE, std::max(v.min_distance, v.max_distance));
            // Set after the buffer, which the offset refers to, and before playing, so the voice
            // starts there.
            alSourcef(source, AL_SEC_OFFSET, std::max(0.0f, v.offset));
            alSourcePlay(source);
        }
    }
}

}  // namespace wc
