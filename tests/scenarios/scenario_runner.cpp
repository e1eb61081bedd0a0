// `scenario_runner --scenario FILE...`: the game's scenario runner with the test behaviours linked in,
// for the scripts that load the engine's fixture scenes. Takes the game's command line.
#include <cstdio>

#include "FixtureBehaviours.h"
#include "drivers/ScenarioRunner.h"
#include "launch/CommandLine.h"
#include "launch/GameClasses.h"
#include "platform/core/Registry.h"

int main(int argc, char** argv) {
    wc::Registry& registry = wc::Registry::instance();
    register_game_classes(registry);
    wc::test::register_fixture_classes(registry);
    if (!registry.report_problems("scenario_runner")) return 1;

    wc::Options options;
    std::string error;
    if (!wc::parse_command_line(argc, argv, options, error)) {
        std::fprintf(stderr, "scenario_runner: %s\n", error.c_str());
        return 2;
    }
    if (options.scenarios.empty()) {
        std::fprintf(stderr, "scenario_runner: give scripts with --scenario FILE...\n");
        return 2;
    }
    return wc::run_scenarios(options.scenarios, options);
}
