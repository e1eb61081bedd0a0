#pragma once
// An engine module that takes part in the frame: physics, navigation, animation, audio and so on.
// An engine makes one of each system in the list it is handed (see EngineConfig::systems).
#include <functional>
#include <string>
#include <memory>
#include <typeindex>
#include <vector>

#include "platform/core/World.h"

namespace wc {

class Engine;
class GameObject;

class System {
public:
    virtual ~System() = default;
    // Physics: one step after the behaviours' fixed updates (dt = the fixed step).
    virtual void fixed_step(float dt) {}
    // Input: latches what happened since the last frame.
    virtual void begin_frame_input() {}
    // Advance: animation and navigation advance by the frame's scaled time.
    virtual void advance(float dt) {}
    // Whether this system has the whole screen (a full-screen ad): on a phone the game then gets no
    // frames, so the engine runs only this system's advance (with no game time) until it lets go.
    virtual bool holds_screen() const { return false; }
    // A scene's objects are built and not yet in the world, on the thread that built them (a
    // background load's worker): work that needs only them is done here, so the loading screen
    // carries it instead of the scene's first frame. It must not touch the running scene.
    virtual void scene_built(const ObjectSet& objects) {}
    // After the scene-load step created a scene's objects (before their on_start).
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

// One entry of an engine's list of systems. The list's order is the frame order: every hook
// (fixed step, input, advance, scene loads, dumps) reaches the systems in it.
struct SystemEntry {
    std::string name;
    std::type_index type;
    std::function<std::unique_ptr<System>(Engine&)> make;
};
using SystemList = std::vector<SystemEntry>;

// An entry that builds T as T(Engine&).
template <class T>
SystemEntry system_entry(std::string name) {
    return {std::move(name), typeid(T), [](Engine& e) { return std::unique_ptr<System>(new T(e)); }};
}

}  // namespace wc
