// The main of every benchmark program: the game's classes and the test behaviours are registered
// first.
#include <benchmark/benchmark.h>

#include "FixtureBehaviours.h"
#include "launch/GameClasses.h"
#include "platform/core/Registry.h"

int main(int argc, char** argv) {
    wc::Registry& registry = wc::Registry::instance();
    register_game_classes(registry);
    wc::test::register_fixture_classes(registry);
    if (!registry.report_problems(argv[0])) return 1;
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
