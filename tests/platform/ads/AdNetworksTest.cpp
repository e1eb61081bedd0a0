/*
 * Drives an engine with two ad systems, an SDK and a placement network, through loading, showing,
 * closing and pacing in simulated time. The fixture builds the engine, looks both systems up in it
 * and gives them the same latency and ad length; the tests then make requests and step frames of
 * 1/60 s, so a wait is a frame count. Callbacks write into locals of the test, which must outlive
 * the frames that deliver them. The settings test at the end needs no engine and passes strings
 * straight to the parser.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <thread>

#include "platform/ads_sdk/MobileAdsSdk.h"
#include "platform/core/Engine.h"
#include "platform/modules/EngineModules.h"
#include "platform/placement_net/PlacementNetwork.h"

namespace wc {

// GoogleTest builds a new fixture for each test, so settings or network state changed in one do
// not reach the next.
class AdNetworksTest : public ::testing::Test {
protected:
    void SetUp() override {
        EngineConfig config;
        config.content_dir = WC_CONTENT_DIR;
        config.systems = wc::engine_systems();
        engine = std::make_unique<Engine>(config);
        sdk = engine->system<MobileAdsSdk>();
        net = engine->system<PlacementNetwork>();
        // A fatal failure in SetUp makes GoogleTest skip the test body, so the tests use both
        // pointers without checking them again.
        ASSERT_TRUE(sdk && net);
        // At 60 frames a second this latency is 6 frames and the ad length below 60, which is why
        // tests wait 10 frames for a load and 70 or more for an ad to end.
        sdk->settings.latency = net->settings.latency = 0.1;
        sdk->settings.ad_seconds = net->settings.ad_seconds = 1.0;
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) engine->step(1.0 / 60.0);
    }
    std::unique_ptr<Engine> engine;
    MobileAdsSdk* sdk = nullptr;
    PlacementNetwork* net = nullptr;
};

TEST_F(AdNetworksTest, SdkAnswersFromItsOwnThreadAfterTheLatencyAndQueuesWorkForTheMainThread) {
    const auto main_thread = std::this_thread::get_id();
    std::atomic<bool> loaded_elsewhere{false};
    // No frame count is negative, so a callback that never ran fails the comparison with 6 below.
    int loaded_frame = -1, queued_frame = -1;
    bool queued_on_main = false;
    auto ad = sdk->create_interstitial("unit");
    ad->events.loaded = [&] {
        loaded_elsewhere = std::this_thread::get_id() != main_thread;
        loaded_frame = int(engine->time.frame_count());  // the main thread is parked while this runs
        sdk->run_on_main_thread([&] {
            queued_on_main = std::this_thread::get_id() == main_thread;
            queued_frame = int(engine->time.frame_count());
        });
    };
    ad->load(AdRequest{});
    // Five frames are 0.083 s, short of the 0.1 s latency; the two after them bring it to 0.117 s,
    // so the answer has to arrive between the two checks.
    frames(5);
    EXPECT_FALSE(ad->is_loaded());
    frames(2);
    EXPECT_TRUE(ad->is_loaded());
    EXPECT_TRUE(loaded_elsewhere);
    EXPECT_EQ(loaded_frame, 6);  // 0.1 s after the request made before frame 1
    EXPECT_TRUE(queued_on_main);
    EXPECT_EQ(queued_frame, loaded_frame);
}

TEST_F(AdNetworksTest, LoadsFailWithoutFillOrNetwork) {
    struct Case {
        double fill;
        bool reachable;
        // Each case breaks one thing and leaves the other working, so the message shows which of
        // the two stopped the load.
        const char* error;
    } cases[] = {{0.0, true, "No fill"}, {1.0, false, "Network error"}};
    for (const Case& c : cases) {
        sdk->settings.fill_rate = c.fill;
        engine->device.network_reachable = c.reachable;
        // Declared inside the loop so that the second case cannot pass on the first one's message.
        std::string error;
        auto ad = sdk->create_rewarded("unit");
        ad->events.failed_to_load = [&](const std::string& e) { error = e; };
        ad->load(AdRequest{});
        frames(10);
        EXPECT_EQ(ad->state(), AdState::Failed);
        EXPECT_EQ(error, c.error);
    }
}

TEST_F(AdNetworksTest, RewardedVideoOutcomeFollowsThePlayersChoice) {
    struct Case {
        RewardedChoice choice;
        // The string holds the order as well as the set of callbacks: a skipped video opens and
        // closes without a reward, and a failed one never opens.
        const char* events;
    } cases[] = {{RewardedChoice::Finish, "open reward close "},
                 {RewardedChoice::Skip, "open close "},
                 {RewardedChoice::Fail, "failed "}};
    for (const Case& c : cases) {
        sdk->settings.rewarded_choice = c.choice;
        std::string seen;
        auto ad = sdk->create_rewarded("unit");
        ad->events.opening = [&] { seen += "open "; };
        ad->events.user_earned_reward = [&] { seen += "reward "; };
        ad->events.closed = [&] { seen += "close "; };
        ad->events.failed_to_show = [&](const std::string&) { seen += "failed "; };
        ad->load(AdRequest{});
        frames(10);
        ad->show();
        frames(90);  // the ad closes by itself after a second
        EXPECT_EQ(seen, c.events);
        EXPECT_FALSE(sdk->shown_ad());
    }
}

TEST_F(AdNetworksTest, BannerShowsOnceLoadedUnlessHidden) {
    auto shown = sdk->create_banner("unit", AdSize::medium_rectangle(), AdAnchor::Bottom);
    auto hidden = sdk->create_banner("unit", AdSize::banner(), AdAnchor::Top);
    shown->load(AdRequest{});
    hidden->load(AdRequest{});
    // Hidden while the load is still under way: the wish has to be remembered, or the answer
    // arriving within the next ten frames would put the banner on screen.
    hidden->hide();
    EXPECT_FALSE(shown->visible());
    frames(10);
    EXPECT_TRUE(shown->visible());
    EXPECT_FALSE(hidden->visible());
    // The banner loaded while hidden, so showing it takes effect at once, with no new load and no
    // frame in between.
    hidden->show();
    EXPECT_TRUE(hidden->visible());
    shown->destroy();
    EXPECT_EQ(sdk->banners().size(), 1u);
}

TEST_F(AdNetworksTest, PlacementBecomesReadyAfterInitialisationAndReportsTheShowResult) {
    EXPECT_FALSE(net->is_ready());
    net->initialize("3863820", true);
    frames(10);
    ASSERT_TRUE(net->is_ready());
    ASSERT_TRUE(net->is_content_ready("rewardedVideo"));
    // Empty until the callback runs, so a show that never reports differs from both Finished and
    // Skipped.
    std::optional<ShowResult> result;
    net->get_content("rewardedVideo")->show([&](ShowResult r) { result = r; });
    EXPECT_FALSE(net->is_ready("rewardedVideo"));
    frames(70);
    EXPECT_EQ(result, ShowResult::Finished);
    net->settings.rewarded_choice = RewardedChoice::Skip;
    // The placement stopped being ready when its ad was shown; ten more frames exceed the latency
    // before its content is asked for again.
    frames(10);
    result.reset();
    net->get_content("rewardedVideo")->show([&](ShowResult r) { result = r; });
    frames(70);
    EXPECT_EQ(result, ShowResult::Skipped);
}

// Both networks pace what they serve unasked, each by its own clock from the moment its last such
// ad left the screen; a rewarded video the player asks for neither waits nor restarts that clock.
TEST_F(AdNetworksTest, FullScreenAdsShownUnaskedArePacedButRewardedVideosAreNot) {
    sdk->settings.frequency_cap = net->settings.frequency_cap = 10;
    net->initialize("3863820", true);
    // Takes the base type so that interstitials and rewarded videos both fit. The ten frames it
    // spends count towards the cap.
    auto loaded = [&](std::shared_ptr<FullScreenAd> ad) {
        ad->load(AdRequest{});
        frames(10);
        return ad;
    };
    // Samples the screen before stepping, since after 70 frames a one-second ad would be gone. It
    // steps even when nothing was shown, so refused shows use up cap time too.
    auto play_out = [&] {
        bool shown = sdk->shown_ad() || net->shown();
        frames(70);  // an ad closes by itself after a second
        return shown;
    };
    loaded(sdk->create_interstitial("unit"))->show();
    net->show(PlacementNetwork::kDefaultPlacement);
    ASSERT_TRUE(sdk->shown_ad() && net->shown());
    ASSERT_TRUE(play_out());

    auto interstitial = loaded(sdk->create_interstitial("unit"));
    interstitial->show();
    EXPECT_FALSE(play_out()) << "an interstitial right after another";
    EXPECT_TRUE(interstitial->is_loaded()) << "a capped ad stays for a later show";
    EXPECT_FALSE(net->is_ready());
    std::shared_ptr<RewardedInterstitialAd> unasked;
    sdk->load_rewarded_interstitial("unit", AdRequest{},
                                    [&](std::shared_ptr<RewardedInterstitialAd> ad, std::string) { unasked = ad; });
    frames(10);
    ASSERT_TRUE(unasked);
    std::string refused;
    // The cap refuses this ad at show time, after a successful load, and the refusal arrives here
    // with the text of an unfilled request.
    unasked->failed_to_present = [&](const std::string& error) { refused = error; };
    unasked->show(nullptr);
    EXPECT_FALSE(play_out());
    EXPECT_EQ(refused, "No fill");
    loaded(sdk->create_rewarded("unit"))->show();
    EXPECT_TRUE(play_out()) << "the player's rewarded video";
    ASSERT_TRUE(net->is_content_ready("rewardedVideo"));
    net->get_content("rewardedVideo")->show(nullptr);
    EXPECT_TRUE(play_out()) << "the player's rewarded video of the placement network";

    // About 320 frames have passed since the first two ads closed: 10 left over from their own
    // play_out, then 10 + 70 + 10 + 70 + 10 + 70 + 70. With these 300 that makes 620, just over
    // the 600 of the cap. The rewarded videos closed fewer than 600 frames ago, so the show below
    // would be refused had they restarted the clock.
    frames(60 * 10 - 300);  // ten seconds after the last interstitials, three after the rewarded videos
    interstitial->show();
    EXPECT_TRUE(play_out()) << "the interstitial once the cap ran out";
    EXPECT_TRUE(net->is_ready());
    // Zero turns pacing off: the next interstitial follows directly on the one just played.
    sdk->settings.frequency_cap = net->settings.frequency_cap = 0;
    loaded(sdk->create_interstitial("unit"))->show();
    EXPECT_TRUE(play_out()) << "no cap";
    EXPECT_TRUE(net->is_ready());
}

TEST(AdSettings, BadValuesAreNamed) {
    AdSettings s;
    std::string error;
    // Names are given with dashes, while the messages spell them with underscores.
    EXPECT_FALSE(s.set("fill-rate", "2", error));
    EXPECT_EQ(error, "fill_rate: expected a number from 0 to 1");
    EXPECT_FALSE(s.set("rewarded-choice", "maybe", error));
    EXPECT_EQ(error, "rewarded_choice: expected finish, skip or fail, got \"maybe\"");
    EXPECT_FALSE(s.set("colour", "1", error));
    // An accepted value is written to its field, as the next check reads back.
    EXPECT_TRUE(s.set("latency", "0.25", error));
    EXPECT_DOUBLE_EQ(s.latency, 0.25);
    EXPECT_FALSE(s.set("frequency-cap", "-5", error));
    EXPECT_EQ(error, "frequency_cap: expected a number of seconds, 0 or more");
    EXPECT_TRUE(s.set("frequency-cap", "45", error));
    EXPECT_DOUBLE_EQ(s.frequency_cap, 45);
}

}  // namespace wc
