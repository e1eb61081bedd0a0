// Classes reach the registry only by the program's explicit calls: a class added twice, two
// classes under one name, or a class added before its base is refused with a line naming it.
#include <gtest/gtest.h>

#include <functional>

#include "platform/core/Classes.h"
#include "platform/core/Registry.h"

namespace wc::test {

class Animal : public Behaviour {
    WC_CLASS(Animal)
};
class Wolf : public Animal {
    WC_CLASS(Wolf)
};
class OtherAnimal : public Behaviour {
    WC_CLASS(OtherAnimal)
};

}  // namespace wc::test

WC_REGISTER(wc::test::Animal, wc::Behaviour, "RegistryTestAnimal") {}
WC_REGISTER(wc::test::Wolf, wc::test::Animal, "RegistryTestWolf") {}
WC_REGISTER(wc::test::OtherAnimal, wc::Behaviour, "RegistryTestAnimal") {}

namespace wc::test {

TEST(Registry, RefusesATwiceAddedClassASharedNameAndAMissingBase) {
    struct Case {
        const char* what;
        std::vector<std::function<bool(Registry&)>> adds;
        std::vector<std::string> problems;
        std::vector<const char*> found;  // names that then lead to a class
    } cases[] = {
        {"bases first", {&Registry::add<Animal>, &Registry::add<Wolf>}, {}, {"RegistryTestAnimal", "RegistryTestWolf"}},
        {"twice",
         {&Registry::add<Animal>, &Registry::add<Animal>},
         {"class \"RegistryTestAnimal\" is registered twice"},
         {"RegistryTestAnimal"}},
        {"a second class under one name",
         {&Registry::add<Animal>, &Registry::add<OtherAnimal>},
         {"class \"RegistryTestAnimal\" takes the name of another class"},
         {"RegistryTestAnimal"}},
        {"before its base",
         {&Registry::add<Wolf>, &Registry::add<Animal>},
         {"class \"RegistryTestWolf\" is registered before its base \"RegistryTestAnimal\""},
         {"RegistryTestAnimal"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Registry registry;
        register_core_classes(registry);
        for (auto& add : c.adds) add(registry);
        EXPECT_EQ(registry.problems(), c.problems);
        for (const char* name : c.found) EXPECT_NE(registry.find(name), nullptr) << name;
        EXPECT_EQ(registry.all().size(), 2 + c.found.size());  // Component and Behaviour besides
        if (const ClassInfo* kept = registry.find("RegistryTestAnimal")) {
            EXPECT_EQ(kept, &Animal::static_class());
        }
    }
}

}  // namespace wc::test
