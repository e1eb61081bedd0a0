// The main of every test program: the classes its content names are registered first, as the
// game registers them (the game's too in the programs that load its scenes).
#include <gtest/gtest.h>

#include "FixtureBehaviours.h"
#include "platform/core/Registry.h"
#include "platform/modules/EngineModules.h"
#ifdef WC_TEST_GAME_CLASSES
#include "launch/GameClasses.h"
#endif

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    wc::Registry& registry = wc::Registry::instance();
#ifdef WC_TEST_GAME_CLASSES
    register_game_classes(registry);
#else
    wc::register_engine_classes(registry);
#endif
    wc::test::register_fixture_classes(registry);
    if (!registry.report_problems(argv[0])) return 1;
    return RUN_ALL_TESTS();
}
