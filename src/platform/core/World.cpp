/*
 * Keeps the live objects and takes their components through on_awake, on_enable, on_start, the
 * frame hooks, on_disable and on_destroy. Objects enter through adopt, whether made empty or
 * copied by clone_tree, and sync_component then compares the state a component should be in with
 * the hooks it has already had. Destruction is normally queued for flush_destroyed and leaves null
 * slots in the lists, which compact later closes while renumbering the slots each object and
 * component remembers. Hooks may create, destroy or switch objects, so the loops that run them
 * hold Refs or walk by index.
 */
#include "platform/core/World.h"

#include <algorithm>
#include <array>
#include <unordered_map>

#include "platform/core/Engine.h"
#include "platform/core/Registry.h"

namespace wc {

// ---- Copying ------------------------------------------------------------------------------------

namespace {
// Appends each copy before its children's copies, which gives the depth-first order adopt relies
// on, and records every copied object and component in `map` for clone_tree's second pass.
GameObject* copy_node(const GameObject& source, GameObject* parent, ObjectSet& out,
                      std::unordered_map<const Object*, Object*>& map) {
    auto node = std::make_unique<GameObject>(source.name());
    GameObject* copy = node.get();
    copy->set_tag(source.tag());
    copy->set_layer(source.layer());
    copy->set_active(source.active_self());
    Transform& t = copy->transform();
    t.set_local_position(source.transform().local_position());
    t.set_local_rotation(source.transform().local_rotation());
    t.set_local_scale(source.transform().local_scale());
    if (parent) t.set_parent(&parent->transform(), false);
    map[&source] = copy;
    out.push_back(std::move(node));
    for (auto& c : source.components()) {
        const ClassInfo& info = c->class_info();
        if (!info.clone) continue;  // a component that can't be copied stays behind
        Component* cc = copy->add_component(info.clone(*c));
        map[c.get()] = cc;
    }
    for (Transform* child : source.transform().children()) copy_node(child->game_object(), copy, out, map);
    return copy;
}
}  // namespace

GameObject* clone_tree(const GameObject& source, ObjectSet& out) {
    std::unordered_map<const Object*, Object*> map;
    size_t first = out.size();
    GameObject* root = copy_node(source, nullptr, out, map);
    // A pointer to something outside the copied tree isn't in the map and comes back unchanged, so
    // a copy goes on sharing what its source pointed at out there.
    RemapFn remap = [&map](Object* o) -> Object* {
        auto it = map.find(o);
        return it == map.end() ? o : it->second;
    };
    // Runs only once the whole tree is copied, since a field may point at an object that comes
    // later in it. Starting at `first` leaves alone whatever the caller already had in `out`.
    for (size_t i = first; i < out.size(); ++i)
        for (auto& c : out[i]->components())
            for (const FieldInfo* f : c->class_info().all_fields())
                if (f->remap) f->remap(*c, remap);
    return root;
}

// ---- Creation -----------------------------------------------------------------------------------

World::~World() { clear(); }

GameObject* World::create(const std::string& name, GameObject* parent) {
    ObjectSet set;
    set.push_back(std::make_unique<GameObject>(name));
    GameObject* object = set.back().get();
    if (parent) object->transform().set_parent(&parent->transform(), false);
    adopt(std::move(set));
    return object;
}

// Works in three passes: list and index everything, settle who is active, then run hooks. Objects
// and components draw from one counter, so from 1 an object with two components takes 1, 2 and 3,
// and the next object 4.
void World::adopt(ObjectSet objects) {
    std::vector<GameObject*> added;
    for (auto& o : objects) {
        GameObject* object = o.get();
        object->world_ = this;
        object->creation_order_ = next_creation_order_++;
        object->active_cached_ = false;
        for (auto& c : object->components()) {
            c->creation_order_ = next_creation_order_++;
            enlist(*c);
        }
        index_object(*object);
        added.push_back(object);
        // The slot is the index the push below fills; destroy_now uses it to empty the entry
        // without a search.
        object->world_slot_ = objects_.size();
        objects_.push_back(std::move(o));
    }
    // Every new object knows whether it is active before any hook runs, so searches made
    // from an on_awake already see the whole new set.
    for (GameObject* object : added) {
        // Parents come earlier in `added` than their children, so a parent's cached flag is
        // already settled when its child reads it.
        Transform* parent = object->transform().parent();
        bool parent_active = parent ? parent->game_object().active_in_hierarchy() : true;
        object->active_cached_ = parent_active && object->active_self_;
    }
    // A hook of one new object may destroy another, so raw pointers could dangle here; the Ref of
    // a destroyed object gives null and is skipped.
    std::vector<Ref<GameObject>> refs(added.begin(), added.end());
    for (auto& ref : refs) {
        GameObject* object = ref.get();
        if (!object || !object->active_cached_) continue;
        for (size_t i = 0; i < object->components().size(); ++i) sync_component(*object->components()[i]);
    }
}

GameObject* World::instantiate(const GameObject& source, GameObject* parent) {
    ObjectSet set;
    GameObject* copy = clone_tree(source, set);
    if (parent) copy->transform().set_parent(&parent->transform(), false);
    adopt(std::move(set));
    return copy;
}

GameObject* World::instantiate(const GameObject& source, Vec3 position, Quat rotation, GameObject* parent) {
    ObjectSet set;
    GameObject* copy = clone_tree(source, set);
    if (parent) copy->transform().set_parent(&parent->transform(), false);
    // Placed after parenting but before adopt, so on_awake already finds the object where it was
    // asked to be.
    copy->transform().set_position(position);
    copy->transform().set_rotation(rotation);
    adopt(std::move(set));
    return copy;
}

GameObject* World::spawn_parent(const GameObject& maker) const {
    Transform* top = maker.transform().parent();
    if (!top) return nullptr;
    while (top->parent()) top = top->parent();
    return &top->game_object();
}

// Only components added one at a time count as new contact listeners; those that arrive with their
// object through adopt don't.
void World::component_added(Component& c) {
    c.creation_order_ = next_creation_order_++;
    enlist(c);
    if (c.class_info().hears_contacts) ++contact_listeners_added_;
    sync_component(c);
}

// ---- Activity -----------------------------------------------------------------------------------

void World::sync_component(Component& c) {
    GameObject& object = *c.owner_;
    // on_awake needs only an active object, so a component that is itself switched off still
    // wakes. An object being destroyed no longer wakes anything.
    bool object_active = object.active_cached_ && !object.destroy_requested_;
    if (object_active && !c.awoken_) {
        // Set before the hook, as enable_sent_ is below, so a nested call made from inside the
        // hook doesn't send it twice.
        c.awoken_ = true;
        c.on_awake();
    }
    // Worked out after on_awake, because that hook may have switched the component or its object
    // off; on_enable is then not sent.
    bool want_enabled = object.active_cached_ && c.enabled_ && !c.destroy_requested_;
    if (want_enabled && !c.enable_sent_) {
        c.enable_sent_ = true;
        c.on_enable();
    } else if (!want_enabled && c.enable_sent_) {
        c.enable_sent_ = false;
        c.on_disable();
    }
}

// Collects, parents first, the objects whose effective state flips. Switching off a parent adds a
// child whose own flag is on, but not one that was already off by its own flag.
void World::refresh_subtree(GameObject& object, bool parent_active, std::vector<GameObject*>& changed) {
    bool now = parent_active && object.active_self_;
    if (now != object.active_cached_) {
        object.active_cached_ = now;
        changed.push_back(&object);
    }
    for (Transform* child : object.transform().children()) refresh_subtree(child->game_object(), now, changed);
}

void World::refresh_activity(GameObject& object) {
    Transform* parent = object.transform().parent();
    std::vector<GameObject*> changed;
    refresh_subtree(object, parent ? parent->game_object().active_cached_ : true, changed);
    // All the cached flags are up to date by now, so the first hook to run sees the final state of
    // the whole subtree.
    std::vector<Ref<GameObject>> refs(changed.begin(), changed.end());
    for (auto& ref : refs) {
        GameObject* o = ref.get();
        if (!o) continue;
        for (size_t i = 0; i < o->components().size(); ++i) {
            Component& c = *o->components()[i];
            sync_component(c);
            // Sequences end when the object goes inactive. Switching off just the component sends
            // on_disable through sync_component but doesn't stop them.
            if (!o->active_cached_)
                if (auto* b = dynamic_cast<Behaviour*>(&c)) b->stop_all_sequences();
        }
    }
}

// ---- Destruction --------------------------------------------------------------------------------

void World::destroy(GameObject* object, float delay) {
    if (!object || object->world_ != this) return;
    // A negative delay counts as none. At time 10 a delay of 2 falls due at 12, and until a flush
    // reaches it the object lives on and keeps getting its hooks.
    pending_destroy_.push_back({engine_.time.time() + std::max(0.0f, delay), object, true});
}

void World::destroy(Component* component, float delay) {
    if (!component || !component->owner_ || component->owner_->world_ != this) return;
    pending_destroy_.push_back({engine_.time.time() + std::max(0.0f, delay), component, false});
}

void World::destroy_immediate(GameObject* object) {
    if (!object || object->world_ != this) return;
    destroy_now(*object);
    compact();
}

void World::flush_destroyed() {
    double now = engine_.time.time();
    std::vector<PendingDestroy> due;
    // Entries still waiting move to the front and due ones to the back, both in the order they
    // were asked for. The tiny slack lets an entry through when rounding puts its time a hair
    // after now.
    auto it = std::stable_partition(pending_destroy_.begin(), pending_destroy_.end(),
                                    [now](const PendingDestroy& p) { return p.due > now + 1e-9; });
    // The due entries leave the queue before any is carried out, since a hook may call destroy and
    // grow it; such new requests wait for the next flush.
    due.assign(std::make_move_iterator(it), std::make_move_iterator(pending_destroy_.end()));
    pending_destroy_.erase(it, pending_destroy_.end());
    for (auto& p : due) {
        Object* target = p.target.get();
        // Null when the target is already gone, for instance asked for twice or destroyed along
        // with its parent.
        if (!target) continue;
        if (p.is_object) destroy_now(*static_cast<GameObject*>(target));
        else destroy_component_now(*static_cast<Component*>(target));
    }
    if (needs_compact_) compact();
}

void World::destroy_component_now(Component& c) {
    GameObject& owner = *c.owner_;
    // With this flag set, sync_component sends on_disable if on_enable was ever sent, so the two
    // stay paired; on_destroy goes only to components that woke.
    c.destroy_requested_ = true;
    sync_component(c);
    if (c.awoken_) c.on_destroy();
    if (auto* b = dynamic_cast<Behaviour*>(&c)) b->stop_all_sequences();
    // Must come before the erase, which frees the component while the lists would still point to
    // it.
    delist(c);
    auto& list = owner.components_;
    list.erase(std::remove_if(list.begin(), list.end(), [&](auto& p) { return p.get() == &c; }), list.end());
    needs_compact_ = true;
}

void World::destroy_now(GameObject& object) {
    // Children first, so nothing outlives its parent.
    std::vector<Transform*> children = object.transform().children();
    // Walks a copy from the last child to the first, because each child detaches itself from this
    // object's own list as it is destroyed.
    for (auto it = children.rbegin(); it != children.rend(); ++it) destroy_now((*it)->game_object());
    object.destroy_requested_ = true;
    for (size_t i = 0; i < object.components_.size(); ++i) {
        Component& c = *object.components_[i];
        c.destroy_requested_ = true;
        sync_component(c);
        if (c.awoken_) c.on_destroy();
        if (auto* b = dynamic_cast<Behaviour*>(&c)) b->stop_all_sequences();
        delist(c);
    }
    object.transform().set_parent(nullptr, true);
    // Needs the object's tag, so it comes before the reset that frees the object.
    unindex_object(object);
    objects_[object.world_slot_].reset();
    needs_compact_ = true;
}

namespace {
// Which of the world's component lists a class's components are on, by the lists' order.
std::array<bool, 4> lists_of(const ClassInfo& info) {
    // The order must match the ComponentList enum. A class with only on_late_update gives true,
    // false, true, false.
    return {true, info.runs_update, info.runs_late_update, info.runs_fixed_update};
}
}  // namespace

void World::enlist(Component& c) {
    const auto on = lists_of(c.class_info());
    for (int k = 0; k < kComponentLists; ++k) {
        if (!on[k]) continue;
        c.world_slots_[k] = uint32_t(component_lists_[k].size());
        component_lists_[k].push_back(&c);
    }
    // Every component waits here for run_start, even one that is disabled or has no frame hook.
    pending_start_.push_back(&c);
}

void World::delist(Component& c) {
    const auto on = lists_of(c.class_info());
    for (int k = 0; k < kComponentLists; ++k)
        if (on[k]) component_lists_[k][c.world_slots_[k]] = nullptr;
}

// Slots must be renumbered along with the erasing, or later destructions would empty the wrong
// entries: with slot 1 of 0 to 3 gone, the old 2 and 3 become 1 and 2.
void World::compact() {
    needs_compact_ = false;
    objects_.erase(std::remove(objects_.begin(), objects_.end(), nullptr), objects_.end());
    for (size_t i = 0; i < objects_.size(); ++i) objects_[i]->world_slot_ = i;
    for (int k = 0; k < kComponentLists; ++k) {
        auto& list = component_lists_[k];
        list.erase(std::remove(list.begin(), list.end(), nullptr), list.end());
        for (size_t i = 0; i < list.size(); ++i) list[i]->world_slots_[k] = uint32_t(i);
    }
    pending_start_.erase(std::remove_if(pending_start_.begin(), pending_start_.end(), [](auto& r) { return !r; }),
                         pending_start_.end());
}

void World::dont_destroy_on_load(GameObject* object) {
    // The mark goes on the root because unload_scene looks only at roots, so everything under that
    // root is kept too.
    if (object) object->transform().root()->game_object().persistent_ = true;
}

void World::unload_scene() {
    // Gathered first, since hooks run by destroy_now may add objects and grow objects_ during the
    // walk.
    std::vector<GameObject*> doomed;
    for (auto& o : objects_)
        if (o && !o->transform().parent() && !o->persistent_) doomed.push_back(o.get());
    for (GameObject* o : doomed) destroy_now(*o);
    pending_destroy_.erase(
        std::remove_if(pending_destroy_.begin(), pending_destroy_.end(), [](const PendingDestroy& p) { return !p.target; }),
        pending_destroy_.end());
    compact();
}

void World::clear() {
    for (auto& o : objects_) {
        if (!o) continue;
        // Without this, unload_scene would spare the persistent roots.
        o->transform().root()->game_object().persistent_ = false;
    }
    unload_scene();
    pending_destroy_.clear();
}

// ---- Searches -----------------------------------------------------------------------------------

void World::index_object(GameObject& object) {
    auto& list = by_tag_[object.tag()];
    // Keeps the list in creation order even when an old object is retagged: number 5 goes between
    // 3 and 9. creation_order_ must therefore be set before indexing.
    auto pos = std::lower_bound(list.begin(), list.end(), &object,
                                [](GameObject* a, GameObject* b) { return a->creation_order_ < b->creation_order_; });
    list.insert(pos, &object);
}

void World::unindex_object(GameObject& object) {
    auto it = by_tag_.find(object.tag());
    if (it == by_tag_.end()) return;
    auto& list = it->second;
    // An emptied list stays in the map, since a TagSearch may still hold a pointer to it.
    list.erase(std::remove(list.begin(), list.end(), &object), list.end());
}

void World::tag_changed(GameObject& object, const std::string& old_tag) {
    // The object already carries its new tag here, so the old list can only be found through
    // old_tag.
    auto it = by_tag_.find(old_tag);
    if (it != by_tag_.end()) {
        auto& list = it->second;
        list.erase(std::remove(list.begin(), list.end(), &object), list.end());
    }
    index_object(object);
}

GameObject* World::find(const std::string& name_or_path) const {
    // "/Intro/Leopard" splits into the root name "Intro" and the path "Leopard" below it. If
    // several roots share the name, each active one is tried until the path leads to an active
    // object.
    if (!name_or_path.empty() && name_or_path[0] == '/') {
        std::string path = name_or_path.substr(1);
        size_t slash = path.find('/');
        std::string head = path.substr(0, slash);
        for (GameObject* root : roots()) {
            if (root->name() != head || !root->active_in_hierarchy()) continue;
            if (slash == std::string::npos) return root;
            Transform* t = root->transform().find(path.substr(slash + 1));
            if (t && t->game_object().active_in_hierarchy()) return &t->game_object();
        }
        return nullptr;
    }
    // Without a leading slash the whole text is compared with object names, so any slash inside it
    // is not taken as a path.
    for (auto& o : objects_)
        if (o && o->active_cached_ && o->name() == name_or_path) return o.get();
    return nullptr;
}

GameObject* World::find_any(const std::string& name) const {
    for (auto& o : objects_)
        if (o && o->name() == name) return o.get();
    return nullptr;
}

GameObject* World::find_with_tag(const std::string& tag) const {
    auto it = by_tag_.find(tag);
    if (it == by_tag_.end()) return nullptr;
    for (GameObject* o : it->second)
        if (o->active_cached_) return o;
    return nullptr;
}

GameObject* TagSearch::first_active(World& world) {
    // The kept pointer stays good as tags are added, because an unordered_map doesn't move its
    // values when it grows.
    if (world_ != &world) {
        world_ = &world;
        tagged_ = &world.tagged(tag_);
    }
    for (GameObject* o : *tagged_)
        if (o->active_in_hierarchy()) return o;
    return nullptr;
}

std::vector<GameObject*> World::find_all_with_tag(const std::string& tag) const {
    std::vector<GameObject*> out;
    auto it = by_tag_.find(tag);
    if (it == by_tag_.end()) return out;
    for (GameObject* o : it->second)
        if (o->active_cached_) out.push_back(o);
    return out;
}

std::vector<Component*> World::find_components(const ClassInfo& type) const {
    std::vector<Component*> out;
    for (Component* c : components_)
        if (c && c->class_info().is_a(type)) out.push_back(c);
    return out;
}

std::vector<GameObject*> World::roots() const {
    std::vector<GameObject*> out;
    for (auto& o : objects_)
        if (o && !o->transform().parent()) out.push_back(o.get());
    return out;
}

// ---- Frame steps --------------------------------------------------------------------------------

// By index, since a hook may add components: they start next frame, so none of them runs here.
void World::run_hook(const std::vector<Component*>& list, void (Component::*hook)()) {
    for (size_t i = 0; i < list.size(); ++i) {
        Component* c = list[i];
        // Null marks a component destroyed since the last compaction. One still waiting for
        // on_start, or currently disabled, is passed over.
        if (c && c->started_ && c->enable_sent_) (c->*hook)();
    }
}

void World::run_fixed_update() { run_hook(component_lists_[kFixedUpdate], &Component::on_fixed_update); }

void World::run_start() {
    for (size_t i = 0; i < pending_start_.size(); ++i) {
        Component* c = pending_start_[i].get();
        // A disabled component stays in the queue and starts in the first run_start after it is
        // enabled.
        if (!c || c->started_ || !c->enable_sent_) continue;
        c->started_ = true;
        // on_start may add components; the size is read again each round, so those already enabled
        // start in this same pass.
        c->on_start();
    }
    pending_start_.erase(
        std::remove_if(pending_start_.begin(), pending_start_.end(), [](auto& r) { return !r || r->started_; }),
        pending_start_.end());
}

void World::run_update() { run_hook(component_lists_[kUpdate], &Component::on_update); }

void World::run_late_update() { run_hook(component_lists_[kLateUpdate], &Component::on_late_update); }

}  // namespace wc
