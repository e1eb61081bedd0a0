#pragma once
// The simulated placement ad network, second source of ads. It offers two interfaces:
//  - show by placement: initialise, is the default placement ready, show a placement, notify listeners;
//  - placement content: supported here?, initialise, is a placement ready, fetch its content and show
//    it with a finish callback.
// Its notifications come on the main thread, in the frame's animation step, after a latency.
#include <functional>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "platform/ads_sdk/AdSettings.h"
#include "platform/core/Journal.h"
#include "platform/core/System.h"

namespace wc {

class Engine;

enum class ShowResult { Finished, Skipped, Failed };

class PlacementListener {
public:
    virtual ~PlacementListener() = default;
    virtual void on_placement_ready(const std::string& placement_id) {}
    virtual void on_placement_started(const std::string& placement_id) {}
    virtual void on_placement_finished(const std::string& placement_id, ShowResult result) {}
    virtual void on_placement_error(const std::string& message) {}
};

class PlacementNetwork;

class PlacementContent {
public:
    const std::string& placement_id() const { return placement_id_; }
    bool ready() const;
    // Shows the content as a video; the callback gets the outcome once it is over.
    void show(std::function<void(ShowResult)> finished);

private:
    friend class PlacementNetwork;
    PlacementContent(PlacementNetwork& network, std::string id) : network_(network), placement_id_(std::move(id)) {}
    PlacementNetwork& network_;
    std::string placement_id_;
};

// A video on screen, for the front end to draw and close.
struct ShownPlacement {
    std::string placement_id;
    double seconds_left;
};

class PlacementNetwork : public System {
public:
    static constexpr const char* kDefaultPlacement = "video";

    explicit PlacementNetwork(Engine& engine);

    AdSettings settings;

    // Show-by-placement interface.
    void initialize(const std::string& game_id, bool test_mode);
    bool is_ready(const std::string& placement_id = kDefaultPlacement) const;
    void show(const std::string& placement_id);
    void add_listener(PlacementListener* listener);
    void remove_listener(PlacementListener* listener);

    // Placement-content interface.
    bool is_supported() const;
    void initialize_content(const std::string& game_id, bool test_mode);
    bool is_content_ready(const std::string& placement_id) const { return is_ready(placement_id); }
    std::shared_ptr<PlacementContent> get_content(const std::string& placement_id);

    const std::string& game_id() const { return game_id_; }
    bool test_mode() const { return test_mode_; }
    bool initialized() const { return initialized_; }
    int shows() const { return shows_; }

    // The front end's view.
    std::optional<ShownPlacement> shown() const;
    void close_shown();

    void advance(float dt) override;
    bool holds_screen() const override { return showing_.has_value(); }

private:
    friend class PlacementContent;
    struct Placement {
        std::string id;
        bool ready = false;
        double ready_at = -1;  // when a pending fill arrives; -1: none pending
    };
    struct Showing {
        std::string placement_id;
        double until;
        std::function<void(ShowResult)> finished;
    };
    Placement& placement(const std::string& id);
    const Placement* find(const std::string& id) const;
    void request_fill(Placement& p);
    void start_show(const std::string& id, std::function<void(ShowResult)> finished);
    void finish(bool closed_early);
    // Inside the frequency cap after the last interstitial video: the placement has no fill.
    bool capped(const std::string& id) const;

    Engine& engine_;
    Journal::Channel close_channel_;  // the player's close, for replays
    std::string game_id_;
    bool test_mode_ = false;
    bool initialized_ = false;
    int shows_ = 0;
    std::mt19937_64 random_;
    std::vector<Placement> placements_;
    std::vector<PlacementListener*> listeners_;
    std::optional<Showing> showing_;
    double last_capped_end_ = -1e300;  // when the last interstitial video left the screen
};

}  // namespace wc
