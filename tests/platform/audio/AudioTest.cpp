/*
 * Checks sound playback at three levels. The AudioTest cases advance the engine frame by frame and
 * read only the state of sources, buses and loose sounds. The SoundDesc cases need no engine: they
 * parse JSON, render samples and inspect those or the error text. The AudioDeviceTest cases open
 * an offline capture, alternate engine frames with mixing, and measure the resulting stereo
 * buffer. Test clips are pure tones of known pitch, so rms can compare loudness per channel and
 * energy_at can pick one sound out of a mix.
 */
#include <cmath>

#include "fixtures/EngineFixture.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/SoundLibrary.h"

namespace wc::test {

using AudioTest = EngineOnDataTest;

AudioClip tone(float length, float hz = 440) {
    SoundDesc d;
    d.layers.resize(1);
    d.layers[0].tone = hz;
    d.layers[0].length = length;
    d.layers[0].release = 0.02f;
    d.spread = 0;
    return AudioClip("tone", d);
}

// Energy of `samples` (every `stride`th from `first`) at `hz`: the Goertzel filter.
double energy_at(const std::vector<float>& samples, int rate, float hz, int first = 0, int stride = 1) {
    // Each step feeds a two-value resonator tuned to hz, and the last two values give the power
    // without a full transform. The rate is that of the samples actually visited: for interleaved
    // stereo, a stride of 2 reads one channel, so the rate stays the per-channel one.
    double k = 2 * std::cos(6.283185307179586 * hz / rate), a = 0, b = 0;
    size_t n = 0;
    for (size_t i = size_t(first); i < samples.size(); i += size_t(stride), ++n) {
        double c = samples[i] + k * a - b;
        b = a;
        a = c;
    }
    // Dividing by n squared makes the result independent of length, so buffers of different sizes
    // compare: a steady sine of amplitude 0.5 at hz gives about 0.5 * 0.5 / 4 = 0.0625. An empty
    // buffer gives 0 rather than a division by zero.
    return n ? (a * a + b * b - k * a * b) / double(n * n) : 0;
}

// Expects interleaved stereo, with channel 0 the left and 1 the right, and at least one frame,
// since an empty buffer would divide zero by zero.
double rms(const std::vector<float>& stereo, int channel) {
    double sum = 0;
    for (size_t i = size_t(channel); i < stereo.size(); i += 2) sum += double(stereo[i]) * stereo[i];
    return std::sqrt(sum / double(stereo.size() / 2));
}

TEST_F(AudioTest, AClipPlaysForItsLengthUnlessItLoops) {
    auto* once = make<AudioSource>("once");
    auto* looped = make<AudioSource>("looped");
    once->clip = looped->clip = tone(0.5f);
    looped->loop = true;
    once->play();
    looped->play();
    // At 60 frames a second the half-second clip lasts 30 frames. Checking at 29 and again at 31
    // leaves a frame of slack on either side, so rounding in the summed frame times cannot flip
    // the result.
    frames(29);
    EXPECT_TRUE(once->is_playing());
    frames(2);
    EXPECT_FALSE(once->is_playing());
    EXPECT_TRUE(looped->is_playing());
    // After 31 frames the loop has passed its end once, so its time must have wrapped to near zero
    // instead of growing past the clip's length.
    EXPECT_LT(looped->time(), 0.5f);
}

TEST_F(AudioTest, SoundsPlayOnInRealTimeWhileTheGameIsFrozen) {
    auto* s = make<AudioSource>("s");
    s->clip = tone(0.5f);
    s->play();
    // The scale is zeroed after play(), so the clip can reach its end within 31 frames only if its
    // clock ignores the time scale.
    e().time.set_time_scale(0);
    frames(31);
    EXPECT_FALSE(s->is_playing());
}

TEST_F(AudioTest, AOneShotPlaysBesideTheClipAndIsNotThePlayingClip) {
    auto* s = make<AudioSource>("s");
    s->play_one_shot(tone(0.2f), 2);
    EXPECT_FALSE(s->is_playing());
    EXPECT_EQ(s->one_shots_playing(), 1);
    // 13 frames are about 0.217 s, just past the one-shot's 0.2 s.
    frames(13);
    EXPECT_EQ(s->one_shots_playing(), 0);
}

TEST_F(AudioTest, SwitchingASourceOffSilencesItButALooseSoundPlaysToItsEnd) {
    auto* s = make<AudioSource>("s");
    s->clip = tone(5);
    s->play();
    s->play_one_shot(tone(5));
    // The loose sound belongs to no source, so deactivating the object leaves it alone. Its 0.3 s
    // take 18 frames, and the 20 run below outlast it.
    e().system<AudioSystem>()->play_loose(tone(0.3f), AudioBus::Ui);
    s->game_object().set_active(false);
    EXPECT_FALSE(s->is_playing());
    EXPECT_EQ(s->one_shots_playing(), 0);
    EXPECT_EQ(e().system<AudioSystem>()->loose_playing(), 1);
    frames(20);
    EXPECT_EQ(e().system<AudioSystem>()->loose_playing(), 0);
}

TEST_F(AudioTest, TheHeardVolumeIsTheSourcesTimesItsBusLevelTimesThePlayersVolume) {
    auto* audio = e().system<AudioSystem>();
    // Each bus pairs its own level with the name of the preference that holds the player's volume.
    // Wind is heard at 1 * 0.5 * 0.6 = 0.3 and the theme at 0.5 * 0.8 * 0.25 = 0.1.
    audio->buses[int(AudioBus::Ambience)] = {0.5f, "sound"};
    audio->buses[int(AudioBus::Music)] = {0.8f, "music"};
    auto* wind = make<AudioSource>("wind");
    auto* theme = make<AudioSource>("theme");
    wind->bus = AudioBus::Ambience;
    theme->bus = AudioBus::Music;
    wind->volume = 1.7f;  // kept as written; the mixer caps it
    theme->volume = 0.5f;
    e().prefs.set_float("sound", 0.6f);
    e().prefs.set_float("music", 0.25f);
    EXPECT_FLOAT_EQ(wind->heard_volume(), 1.0f * 0.5f * 0.6f);
    EXPECT_FLOAT_EQ(theme->heard_volume(), 0.5f * 0.8f * 0.25f);
    theme->mute = true;
    EXPECT_EQ(theme->heard_volume(), 0.0f);
}

TEST_F(AudioTest, ABusIsReadFromContentAsItsName) {
    ObjectSet out;
    std::string error;
    EXPECT_FALSE(build_objects(nlohmann::json::parse(R"j({"objects": [{"name": "s", "components": [
        {"type": "AudioSource", "fields": {"bus": "voices"}}]}]})j"),
                               "s.json", e().content, out, error));
    EXPECT_NE(error.find("expected a bus: effects, ambience, music or ui"), std::string::npos) << error;
    ASSERT_TRUE(build_objects(nlohmann::json::parse(R"j({"objects": [{"name": "s", "components": [
        {"type": "AudioSource", "fields": {"bus": "music"}}]}]})j"),
                              "s.json", e().content, out, error))
        << error;
    e().world.adopt(std::move(out));
    EXPECT_EQ(e().world.find("/s")->get_component<AudioSource>()->bus, AudioBus::Music);
}

TEST(SoundDesc, TakesAreTheSameEveryRunStayInRangeAndDifferFromEachOther) {
    AudioClip a, b;
    std::string error;
    const char* json = R"j({"name": "r", "tone": 120, "noise": 0.5, "length": 0.3, "variants": 3, "spread": 0.1})j";
    ASSERT_TRUE(AudioClip::from_json(nlohmann::json::parse(json), a, error)) << error;
    ASSERT_TRUE(AudioClip::from_json(nlohmann::json::parse(json), b, error)) << error;
    EXPECT_EQ(*a.samples(0), *b.samples(0));
    EXPECT_EQ(*a.samples(2), *b.samples(2));
    EXPECT_NE(*a.samples(0), *a.samples(1));
    // Takes 0 and 2 of b were rendered by the comparisons above, but take 1 was not, so that pass
    // checks a length given ahead of rendering.
    for (int take = 0; take < 3; ++take) {
        // known before it is rendered, so playing a sound headless renders nothing
        EXPECT_FLOAT_EQ(b.length(take), float(a.samples(take)->size()) / AudioClip::kSampleRate);
        float peak = 0;
        for (float v : *a.samples(take)) peak = std::max(peak, std::abs(v));
        EXPECT_GT(peak, 0.2f);
        EXPECT_LE(peak, 1.0f);
    }
}

TEST(SoundDesc, AMusicLoopPlaysItsNotesAndJoinsItsEndToItsStartWithoutASeam) {
    std::map<std::string, SoundLayer> instruments;
    std::string error;
    ASSERT_TRUE(SoundDesc::parse_layer(
        nlohmann::json::parse(R"j({"wave": "triangle", "attack": 0.01, "decay": 0.4, "length": 0.6, "release": 0.3})j"),
        instruments["pluck"], error))
        << error;
    SoundDesc loop;
    // The last note rings past the loop's end: its ring must come back at the start.
    ASSERT_TRUE(SoundDesc::parse_music(nlohmann::json::parse(R"j({"tempo": 120, "beats": 4,
        "parts": [{"instrument": "pluck", "notes": "A4/1 | -/2 | E5/1"}]})j"),
                                       instruments, loop, error))
        << error;
    std::vector<float> s = loop.render(0);
    // Four beats at 120 a minute last 2 s, and the render has one sample per tick, not a stereo
    // pair. A beat is rate / 2 samples: A4 fills beat one, beats two and three rest, and E5 starts
    // at 1.5 s. Its 0.6 s length runs beyond the 2 s end.
    ASSERT_EQ(s.size(), size_t(2.0f * SoundDesc::kSampleRate));
    const int rate = SoundDesc::kSampleRate;
    std::vector<float> first_beat(s.begin(), s.begin() + rate / 2), third_beat(s.begin() + rate, s.begin() + rate * 3 / 2);
    EXPECT_GT(energy_at(first_beat, rate, 440), 50 * energy_at(first_beat, rate, 300));
    EXPECT_LT(energy_at(third_beat, rate, 440), energy_at(first_beat, rate, 440) / 20);
    float biggest_step = 0;
    for (size_t i = 1; i < s.size(); ++i) biggest_step = std::max(biggest_step, std::abs(s[i] - s[i - 1]));
    // The jump from the last sample back to the first may be no larger than the steepest step
    // inside the loop, otherwise a click would be heard on each repeat.
    EXPECT_LE(std::abs(s.front() - s.back()), biggest_step);
    EXPECT_GT(energy_at(first_beat, rate, 659.3f), 0.0);  // E5's ring folded onto the start
}

TEST(SoundDesc, ABadDescriptionSaysWhatIsWrong) {
    const struct {
        const char* json;
        const char* message;
    } sounds[] = {
        {R"j("kazoo")j", "no sound called \"kazoo\""},
        {R"j({"name": "x", "length": 0})j", "\"length\": expected a number from"},
        {R"j({"name": "x", "noise": 2})j", "\"noise\": expected a number from 0 to 1"},
        {R"j({"name": "x", "tone": "high"})j", "\"tone\": expected a number"},
        {R"j({"name": "x", "wave": "kazoo"})j", "\"wave\": expected sine, triangle"},
        {R"j({"name": "x", "layers": [{"tone": 100}, {"decay": -1}]})j", "layers/1: \"decay\""},
        {R"j({"name": "x", "repeat": [0, 1]})j", "\"repeat\": expected [count"},
        {R"j(5)j", "expected a sound's name"},
    };
    // The expected texts are fragments found anywhere in the error. In the layers case the index
    // counts from 0, so layers/1 names the second layer.
    for (auto c : sounds) {
        AudioClip clip;
        std::string error;
        EXPECT_FALSE(AudioClip::from_json(nlohmann::json::parse(c.json), clip, error)) << c.json;
        EXPECT_NE(error.find(c.message), std::string::npos) << error;
    }
    // Only "pad" exists, so "harp" fails on lookup while the other cases get past it to their own
    // fault. In the too-long case the notes add up to 3 + 2 = 5 beats against a loop of 4.
    std::map<std::string, SoundLayer> instruments{{"pad", SoundLayer()}};
    const struct {
        const char* json;
        const char* message;
    } music[] = {
        {R"j({"tempo": 90, "beats": 4, "parts": [{"instrument": "harp", "notes": "C4/4"}]})j", "no instrument \"harp\""},
        {R"j({"tempo": 90, "beats": 4, "parts": [{"instrument": "pad", "notes": "C4"}]})j", "\"C4\": expected NOTE/BEATS"},
        {R"j({"tempo": 90, "beats": 4, "parts": [{"instrument": "pad", "notes": "H4/1"}]})j", "\"H4\": not a note"},
        {R"j({"tempo": 90, "beats": 4, "parts": [{"instrument": "pad", "notes": "C4/3 D4/2"}]})j", "longer than the loop"},
        {R"j({"tempo": 0, "beats": 4, "parts": []})j", "\"tempo\": expected a number from 20"},
    };
    for (auto c : music) {
        SoundDesc d;
        std::string error;
        EXPECT_FALSE(SoundDesc::parse_music(nlohmann::json::parse(c.json), instruments, d, error)) << c.json;
        EXPECT_NE(error.find(c.message), std::string::npos) << error;
    }
}

// The real mixer, offline: what the player would hear from the speakers.
class AudioDeviceTest : public AudioTest {
protected:
    // The base set-up has to run first because it provides the engine used here. The tagged object
    // serves as the ear, so tests move or turn it to change what is heard.
    void SetUp() override {
        AudioTest::SetUp();
        audio = e().system<AudioSystem>();
        std::string error;
        ASSERT_TRUE(audio->open_capture(kRate, error)) << error;
        listener = e().world.create("ear");
        listener->set_tag("MainCamera");
    }
    // Returns interleaved stereo. Each step runs one engine frame before mixing its 48000 / 60 =
    // 800 sample frames, so moves and volume changes reach the mixer first. For 0.3 s that is 18
    // steps; a remainder shorter than a whole step would stay zero.
    std::vector<float> listen(float seconds) {
        std::vector<float> out(size_t(seconds * kRate) * 2);
        int per_frame = kRate / 60;
        for (size_t at = 0; at + size_t(per_frame) * 2 <= out.size(); at += size_t(per_frame) * 2) {
            frames(1);
            audio->render(out.data() + at, per_frame);
        }
        return out;
    }
    static constexpr int kRate = 48000;
    AudioSystem* audio = nullptr;
    GameObject* listener = nullptr;
};

TEST_F(AudioDeviceTest, ASoundIsHeardFromWhereItIsAroundTheListener) {
    auto* s = make<AudioSource>("s");
    s->clip = tone(2);
    s->loop = true;
    s->min_distance = 2;
    s->play();
    const struct {
        Vec3 at;
        float listener_yaw;
        bool louder_right;
    } cases[] = {
        {{5, 0, 0}, 0, true},     // on the right
        {{-5, 0, 0}, 0, false},   // on the left
        {{5, 0, 0}, 180, false},  // the listener turned round: now on its left
    };
    for (auto c : cases) {
        s->transform().set_position(c.at);
        listener->transform().set_rotation(euler_degrees(Vec3(0, c.listener_yaw, 0)));
        std::vector<float> heard = listen(0.3f);
        double left = rms(heard, 0), right = rms(heard, 1);
        EXPECT_GT(c.louder_right ? right : left, 1.5 * (c.louder_right ? left : right)) << c.at.x << " " << c.listener_yaw;
    }
    // The last case leaves the listener turned by 180 degrees, so both places lie straight behind
    // it and differ only in distance. Going from 2 to 16, eight times as far, must cut the level
    // to below a quarter.
    s->transform().set_position(Vec3(0, 0, 2));
    double near = rms(listen(0.3f), 0);
    s->transform().set_position(Vec3(0, 0, 16));
    double far = rms(listen(0.3f), 0);
    EXPECT_LT(far, near / 4);
}

TEST_F(AudioDeviceTest, WhenVoicesRunShortTheHigherPriorityIsHeard) {
    // With 21 sources and 6 voices most must go unheard. The wolves hum at 220 Hz and the call at
    // 3000 Hz, so the energy at 3000 Hz tells whether the call got a voice.
    audio->max_voices = 6;
    for (int i = 0; i < 20; ++i) {
        auto* crowd = make<AudioSource>("wolf" + std::to_string(i));
        crowd->clip = tone(3, 220);
        crowd->loop = true;
        crowd->transform().set_position(Vec3(0, 0, 1));
        crowd->play();
    }
    auto* call = make<AudioSource>("call");
    call->clip = tone(3, 3000);
    call->loop = true;
    call->priority = 5;
    call->transform().set_position(Vec3(0, 0, 30));  // far, so the quietest of all
    call->play();
    std::vector<float> heard = listen(0.3f);
    EXPECT_EQ(audio->voices_heard(), 6);
    double with_priority = energy_at(heard, kRate, 3000, 0, 2);
    // Without its priority the distant call competes on loudness with twenty near sources and must
    // lose its voice, not merely fade.
    call->priority = 0;
    double without = energy_at(listen(0.3f), kRate, 3000, 0, 2);
    EXPECT_GT(with_priority, 100 * without);
    // twenty voices in step, and still no sample at full scale
    float peak = 0;
    for (float v : heard) peak = std::max(peak, std::abs(v));
    EXPECT_LT(peak, 1.0f);
}

TEST_F(AudioDeviceTest, BothVolumesAtNothingIsSilence) {
    for (int b = 0; b < kAudioBusCount; ++b) audio->buses[b] = {1, b == int(AudioBus::Music) ? "music" : "sound"};
    e().prefs.set_float("sound", 0);
    e().prefs.set_float("music", 0);
    for (AudioBus bus : {AudioBus::Effects, AudioBus::Ambience, AudioBus::Music, AudioBus::Ui}) {
        auto* s = make<AudioSource>(kAudioBusNames[int(bus)]);
        s->clip = tone(1);
        s->bus = bus;
        s->spatial = false;
        s->play();
    }
    audio->play_loose(tone(1), AudioBus::Ui);
    // Silence means exact zeros, and the assertion stops at the first sample that is not, instead
    // of reporting thousands.
    for (float v : listen(0.3f)) ASSERT_EQ(v, 0.0f);
    // The clips last 1 s and do not loop. Only 0.3 s have passed, so the music heard now also
    // shows that a source at zero volume keeps playing instead of being stopped.
    e().prefs.set_float("music", 0.5f);
    double music_only = rms(listen(0.3f), 0);
    EXPECT_GT(music_only, 0.01);
}

}  // namespace wc::test
