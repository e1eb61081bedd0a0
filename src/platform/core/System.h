#pragma once
// An engine module that takes part in the frame: physics, navigation, animation, audio and so on.
// Modules register a factory; every Engine makes one of each.
#include <functional>
#include <string>
#include <memory>
#include <typeindex>
#include <vector>

namespace wc {

class Engine;
class GameObject;

class System {
public:
    virtual ~System() = default;
    // Step 2: one physics step after the behaviours' fixed updates (dt = the fixed step).
    virtual void fixed_step(float dt) {}
    // Step 3: input latches what happened since the last frame.
    virtual void begin_frame_input() {}
    // Step 7: animation and navigation advance by the frame's scaled time (lower order first).
    virtual void advance(float dt) {}
    virtual int advance_order() const { return 0; }
    // Whether this system has the whole screen (a full-screen ad): on a phone the game then gets no
    // frames, so the engine runs only this system's advance (with no game time) until it lets go.
    virtual bool holds_screen() const { return false; }
    // After step 1 created a scene's objects (before their on_start).
    virtual void scene_loaded() {}
    // Before the old scene's objects are destroyed.
    virtual void scene_unloading() {}
    // An object was moved by hand (scenarios, tools): bodies and agents follow it.
    virtual void object_teleported(GameObject& object) {}
    // An object was moved with everything under it, as a world root shifted for far travel: what
    // follows it moves at once (so queries made later in the frame see it there) and keeps its motion.
    virtual void object_shifted(GameObject& object) {}
    // Adds this system's state of the object to a dump (bodies, colliders, agents).
    virtual void describe(const GameObject& object, std::string& out) const {}
};

using SystemFactory = std::function<std::unique_ptr<System>(Engine&)>;

struct SystemRegistration {
    std::type_index type;
    SystemFactory make;
};

std::vector<SystemRegistration>& system_registrations();

template <class T>
bool register_system() {
    system_registrations().push_back({typeid(T), [](Engine& e) { return std::unique_ptr<System>(new T(e)); }});
    return true;
}

}  // namespace wc

// In a module's .cpp: every Engine gets one T, built as T(Engine&).
#define WC_REGISTER_SYSTEM(T) [[maybe_unused]] static const bool WC_SYSTEM_CAT(wc_system_, __LINE__) = ::wc::register_system<T>()
#define WC_SYSTEM_CAT_INNER(a, b) a##b
#define WC_SYSTEM_CAT(a, b) WC_SYSTEM_CAT_INNER(a, b)
