#pragma once
// An engine running one of the creature fixture scenes.
#include "fixtures/EngineFixture.h"

namespace wc::test {

class CreatureScene : public EngineTest {
protected:
    void load(const std::string& fixture) {
        std::string error;
        ASSERT_TRUE(e().scenes.load_file_now(std::string(WC_TESTS_DIR) + "/fixtures/creatures/" + fixture, error)) << error;
    }
    // The first object of that name, active or not.
    GameObject& object(const std::string& name) {
        GameObject* o = e().world.find_any(name);
        EXPECT_NE(o, nullptr) << name;
        return *o;
    }
    template <class T>
    T& component(const std::string& name) {
        T* c = object(name).get_component<T>();
        EXPECT_NE(c, nullptr) << name;
        return *c;
    }
    // Moves an object as a scenario's teleport does, bodies and agents with it.
    void teleport(const std::string& name, Vec3 position) {
        GameObject& o = object(name);
        o.transform().set_position(position);
        for (auto& s : e().systems()) s->object_teleported(o);
    }
};

}  // namespace wc::test
