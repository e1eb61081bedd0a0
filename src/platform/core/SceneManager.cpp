/*
 * Switches scenes, either in one blocking step or with the objects built on a worker thread. load
 * and load_async record a request that apply_pending carries out later, while load_now and
 * load_file_now act at once. Each path finishes building and runs the built callbacks before
 * activate replaces the current scene, so a failed build leaves that scene in place. A
 * LoadOperation is shared by the requester, who can poll it, and the manager, while the worker
 * fills it through a raw pointer.
 */
#include "platform/core/SceneManager.h"

#include <algorithm>
#include <cctype>

#include "platform/core/Engine.h"

namespace wc {

// The worker writes into this object, so it must finish before the members go; destroying a
// joinable std::thread would also terminate the program.
LoadOperation::~LoadOperation() {
    if (worker_.joinable()) worker_.join();
}

float LoadOperation::progress() const {
    if (done_) return 1.0f;
    // Headless runs follow the frame count alone: the worker's pace depends on the machine.
    float built = deterministic_frames_ > 0 ? float(clock_->frame_count() - start_frame_) / float(deterministic_frames_)
                                            : build_progress_.load();
    // The last tenth is left for activation, so 1 means the operation is over, failed or not. A
    // headless load of 20 frames started at frame 100 shows 0.5 * 0.9 = 0.45 at frame 110.
    return 0.9f * std::clamp(built, 0.0f, 1.0f);
}

SceneManager::~SceneManager() { wait_for_worker(); }

void SceneManager::wait_for_worker() {
    // Only waits: pending_async_ stays set, so apply_pending can still take the result.
    if (pending_async_ && pending_async_->worker_.joinable()) pending_async_->worker_.join();
}

int SceneManager::scene_count() const { return int(engine_.project.scenes.size()); }

std::string SceneManager::active_name() const {
    // The index is -1 after load_file_now, whose scene has no place in the project's list; the
    // name is then empty.
    return active_index_ >= 0 && active_index_ < scene_count() ? engine_.project.scenes[active_index_].name : "";
}

int SceneManager::index_of(const std::string& text) const {
    // Text made only of digits is an index, so "2" means the third scene, and a scene with such a
    // name cannot be found by it.
    if (!text.empty() && std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isdigit(c); })) {
        int index = std::stoi(text);
        return index < scene_count() ? index : -1;
    }
    return engine_.project.scene_index(text);
}

bool SceneManager::load(int index) {
    if (index < 0 || index >= scene_count()) {
        load_failure_ = "cannot load scene: no scene with build index " + std::to_string(index);
        engine_.log.error(load_failure_);
        return false;
    }
    pending_index_ = index;
    return true;
}

bool SceneManager::load(const std::string& name) {
    int index = index_of(name);
    if (index < 0) {
        engine_.log.error("load scene: no scene called \"" + name + "\"");
        return false;
    }
    return load(index);
}

std::shared_ptr<LoadOperation> SceneManager::load_async(const std::string& name) {
    int index = index_of(name);
    if (index < 0) engine_.log.error("load scene: no scene called \"" + name + "\"");
    // For an unknown name this passes -1 and returns an operation already done and failed, so the
    // caller does not get null.
    return load_async(index);
}

std::shared_ptr<LoadOperation> SceneManager::load_async(int index) {
    auto op = std::make_shared<LoadOperation>();
    op->scene_index_ = index;
    op->clock_ = &engine_.time;
    op->start_frame_ = engine_.time.frame_count();
    op->deterministic_frames_ = deterministic_frames_;
    if (index < 0 || index >= scene_count()) {
        op->failed_ = true;
        op->error_ = "no scene with build index " + std::to_string(index);
        op->done_ = true;
        load_failure_ = "cannot load scene: " + op->error_;
        engine_.log.error(load_failure_);
        return op;
    }
    if (pending_async_) {
        // One background load at a time: the newer request wins, as a player would expect.
        if (pending_async_->worker_.joinable()) pending_async_->worker_.join();
        pending_async_->failed_ = true;
        pending_async_->error_ = "replaced by a later load";
        pending_async_->done_ = true;
    }
    std::string file = engine_.project.scenes[index].file;
    // A shared_ptr in the lambda could make the worker drop the last reference and join itself in
    // the destructor.
    LoadOperation* raw = op.get();
    op->worker_ = std::thread([this, raw, file] {
        std::string error;
        if (!build_objects_from_content(file, engine_.content, raw->objects_, error, &raw->build_progress_)) {
            raw->error_ = error;
            raw->failed_ = true;
        } else {
            // The callbacks run on the worker here, beside the live scene, but on the caller's
            // thread in load_now.
            built(raw->objects_);
        }
        // Set last, since apply_pending takes it as the sign that the objects or the error are in
        // place.
        raw->built_ = true;
    });
    pending_async_ = op;
    return op;
}

bool SceneManager::load_file_now(const std::string& path, std::string& error) {
    ObjectSet objects;
    if (!build_objects_from_file(path, engine_.content, objects, error)) return false;
    built(objects);
    activate(std::move(objects), -1);
    return true;
}

bool SceneManager::load_now(int index, std::string& error) {
    if (index < 0 || index >= scene_count()) {
        error = "no scene with build index " + std::to_string(index);
        return false;
    }
    ObjectSet objects;
    if (!build_objects_from_content(engine_.project.scenes[index].file, engine_.content, objects, error)) return false;
    built(objects);
    activate(std::move(objects), index);
    return true;
}

void SceneManager::built(const ObjectSet& objects) {
    // The size is read again at each step, so on_built may append components and they are reached
    // too.
    for (const auto& object : objects)
        for (size_t i = 0; i < object->components().size(); ++i) object->components()[i]->on_built();
    for (auto& system : engine_.systems()) system->scene_built(objects);
    if (built_hook_) built_hook_(objects);
}

void SceneManager::activate(ObjectSet objects, int index) {
    // Systems are told of the unloading while the old objects still exist, and of the loading once
    // the new ones are adopted.
    for (auto& system : engine_.systems()) system->scene_unloading();
    engine_.world.unload_scene();
    active_index_ = index;
    load_failure_.clear();
    engine_.world.adopt(std::move(objects));
    for (auto& system : engine_.systems()) system->scene_loaded();
}

bool SceneManager::due_load_still_building() const {
    const auto& op = pending_async_;
    // True when apply_pending would block in join, waiting for the worker.
    return op && op->deterministic_frames_ > 0 && !op->built_ &&
           engine_.time.frame_count() >= op->start_frame_ + uint64_t(op->deterministic_frames_);
}

void SceneManager::apply_pending() {
    if (pending_async_) {
        auto op = pending_async_;
        // With 20 frames from frame 100 the switch happens from frame 120 on, joining an
        // unfinished worker if need be; otherwise built_ decides.
        bool frames_passed = op->deterministic_frames_ <= 0 ||
                             engine_.time.frame_count() >= op->start_frame_ + uint64_t(op->deterministic_frames_);
        if (frames_passed && (op->built_ || op->deterministic_frames_ > 0)) {
            if (op->worker_.joinable()) op->worker_.join();
            // Cleared before activate, so a load requested by its callbacks is not taken for a
            // replacement of this one.
            pending_async_.reset();
            if (op->failed_) {
                load_failure_ = "cannot load scene " + std::to_string(op->scene_index_) + ": " + op->error_;
                engine_.log.error(load_failure_);
            } else {
                pending_index_ = -1;  // the background load replaces any plain load asked for meanwhile
                activate(std::move(op->objects_), op->scene_index_);
            }
            op->done_ = true;
            return;
        }
    }
    if (pending_index_ >= 0) {
        int index = pending_index_;
        // Cleared first, so a failing scene is not retried on each call and a load requested
        // during activation survives.
        pending_index_ = -1;
        std::string error;
        if (!load_now(index, error)) {
            load_failure_ = "cannot load scene " + std::to_string(index) + ": " + error;
            engine_.log.error(load_failure_);
        }
    }
}

}  // namespace wc
