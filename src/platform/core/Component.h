#pragma once
// Components are what scene objects carry; behaviours are components with the engine's hooks,
// timed sequences and delayed calls. The engine calls the on_ hooks in the frame order of docs/design.md.
#include <cstdint>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "platform/core/Object.h"

namespace wc {

class Engine;
class GameObject;
class Transform;
struct ClassInfo;
class Collider;
struct Collision;
class Scheduler;
class Sequence;

class Component : public Object {
public:
    Component() = default;
    // A copy belongs to no object yet and has not been woken or started.
    Component(const Component& other) : Object(other), enabled_(other.enabled_) {}
    Component& operator=(const Component&) = delete;
    ~Component() override = default;

    virtual const ClassInfo& class_info() const = 0;
    static const ClassInfo& static_class();

    GameObject& game_object() const { return *owner_; }
    // The engine of the world this component's object lives in (a template's components have none).
    Engine& engine() const;
    Transform& transform() const;
    bool enabled() const { return enabled_; }
    void set_enabled(bool enabled);
    bool is_active_and_enabled() const;
    template <class T>
    T* get_component() const;

    // Value that a scenario compares for a reference to this component (an image's fill, a text's text);
    // null means "compare the object's name".
    virtual nlohmann::json display_value() const;

    // Once the object is built and before it joins a world, on the thread that built it (a
    // background load's worker): work that needs only the object's own fields.
    virtual void on_built() {}
    virtual void on_awake() {}
    virtual void on_enable() {}
    virtual void on_start() {}
    virtual void on_update() {}
    virtual void on_late_update() {}
    virtual void on_fixed_update() {}
    virtual void on_disable() {}
    virtual void on_destroy() {}
    virtual void on_trigger_enter(Collider&) {}
    virtual void on_trigger_stay(Collider&) {}
    virtual void on_trigger_exit(Collider&) {}
    virtual void on_collision_enter(const Collision&) {}
    virtual void on_collision_stay(const Collision&) {}
    virtual void on_collision_exit(const Collision&) {}
    // The root-motion hook. A class that overrides it takes the animator's root motion; this base
    // version only records that nobody did, so the animator applies the motion itself.
    virtual void on_animator_move();
    // Calls on_animator_move and tells whether the class took the motion.
    bool send_animator_move();

private:
    friend class GameObject;
    friend class World;
    GameObject* owner_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool enable_sent_ = false;  // on_enable was sent and no on_disable yet
    bool destroy_requested_ = false;
    bool animator_move_declined_ = false;
    uint64_t creation_order_ = 0;
    // Where the world keeps it: its place in the list of every component, then in the lists of
    // each frame hook its class has, so destroying it takes no search.
    uint32_t world_slots_[4] = {};
};

class Behaviour : public Component {
public:
    Behaviour() = default;
    Behaviour(const Behaviour& other) : Component(other) {}
    ~Behaviour() override;
    static const ClassInfo& static_class();

    // Runs the sequence until its first wait, right now. It stops when this object is destroyed or
    // deactivated, not when the behaviour is disabled.
    void start_sequence(Sequence sequence);
    void stop_all_sequences();
    int live_sequence_count() const;

    // Calls the method registered under `method` after `delay` scaled seconds (then every `rate`).
    // For names that come from content; code names the method itself, as below.
    void invoke(const std::string& method, float delay);
    void invoke_repeating(const std::string& method, float delay, float rate);
    void cancel_invoke(const std::string& method);
    bool is_invoking(const std::string& method) const;

    // The same with the method checked by the compiler: invoke<&playscreen::Screen>(time). Such a
    // call is cancelled and found by the method (cancel_invoke<&playscreen::Screen>()), not by a name.
    template <auto Method>
    void invoke(float delay) {
        schedule(&DelayedMethod<Method>::call, delay, -1);
    }
    template <auto Method>
    void invoke_repeating(float delay, float rate) {
        schedule(&DelayedMethod<Method>::call, delay, rate);
    }
    template <auto Method>
    void cancel_invoke() {
        cancel_scheduled(&DelayedMethod<Method>::call);
    }
    template <auto Method>
    bool is_invoking() const {
        return is_scheduled(&DelayedMethod<Method>::call);
    }

    // Every delayed call of this behaviour, by name or by method.
    void cancel_invoke();
    bool is_invoking() const;

    // Calls one method of a behaviour; false when the behaviour is not of the method's class.
    using TypedCall = bool (*)(Behaviour&);

private:
    template <auto Method>
    struct DelayedMethod {
        static_assert(!sizeof(decltype(Method)), "a delayed call takes a method with no arguments that returns nothing");
    };
    template <class C, void (C::*Method)()>
    struct DelayedMethod<Method> {
        static bool call(Behaviour& behaviour) {
            auto* object = dynamic_cast<C*>(&behaviour);
            if (object) (object->*Method)();
            return object != nullptr;
        }
    };
    void schedule(TypedCall call, float delay, float rate);
    void cancel_scheduled(TypedCall call);
    bool is_scheduled(TypedCall call) const;

    friend class Scheduler;
    Scheduler* scheduler_ = nullptr;  // where this behaviour's live sequences are, once it started one
    int32_t first_sequence_ = -1;     // head of their list there
};

}  // namespace wc

#include "platform/core/GameObject.h"

template <class T>
T* wc::Component::get_component() const {
    return owner_ ? owner_->get_component<T>() : nullptr;
}
