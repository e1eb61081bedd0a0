/*
 * Changes to an object's tag, active flag, parent or component list are stored here first and then
 * passed to its world, if it has one. Without a world the same changes stay local, and activity is
 * worked out from the parent chain on each call.
 */
#include "platform/core/GameObject.h"

#include "platform/core/Component.h"
#include "platform/core/Registry.h"
#include "platform/core/World.h"

namespace wc {

GameObject::GameObject(std::string name) : name_(std::move(name)), transform_(*this) {}

GameObject::~GameObject() {
    // Components die first, so their destructors still see their object.
    components_.clear();
}

void GameObject::set_tag(const std::string& tag) {
    if (tag == tag_) return;
    std::string old = tag_;
    tag_ = tag;
    if (world_) world_->tag_changed(*this, old);
}

// In a world the cached flag answers; outside one, a single inactive ancestor makes the result
// false.
bool GameObject::active_in_hierarchy() const {
    if (world_) return active_cached_;
    for (const Transform* t = &transform_; t; t = t->parent())
        if (!t->game_object().active_self_) return false;
    return true;
}

void GameObject::set_active(bool active) {
    if (active == active_self_) return;
    active_self_ = active;
    if (world_) world_->refresh_activity(*this);
}

void GameObject::on_parent_changed() {
    if (world_) world_->refresh_activity(*this);
}

Component* GameObject::get_component(const ClassInfo& type) const {
    for (auto& c : components_)
        if (c->class_info().is_a(type)) return c.get();
    return nullptr;
}

// The owner is set before the world is told, so the world receives a component that already knows
// its object.
Component* GameObject::add_component(std::unique_ptr<Component> component) {
    Component* c = component.get();
    c->owner_ = this;
    components_.push_back(std::move(component));
    if (world_) world_->component_added(*c);
    return c;
}

}  // namespace wc
