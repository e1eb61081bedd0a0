/*
 * Owns a transform and a list of components, and answers typed lookups over its own list, down
 * through its children or up through its parents. Changes that affect activity, tags or components
 * go through methods that notify the world, while the name and layer are plain values. The world
 * pointer stays null for an object outside a world, and code using it has to allow for that.
 */
#pragma once
// A scene object: name, tag, layer, active flag, transform and components.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Object.h"
#include "platform/core/Transform.h"

namespace wc {

class Component;
class World;
struct ClassInfo;

class GameObject : public Object {
public:
    explicit GameObject(std::string name = "GameObject");
    ~GameObject() override;
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;

    const std::string& name() const { return name_; }
    void set_name(std::string name) { name_ = std::move(name); }
    const std::string& tag() const { return tag_; }
    void set_tag(const std::string& tag);
    bool compare_tag(std::string_view tag) const { return tag_ == tag; }
    int layer() const { return layer_; }
    void set_layer(int layer) { layer_ = layer; }

    // This is the object's own flag only: a child with true under an inactive parent still gives
    // false from active_in_hierarchy().
    bool active_self() const { return active_self_; }
    bool active_in_hierarchy() const;
    void set_active(bool active);

    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }

    // The match is by dynamic_cast, so asking for a base type also finds derived components; among
    // several matches the one added first wins.
    template <class T>
    T* get_component() const {
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get())) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> get_components() const {
        std::vector<T*> out;
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        return out;
    }
    template <class T>
    T* get_component_in_children(bool include_inactive = false) const;
    template <class T>
    std::vector<T*> get_components_in_children(bool include_inactive = false) const;
    template <class T>
    T* get_component_in_parent() const;
    Component* get_component(const ClassInfo& type) const;

    template <class T>
    T* add_component() {
        // The cast back to T holds because the untyped overload returns the very component it was
        // handed.
        return static_cast<T*>(add_component(std::make_unique<T>()));
    }
    // Takes ownership; the returned pointer is only a view and dies with this object.
    Component* add_component(std::unique_ptr<Component> component);
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    World* world() const { return world_; }  // none for templates kept outside the scene
    bool persistent() const { return persistent_; }
    uint64_t creation_order() const { return creation_order_; }

private:
    friend class World;
    friend class Transform;
    friend class Component;
    void on_parent_changed();

    std::string name_;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    bool active_self_ = true;
    bool active_cached_ = false;  // active in hierarchy, kept by the world for objects in it
    bool destroy_requested_ = false;
    bool persistent_ = false;
    World* world_ = nullptr;
    uint64_t creation_order_ = 0;
    size_t world_slot_ = 0;  // its place in the world's list of objects
    Transform transform_;
    std::vector<std::unique_ptr<Component>> components_;
};

template <class T>
T* GameObject::get_component_in_children(bool include_inactive) const {
    // An inactive object ends the search for its whole branch, since everything below it is
    // inactive in the hierarchy too.
    if (!include_inactive && !active_in_hierarchy()) return nullptr;
    if (T* t = get_component<T>()) return t;
    for (Transform* child : transform_.children())
        if (T* t = child->game_object().get_component_in_children<T>(include_inactive)) return t;
    return nullptr;
}

template <class T>
std::vector<T*> GameObject::get_components_in_children(bool include_inactive) const {
    std::vector<T*> out;
    if (!include_inactive && !active_in_hierarchy()) return out;
    // Results come depth first, parents before children: for A with children B and C, where B has
    // a child D, the order is A, B, D, C.
    for (T* t : get_components<T>()) out.push_back(t);
    for (Transform* child : transform_.children())
        for (T* t : child->game_object().get_components_in_children<T>(include_inactive)) out.push_back(t);
    return out;
}

template <class T>
T* GameObject::get_component_in_parent() const {
    // The walk starts at this object's own transform, so its own component is found before a
    // parent's. Activity is not checked on the way.
    for (const Transform* t = &transform_; t; t = t->parent())
        if (T* c = t->game_object().get_component<T>()) return c;
    return nullptr;
}

}  // namespace wc
