/*
 * Checks how sound sources play, stop and mix, and how clips are made from JSON descriptions. The
 * playback tests put a source on an engine, start it and then advance a counted number of frames
 * of 1/60 s, so a clip's length turns into a frame count that can be checked on either side of its
 * end. The last two tests need no source and call AudioClip::from_json directly.
 */
#include "fixtures/EngineFixture.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"

namespace wc::test {

using AudioTest = EngineOnDataTest;

// Only the length is set, so the other voice settings keep their defaults and tests differ by
// duration alone.
AudioClip beep(float length) {
    AudioClip::Voice v;
    v.length = length;
    return AudioClip("beep", v);
}

TEST_F(AudioTest, AClipPlaysForItsLengthUnlessItLoops) {
    auto* once = make<AudioSource>("once");
    auto* looped = make<AudioSource>("looped");
    once->clip = looped->clip = beep(0.5f);
    looped->loop = true;
    once->play();
    looped->play();
    // Half a second is 30 frames of 1/60 s: 29 frames stop just short of the end and two more pass
    // it, which leaves out the exact boundary frame, where rounding could decide.
    frames(29);
    EXPECT_TRUE(once->is_playing());
    frames(2);
    EXPECT_FALSE(once->is_playing());
    EXPECT_TRUE(looped->is_playing());
    EXPECT_LT(looped->time(), 0.5f);
}

TEST_F(AudioTest, SoundsPlayOnInRealTimeWhileTheGameIsFrozen) {
    auto* s = make<AudioSource>("s");
    s->clip = beep(0.5f);
    s->play();
    // With the time scale at zero game time stands still, so only a source that counts real time
    // can finish its 30 frames here.
    e().time.set_time_scale(0);
    frames(31);
    EXPECT_FALSE(s->is_playing());
}

TEST_F(AudioTest, AOneShotPlaysBesideTheClipAndIsNotThePlayingClip) {
    auto* s = make<AudioSource>("s");
    s->play_one_shot(beep(0.2f), 2);
    EXPECT_FALSE(s->is_playing());
    EXPECT_EQ(s->one_shots_playing(), 1);
    // 0.2 s is 12 frames, so the thirteenth is past the end.
    frames(13);
    EXPECT_EQ(s->one_shots_playing(), 0);
}

TEST_F(AudioTest, SwitchingASourceOffSilencesIt) {
    auto* s = make<AudioSource>("s");
    s->clip = beep(5);
    s->play();
    s->play_one_shot(beep(5));
    s->game_object().set_active(false);
    EXPECT_FALSE(s->is_playing());
    EXPECT_EQ(s->one_shots_playing(), 0);
}

TEST_F(AudioTest, PlayOnStartAndMuteAndVolume) {
    ObjectSet out;
    std::string error;
    ASSERT_TRUE(build_objects(nlohmann::json::parse(R"j({"objects": [{"name": "music", "components": [
        {"type": "AudioSource", "fields": {"clip": "music", "play_on_start": true, "loop": true, "volume": 1.7}}]}]})j"),
        "menu.json", e().content, out, error)) << error;
    // Adopting the objects does not start the clip; play_on_start takes effect in the first frame
    // after it.
    e().world.adopt(std::move(out));
    auto* s = e().world.find("/music")->get_component<AudioSource>();
    EXPECT_FALSE(s->is_playing());
    frames(1);
    EXPECT_TRUE(s->is_playing());
    EXPECT_EQ(s->volume, 1.7f);  // kept as written; the mixer caps it
    EXPECT_EQ(s->effective_volume(), 1.0f);
    s->mute = true;
    EXPECT_EQ(s->effective_volume(), 0.0f);
    std::vector<float> mix(256);
    e().system<AudioSystem>()->mix(mix.data(), 256, 22050);
    for (float v : mix) EXPECT_EQ(v, 0.0f);
}

TEST_F(AudioTest, SynthesisedSoundsAreTheSameEveryRunAndStayInRange) {
    AudioClip a, b;
    std::string error;
    ASSERT_TRUE(AudioClip::from_json(nlohmann::json::parse(R"j({"name": "r", "tone": 120, "noise": 0.5, "length": 0.3})j"), a, error));
    ASSERT_TRUE(AudioClip::from_json(nlohmann::json::parse(R"j({"name": "r", "tone": 120, "noise": 0.5, "length": 0.3})j"), b, error));
    ASSERT_EQ(a.samples().size(), size_t(0.3f * AudioClip::kSampleRate));
    // The description includes noise, so equal samples mean that the noise repeats too.
    EXPECT_EQ(a.samples(), b.samples());
    float peak = 0;
    for (float v : a.samples()) peak = std::max(peak, std::abs(v));
    EXPECT_GT(peak, 0.2f);
    EXPECT_LE(peak, 1.0f);
}

TEST_F(AudioTest, ABadSoundDescriptionSaysWhatIsWrong) {
    const struct { const char* json; const char* message; } cases[] = {
        {R"j("kazoo")j", "no sound preset called \"kazoo\""},
        {R"j({"name": "x", "length": 0})j", "\"length\": expected a number of seconds above 0"},
        {R"j({"name": "x", "noise": 2})j", "\"noise\": expected a share between 0 and 1"},
        {R"j({"name": "x", "tone": "high"})j", "\"tone\": expected a number"},
        {R"j(5)j", "expected a sound preset name"},
    };
    for (auto c : cases) {
        AudioClip clip;
        std::string error;
        EXPECT_FALSE(AudioClip::from_json(nlohmann::json::parse(c.json), clip, error)) << c.json;
        EXPECT_NE(error.find(c.message), std::string::npos) << error;
    }
}

}  // namespace wc::test
