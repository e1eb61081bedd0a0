#include "app/PlayerNotices.h"

#include "platform/core/Engine.h"

namespace wc {

namespace {

// A damaged store moved aside at start is told for this long; trouble that lasts is told while it does.
constexpr double kMovedAsideSeconds = 30;

}  // namespace

std::vector<std::string> player_notices(const Engine& engine) {
    std::vector<std::string> lines;
    if (!engine.saving_problem().empty()) lines.push_back("Progress is not being saved: " + engine.saving_problem());
    if (!engine.store_moved_aside().empty() && engine.time.unscaled_time() < kMovedAsideSeconds)
        lines.push_back("Saved progress was damaged and could not be used: " + engine.store_moved_aside());
    // The menu is where a failed mission load leaves the player.
    if (!engine.scenes.load_failure().empty() && engine.scenes.active_index() == 0)
        lines.push_back("The mission could not be started: " + engine.scenes.load_failure());
    return lines;
}

}  // namespace wc
