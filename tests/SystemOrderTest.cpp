// Linked into every test program: its engines run the systems in the written order, the one the
// game runs (tests/app checks the game's own list against the same one).
#include <gtest/gtest.h>

#include <set>
#include <typeinfo>

#include "platform/core/Engine.h"
#include "platform/modules/EngineModules.h"

namespace wc {

TEST(SystemOrder, EnginesRunEachWrittenSystemOnceInTheWrittenOrder) {
    const SystemList written = engine_systems();
    EngineConfig config;
    config.systems = written;
    Engine engine(config);
    ASSERT_EQ(engine.systems().size(), written.size());
    std::set<std::string> names;
    for (size_t i = 0; i < written.size(); ++i) {
        SCOPED_TRACE(written[i].name);
        EXPECT_TRUE(names.insert(written[i].name).second) << "listed twice";
        EXPECT_EQ(engine.system_names()[i], written[i].name);
        const System& system = *engine.systems()[i];
        EXPECT_EQ(std::type_index(typeid(system)), written[i].type);
    }
}

}  // namespace wc
