/*
 * Registers the game's classes, parses the command line and hands control to one mode, whose
 * return value becomes the exit code. The registry is checked before the options are parsed, so a
 * registration problem ends even a help request with 1. Code 2 means a command line that did not
 * parse, or a build without a window that was asked for one.
 */
#include <cstdio>

#include "app/HeadlessRunner.h"
#include "drivers/Autoplay.h"
#include "drivers/ReplayPlayer.h"
#include "drivers/ScenarioRunner.h"
#include "launch/CommandLine.h"
#include "launch/EngineSetup.h"
#include "launch/GameClasses.h"
#ifdef WC_HAS_WINDOW
#include "app/WindowRunner.h"
#endif
#include "platform/analytics/Analytics.h"
#include "platform/analytics/CountAndReport.h"
#include "platform/core/Registry.h"

using namespace wc;

namespace {

int print_analytics(const Options& options) {
    std::string dir = options.data_dir.empty() ? default_data_dir() : options.data_dir;
    Analytics analytics;
    auto result = analytics.open(dir + "/analytics.db");
    // A warning does not stop the run: only `ok` decides whether the summary is printed.
    if (!result.warning.empty()) std::fprintf(stderr, "warning: %s\n", result.warning.c_str());
    if (!result.ok) {
        std::fprintf(stderr, "%s\n", result.error.c_str());
        return 1;
    }
    // Printed through "%s" so that a percent sign in the table is not taken for a format.
    std::printf("%s", format_summary_table(analytics.summary()).c_str());
    return 0;
}

// The systems of the game's engine in frame order, one a line; its stores stay in memory.
int print_systems(const Options& options) {
    EngineConfig config = engine_config(options, true);
    config.data_dir.clear();
    Engine engine(config);
    for (const std::string& name : engine.system_names()) std::printf("%s\n", name.c_str());
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    Registry& registry = Registry::instance();
    register_game_classes(registry);
    if (!registry.report_problems("wildclan")) return 1;

    Options options;
    std::string error;
    if (!parse_command_line(argc, argv, options, error)) {
        std::fprintf(stderr, "wildclan: %s\n", error.c_str());
        return 2;
    }
    if (options.help) {
        std::printf("%s", usage_text());
        return 0;
    }
    // The order of these tests is the priority: with both scenarios and a replay given, the
    // scenarios run and the replay is ignored.
    if (options.analytics) return print_analytics(options);
    if (options.list_systems) return print_systems(options);
    if (!options.scenarios.empty()) return run_scenarios(options.scenarios, options);
    // Without `headless`, a replay or autoplay matches none of these tests and falls through to
    // the window, which receives the same options.
    if (!options.replay.empty() && options.headless) return run_replay(options);
    if (options.autoplay && options.headless) return run_autoplay(options);
    if (options.headless) return run_headless(options);
#ifdef WC_HAS_WINDOW
    return run_window(options);
#else
    std::fprintf(stderr, "wildclan: this build has no window; %s\n", no_window_advice());
    return 2;
#endif
}
