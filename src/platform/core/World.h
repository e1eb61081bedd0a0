#pragma once
// The objects of the running scene (and the persistent ones), their lifecycle hooks,
// copying of templates, destruction, and the searches by tag, name and type.
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"

namespace wc {

class Engine;
class World;

// find_with_tag for a search made every frame: the tag's list is looked up once in each world the
// search is made in, then only scanned.
class TagSearch {
public:
    explicit TagSearch(std::string tag) : tag_(std::move(tag)) {}
    GameObject* first_active(World& world);

private:
    std::string tag_;
    World* world_ = nullptr;
    const std::vector<GameObject*>* tagged_ = nullptr;
};

using ObjectSet = std::vector<std::unique_ptr<GameObject>>;

// Copies `source` and everything below it into `out` (first element is the copy of `source`).
// References between copied objects and components are redirected to the copies.
GameObject* clone_tree(const GameObject& source, ObjectSet& out);

class World {
public:
    explicit World(Engine& engine) : engine_(engine) {}
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    Engine& engine() const { return engine_; }

    // A new empty object, active, under `parent` (or a root).
    GameObject* create(const std::string& name, GameObject* parent = nullptr);
    // Takes objects built outside the world (a loaded scene, a copied template), in depth-first order,
    // and runs on_awake / on_enable of every enabled component of every active one.
    void adopt(ObjectSet objects);
    // Copies a template (a prefab or any scene object). Awake and enable of the copy run inside this call.
    GameObject* instantiate(const GameObject& source, GameObject* parent = nullptr);
    GameObject* instantiate(const GameObject& source, Vec3 position, Quat rotation, GameObject* parent = nullptr);
    // Where objects that `maker` makes at run time belong: under the top-level object that holds
    // maker (a world root, which may be shifted to keep far travel near the origin), so they move
    // with the world; none (the top level) when maker is itself at the top.
    GameObject* spawn_parent(const GameObject& maker) const;

    // Carried out in the frame's destruction step once `delay` scaled seconds have passed.
    void destroy(GameObject* object, float delay = 0);
    void destroy(Component* component, float delay = 0);
    // Destroys the object right now (scenarios and tools; game code uses destroy).
    void destroy_immediate(GameObject* object);
    // The frame's destruction step.
    void flush_destroyed();
    void dont_destroy_on_load(GameObject* object);
    // Destroys every object that is not persistent, at once (scene change).
    void unload_scene();
    void clear();

    GameObject* find(const std::string& name_or_path) const;  // active objects only
    GameObject* find_any(const std::string& name) const;      // active or not
    GameObject* find_with_tag(const std::string& tag) const;  // first active one
    std::vector<GameObject*> find_all_with_tag(const std::string& tag) const;
    // Every object carrying the tag, active or not, in creation order. The list lives as long as
    // the world, so a search made every frame can keep it (TagSearch) instead of hashing the tag.
    const std::vector<GameObject*>& tagged(const std::string& tag) { return by_tag_[tag]; }
    template <class T>
    T* find_object_of_type(bool include_inactive = false) const {
        for (Component* c : components_)
            if (auto* t = dynamic_cast<T*>(c); t && (include_inactive || c->game_object().active_in_hierarchy())) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> find_objects_of_type(bool include_inactive = false) const {
        std::vector<T*> out;
        for (Component* c : components_)
            if (auto* t = dynamic_cast<T*>(c); t && (include_inactive || c->game_object().active_in_hierarchy()))
                out.push_back(t);
        return out;
    }
    // Every object carrying a component of that class (or a subclass), active or not, in scene order.
    std::vector<Component*> find_components(const ClassInfo& type) const;

    const ObjectSet& objects() const { return objects_; }
    std::vector<GameObject*> roots() const;

    // The frame's physics, start, update and late-update steps.
    void run_fixed_update();
    void run_start();
    void run_update();
    void run_late_update();

    // Called by GameObject and Component when flags or hierarchy change.
    void refresh_activity(GameObject& object);
    void sync_component(Component& component);
    void component_added(Component& component);
    // Counts behaviours that hear contacts added to objects already in the world, so the physics
    // world can look again at touches it had no one to tell about.
    uint64_t contact_listeners_added() const { return contact_listeners_added_; }
    void tag_changed(GameObject& object, const std::string& old_tag);

private:
    struct PendingDestroy {
        double due;
        Ref<Object> target;
        bool is_object;
    };
    void refresh_subtree(GameObject& object, bool parent_active, std::vector<GameObject*>& changed);
    void destroy_now(GameObject& object);
    void destroy_component_now(Component& component);
    void index_object(GameObject& object);
    void unindex_object(GameObject& object);
    void enlist(Component& component);
    static void run_hook(const std::vector<Component*>& list, void (Component::*hook)());
    void delist(Component& component);
    void compact();

    Engine& engine_;
    ObjectSet objects_;  // every object, in creation order
    // Every component, then those whose class has each frame hook (on_update, on_late_update,
    // on_fixed_update), in creation order. A destroyed component leaves a null in each list it was
    // on until the lists are compacted.
    enum ComponentList { kAll, kUpdate, kLateUpdate, kFixedUpdate, kComponentLists };
    std::vector<Component*> component_lists_[kComponentLists];
    std::vector<Component*>& components_ = component_lists_[kAll];  // the first list, by its usual name
    std::vector<Ref<Component>> pending_start_;
    std::unordered_map<std::string, std::vector<GameObject*>> by_tag_;
    std::vector<PendingDestroy> pending_destroy_;
    uint64_t next_creation_order_ = 1;
    uint64_t contact_listeners_added_ = 0;
    bool needs_compact_ = false;
};

}  // namespace wc
