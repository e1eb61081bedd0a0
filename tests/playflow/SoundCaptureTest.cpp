// A scripted minute of play heard through the real mixer, rendered offline: every action a player
// takes or meets makes a sound at its moment that differs from the ones beside it, a fight of ten
// wolves at full volume does not clip, both volumes at nothing are silence, and the world sounds
// different by night. The capture is left as sound_capture.wav beside the test.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "creatures/CreatureSounds.h"
#include "creatures/floatinghealth.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/Engine.h"
#include "platform/input/Input.h"
#include "platform/modules/EngineModules.h"
#include "platform/ui/Button.h"
#include "player/PlayerScript.h"
#include "player/ThirdPersonCharacter.h"
#include "world/Ambience.h"

namespace {

constexpr int kRate = 48000;
constexpr int kPerFrame = kRate / 60;

void write_wav(const std::string& path, const std::vector<float>& stereo) {
    std::ofstream out(path, std::ios::binary);
    auto u32 = [&](uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&](uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
    uint32_t bytes = uint32_t(stereo.size() * 2);
    out << "RIFF";
    u32(36 + bytes);
    out << "WAVEfmt ";
    u32(16), u16(1), u16(2), u32(kRate), u32(kRate * 4), u16(4), u16(16);
    out << "data";
    u32(bytes);
    for (float v : stereo) u16(uint16_t(int16_t(std::lround(std::clamp(v, -1.0f, 1.0f) * 32767))));
}

// The mono mix of [from, to) seconds.
std::vector<float> mono(const std::vector<float>& stereo, double from, double to) {
    std::vector<float> out;
    for (size_t i = size_t(from * kRate); i < size_t(to * kRate) && 2 * i + 1 < stereo.size(); ++i)
        out.push_back(0.5f * (stereo[2 * i] + stereo[2 * i + 1]));
    return out;
}

double rms(const std::vector<float>& s) {
    double sum = 0;
    for (float v : s) sum += double(v) * v;
    return s.empty() ? 0 : std::sqrt(sum / double(s.size()));
}

// The loudest 20 ms within the span.
double loudest(const std::vector<float>& stereo, double from, double to) {
    double best = 0;
    for (double t = from; t + 0.02 <= to; t += 0.01) best = std::max(best, rms(mono(stereo, t, t + 0.02)));
    return best;
}

// Energy in 24 bands from 80 Hz to 9 kHz, as a unit vector: the sound's colour.
std::vector<double> colour(const std::vector<float>& s) {
    std::vector<double> bands;
    double norm = 0;
    for (int b = 0; b < 24; ++b) {
        double hz = 80 * std::pow(9000.0 / 80, b / 23.0);
        double k = 2 * std::cos(6.283185307179586 * hz / kRate), a = 0, c = 0;
        for (float v : s) {
            double n = v + k * a - c;
            c = a;
            a = n;
        }
        double e = std::sqrt(std::max(0.0, a * a + c * c - k * a * c));
        bands.push_back(e);
        norm += e * e;
    }
    for (double& e : bands) e /= std::sqrt(norm) + 1e-12;
    return bands;
}

double likeness(const std::vector<double>& a, const std::vector<double>& b) {
    double d = 0;
    for (size_t i = 0; i < a.size(); ++i) d += a[i] * b[i];
    return d;
}

class SoundCaptureTest : public ::testing::Test {
protected:
    void SetUp() override {
        wc::EngineConfig config;
        config.content_dir = WC_CONTENT_DIR;
        config.systems = wc::engine_systems();
        engine = std::make_unique<wc::Engine>(config);
        ASSERT_TRUE(engine->ok()) << engine->error();
        audio = engine->system<wc::AudioSystem>();
        std::string error;
        ASSERT_TRUE(audio->open_capture(kRate, error)) << error;
        engine->prefs.set_int("lvl_load", 4);
        ASSERT_TRUE(engine->scenes.load_now(engine->scenes.index_of("Play"), error)) << error;
        run(0.1);
        player = engine->world.find_with_tag("Player_coll");
        ASSERT_TRUE(player);
        character = player->get_component<ThirdPersonCharacter>();
        // The world's own creatures call when they like: silenced, so each sound below is the action's.
        for (CreatureSounds* c : engine->world.find_objects_of_type<CreatureSounds>(true)) c->set_enabled(false);
        // and the mission's predators leave, so no bite of theirs falls into the script
        for (const char* tag : {"enemy", "lepord", "enemy2"})
            for (wc::GameObject* p : std::vector<wc::GameObject*>(engine->world.tagged(tag))) engine->world.destroy(p);
        run(0.1);
    }
    // Plays on for `seconds`, keeping what the speakers get.
    void run(double seconds) {
        for (int f = 0; f < int(std::lround(seconds * 60)); ++f) {
            engine->step(1.0 / 60.0);
            size_t at = heard.size();
            heard.resize(at + 2 * kPerFrame);
            audio->render(heard.data() + at, kPerFrame);
        }
    }
    double now() const { return double(heard.size() / 2) / kRate; }
    void teleport(wc::GameObject& object, wc::Vec3 to) {
        object.transform().set_position(to);
        for (auto& s : engine->systems()) s->object_teleported(object);
    }
    // A panel of the play screen, shown or not.
    wc::GameObject* panel(const char* name) {
        wc::GameObject* panels = engine->world.find("/PlayScreen/Panels");
        wc::Transform* found = panels ? panels->transform().find(name) : nullptr;
        EXPECT_TRUE(found) << name;
        return found ? &found->game_object() : nullptr;
    }
    wc::GameObject* spawn_wolf(wc::Vec3 at) {
        std::string error;
        const wc::GameObject* prefab = engine->content.prefab("creature_wolf", error);
        EXPECT_TRUE(prefab) << error;
        return prefab ? engine->world.instantiate(*prefab, at, wc::Quat(1, 0, 0, 0)) : nullptr;
    }

    std::unique_ptr<wc::Engine> engine;
    wc::AudioSystem* audio = nullptr;
    wc::GameObject* player = nullptr;
    ThirdPersonCharacter* character = nullptr;
    std::vector<float> heard;
};

TEST_F(SoundCaptureTest, AMinuteOfPlay) {
    engine->prefs.set_float("sound", 1);
    engine->prefs.set_float("music", 0);
    run(1);
    // The world alone, as the sun goes round: day and night sound different.
    auto* ambience = engine->world.find_object_of_type<Ambience>();
    ASSERT_TRUE(ambience);
    double day_at = -1, night_at = -1;
    for (int i = 0; i < 40 * 4 && (day_at < 0 || night_at < 0); ++i) {
        run(0.25);
        if (ambience->daylight() > 0.99f && day_at < 0) day_at = now();
        if (ambience->daylight() < 0.01f && night_at < 0) night_at = now();
    }
    run(3);
    ASSERT_GE(day_at, 0);
    ASSERT_GE(night_at, 0);
    std::vector<double> day = colour(mono(heard, day_at, day_at + 2)), night = colour(mono(heard, night_at, night_at + 2));
    EXPECT_LT(likeness(day, night), 0.95);


    // Then the actions, each on its own: the world's loops are held back so each onset is the action's.
    ambience->set_enabled(false);
    for (wc::AudioSource* loop : engine->world.find_objects_of_type<wc::AudioSource>())
        if (loop->loop) loop->mute = true;
    run(1);
    wc::Vec3 home = player->transform().position();
    auto* meters = player->get_component<PlayerScript>();

    struct Action {
        const char* what;
        std::function<void()> start, stop;
    };
    wc::GameObject* wolf = nullptr;
    auto hold_axis = [&](float v) { engine->system<wc::Input>()->set_axis("Vertical", v); };
    std::vector<Action> actions = {
        {"steps on grass", [&] { hold_axis(1); }, [&] { hold_axis(0); }},
        {"bite", [&] { character->Attacks(); }, [&] { character->de_Attack(); }},
        {"jump", [&] { engine->system<wc::Input>()->set_button("Jump", true); },
         [&] { engine->system<wc::Input>()->set_button("Jump", false); }},
        {"hit taken", [&] { meters->Health_Damage(10); }, [] {}},
        {"eat", [&] { ThirdPersonCharacter::Eat = true; }, [&] { ThirdPersonCharacter::Eat = false; }},
        {"drink", [&] { meters->water_counter = PlayerScript::Water::Drinking; },
         [&] { meters->water_counter = PlayerScript::Water::Thirsting; }},
        {"fire",
         [&] {
             engine->prefs.set_int("Fire_pow", 1);
             character->OnEffect();
         },
         [] {}},
        {"freeze",
         [&] {
             engine->prefs.set_int("frez_pow", 1);
             character->OnEffect3();
         },
         [] {}},
        {"wolf's growl", [&] { wolf = spawn_wolf(home + wc::Vec3(10, 0, 0)); }, [] {}},
        {"wolf's snarl",
         [&] {
             if (wolf) teleport(*wolf, player->transform().position() + wc::Vec3(2.5f, 0, 0));
         },
         [&] {
             if (wolf) teleport(*wolf, player->transform().position() + wc::Vec3(30, 0, 0));
         }},
        {"hit landed",
         [&] {
             if (wolf) wolf->get_component<floatinghealth>()->Hit(5);
         },
         [&] {
             if (wolf) engine->world.destroy(wolf);
         }},
        {"button tap",
         [&] { engine->world.find("/PlayScreen/Panels/Play/ShopButton")->get_component<wc::Button>()->click(); }, [] {}},
        {"mission cleared", [&] { panel("Cleared")->set_active(true); }, [&] { panel("Cleared")->set_active(false); }},
        {"mission failed", [&] { panel("Failed")->set_active(true); }, [&] { panel("Failed")->set_active(false); }},
    };
    std::vector<double> moments;
    for (Action& a : actions) {
        moments.push_back(now());
        a.start();
        run(0.9);
        a.stop();
        run(1.3);
    }
    std::vector<std::vector<double>> colours;
    for (size_t i = 0; i < actions.size(); ++i) {
        double t = moments[i];
        double before = loudest(heard, t - 0.6, t - 0.02);
        double after = loudest(heard, t, t + 0.7);
        EXPECT_GT(after, 2.5 * before + 1e-4) << actions[i].what << " at " << t << " s";
        colours.push_back(colour(mono(heard, t, t + 0.7)));
    }
    for (size_t i = 1; i < actions.size(); ++i)
        EXPECT_LT(likeness(colours[i], colours[i - 1]), 0.97) << actions[i].what << " sounds like " << actions[i - 1].what;

    // A fight of ten wolves with everything at full volume: nothing clips.
    engine->prefs.set_float("music", 1);
    std::vector<wc::GameObject*> pack;
    for (int i = 0; i < 10; ++i) {
        float angle = 0.628f * float(i);
        pack.push_back(spawn_wolf(player->transform().position() + wc::Vec3(3 * std::cos(angle), 0, 3 * std::sin(angle))));
    }
    double fight_from = now();
    character->Attacks();
    for (int i = 0; i < 12; ++i) {
        engine->prefs.set_float("Healthh", 100);  // the animal holds out: a death would end the fight
        run(0.5);
    }
    character->de_Attack();
    ASSERT_FALSE(engine->screen_held()) << "an ad holds the game: nothing below would be heard";
    double fight_to = now();
    float peak = 0;
    for (size_t i = size_t(fight_from * kRate) * 2; i < size_t(fight_to * kRate) * 2; ++i)
        peak = std::max(peak, std::abs(heard[i]));
    EXPECT_LT(peak, 1.0f);
    EXPECT_GT(peak, 0.05f);
    EXPECT_LE(audio->voices_heard(), audio->max_voices);

    // Both volumes at nothing: silence, fight or not.
    engine->prefs.set_float("sound", 0);
    engine->prefs.set_float("music", 0);
    run(0.1);
    double quiet_from = now();
    run(2);
    for (size_t i = size_t(quiet_from * kRate) * 2; i < heard.size(); ++i)
        ASSERT_EQ(heard[i], 0.0f) << "at " << double(i / 2) / kRate << " s";
    for (wc::GameObject* w : pack)
        if (w) engine->world.destroy(w);

    // Last, as it ends the mission: the animal's death.
    engine->prefs.set_float("sound", 1);
    run(2);
    ThirdPersonCharacter::death = false;  // the pack may have killed it already
    run(1);
    double died = now();
    ThirdPersonCharacter::death = true;
    run(1.5);
    EXPECT_GT(loudest(heard, died, died + 0.7), 2.5 * loudest(heard, died - 0.6, died - 0.02) + 1e-4);

    write_wav("sound_capture.wav", heard);
    std::printf("captured %.1f s into sound_capture.wav; fight peak %.3f\n", now(), peak);
}

}  // namespace
