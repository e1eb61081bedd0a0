#include "creatures/randominst.h"

#include "platform/core/Engine.h"

WC_REGISTER(randominst, wc::Behaviour, "randominst") {
    c.field("Numbers", &randominst::Numbers);
    c.field("Object", &randominst::Object);
    c.field("Object_tag", &randominst::Object_tag);
    c.field("Size", &randominst::Size);
    c.readonly("RingCount", &randominst::ring_count);
    c.method("SpawmFood", &randominst::SpawmFood);
}

void randominst::on_start() {
    // A search by an undefined tag fails; say so once instead of failing every frame.
    tag_defined_ = engine().project.has_tag(Object_tag);
    if (!tag_defined_)
        engine().log.error("randominst on \"" + game_object().name() + "\": Object_tag \"" + Object_tag +
                           "\" is not a tag of the project; nothing is spawned");
}

void randominst::on_update() {
    if (!tag_defined_) return;
    Ring.clear();
    for (wc::Transform* child : transform().children()) {
        wc::GameObject& copy = child->game_object();
        if (copy.active_self() && copy.compare_tag(Object_tag)) Ring.push_back(&copy);
    }
    RingCount = int(Ring.size());
    // Equality also spawns, so the count settles one above Numbers: with 5, counts 0 to 5 each add
    // a copy and 6 adds none.
    if (Numbers >= RingCount) SpawmFood();
}

void randominst::SpawmFood() {
    if (!Object) return;
    wc::Random& random = engine().random;
    // Drawn one by one, last first as the desktop build always drew them: the order in which a
    // call's arguments run is each compiler's own choice.
    float z = random.range(-Size.z / 2, Size.z / 2);
    float y = random.range(-Size.y / 2, Size.y / 2);
    float x = random.range(-Size.x / 2, Size.x / 2);
    wc::Vec3 offset(x, y, z);
    engine().world.instantiate(*Object, transform().position() + offset, wc::identity_quat(), &game_object());
}
