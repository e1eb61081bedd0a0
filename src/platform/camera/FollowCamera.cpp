#include "platform/camera/FollowCamera.h"

#include <cmath>

#include "platform/core/Engine.h"
#include "platform/camera/Camera.h"
#include "platform/camera/CameraObstacle.h"
#include "platform/input/Input.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/terrain/Terrain.h"

namespace wc {

WC_REGISTER(FollowCamera, Behaviour, "FollowCamera") {
    c.field("target", &FollowCamera::target);
    c.field("distance", &FollowCamera::distance);
    c.field("height", &FollowCamera::height);
    c.field("look_height", &FollowCamera::look_height);
    c.field("pitch", &FollowCamera::pitch);
    c.field("min_pitch", &FollowCamera::min_pitch);
    c.field("max_pitch", &FollowCamera::max_pitch);
    c.field("orbit_speed", &FollowCamera::orbit_speed);
    c.field("follow_speed", &FollowCamera::follow_speed);
    c.field("return_speed", &FollowCamera::return_speed);
    c.field("drag_from_x", &FollowCamera::drag_from_x);
    c.field("clearance", &FollowCamera::clearance);
    c.field("frame_tags", &FollowCamera::frame_tags);
    c.field("frame_distance", &FollowCamera::frame_distance);
    c.field("max_lift", &FollowCamera::max_lift);
    c.method("snap", &FollowCamera::snap);
}

namespace {

float target_yaw(const GameObject& target) {
    Vec3 f = target.transform().forward();
    return std::atan2(f.x, f.z) * kRadToDeg;
}

// Where a ray from `origin` (relative to the tree's base) enters an upright cylinder grown by
// `margin`; negative when it misses or starts inside.
float cylinder_entry(Vec3 origin, Vec3 direction, const TreeSolid& solid, float margin) {
    if (solid.radius <= 0) return -1;
    float r = solid.radius + margin;
    float a = direction.x * direction.x + direction.z * direction.z;
    float b = origin.x * direction.x + origin.z * direction.z;
    float c = origin.x * origin.x + origin.z * origin.z - r * r;
    float near = -kInfinity, far = kInfinity;
    if (a > 1e-8f) {
        float disc = b * b - a * c;
        if (disc < 0) return -1;
        float root = std::sqrt(disc);
        near = (-b - root) / a;
        far = (-b + root) / a;
    } else if (c > 0) {
        return -1;
    }
    float bottom = solid.bottom - margin, top = solid.top + margin;
    if (std::abs(direction.y) > 1e-8f) {
        float t0 = (bottom - origin.y) / direction.y, t1 = (top - origin.y) / direction.y;
        near = std::max(near, std::min(t0, t1));
        far = std::min(far, std::max(t0, t1));
    } else if (origin.y < bottom || origin.y > top) {
        return -1;
    }
    return near <= far && near >= 0 ? near : -1;
}

bool inside_cylinder(Vec3 point, const TreeSolid& solid, float margin) {
    float r = solid.radius + margin;
    return solid.radius > 0 && point.x * point.x + point.z * point.z < r * r && point.y > solid.bottom - margin &&
           point.y < solid.top + margin;
}

}  // namespace

Vec3 FollowCamera::desired_position() const {
    Vec3 pivot = target->transform().position() + kUp * look_height;
    // Framing raises the camera and backs it off far enough to have the framed object before it.
    float behind = glm::dot(framed_ - pivot, euler_degrees({0, yaw_, 0}) * Vec3(0, 0, -1));
    float reach = glm::mix(distance, std::max(distance * 1.3f, behind + 4.5f), framing_);
    Quat orbit = euler_degrees({std::min(pitch + 12 * framing_ + lift_, max_pitch + max_lift), yaw_, 0});
    return pivot + orbit * Vec3(0, 0, -reach) + kUp * height;
}

float FollowCamera::framing_wanted(Vec3& where) const {
    Vec3 at = target->transform().position();
    Vec3 back = euler_degrees({0, yaw_, 0}) * Vec3(0, 0, -1);
    float wanted = 0;
    for (const std::string& tag : frame_tags)
        for (GameObject* other : engine().world.find_all_with_tag(tag)) {
            Vec3 to = other->transform().position() - at;
            to.y = 0;
            float d = length(to);
            if (other == target.get() || d > frame_distance || d < 1e-3f) continue;
            // Fully when straight behind; not once it is beside or ahead, where the view has it anyway;
            // and partly when it fights at the target's side, so both are framed.
            float behind = glm::smoothstep(0.2f, 0.7f, glm::dot(to / d, back)) *
                           glm::smoothstep(frame_distance, frame_distance * 0.6f, d);
            float fighting = 0.6f * glm::smoothstep(4.5f, 2.5f, d);
            float strength = std::max(behind, fighting);
            if (strength > wanted) {
                wanted = strength;
                where = other->transform().position();
            }
        }
    return wanted;
}

float FollowCamera::room() const {
    const Camera* camera = get_component<Camera>();
    if (!camera) return clearance;
    const Device& d = engine().device;
    float aspect = d.screen_height > 0 ? float(d.screen_width) / float(d.screen_height) : 16.0f / 9.0f;
    float half_height = camera->near_clip * std::tan(camera->field_of_view * 0.5f * kDegToRad);
    return std::max(clearance, 1.1f * std::sqrt(camera->near_clip * camera->near_clip +
                                                half_height * half_height * (1 + aspect * aspect)));
}

float FollowCamera::free_length(Vec3 origin, Vec3 direction, float length, bool* body_hit) const {
    float free = length;
    const float margin = room();
    if (body_hit) *body_hit = false;
    // Colliders, another animal's body too; the target's own body is looked past.
    if (auto* world = engine().system<PhysicsWorld>()) {
        float travelled = 0;
        for (int i = 0; i < 4 && travelled < free; ++i) {
            RaycastHit hit;
            Vec3 from = origin + direction * travelled;
            if (!world->sphere_cast(from, margin, direction, hit, free - travelled, kDefaultRaycastLayers,
                                    QueryTriggers::Ignore))
                break;
            const GameObject* struck = hit.game_object();
            bool own = struck && target && (struck == target.get() || struck->transform().is_child_of(target->transform()));
            if (!own) {
                free = std::min(free, travelled + hit.distance);
                if (body_hit) *body_hit = hit.rigidbody() != nullptr;
                break;
            }
            travelled += hit.distance + 2 * margin + 0.3f;
        }
    }
    if (const Terrain* terrain = Terrain::active())
        for (const TreeInstance& tree : terrain->tree_instances()) {
            Vec3 offset = origin - terrain->tree_world_position(tree);
            if (offset.x * offset.x + offset.z * offset.z > (free + 6) * (free + 6)) continue;
            for (const TreeSolid& solid : terrain->tree_solids(tree))
                if (float t = cylinder_entry(offset, direction, solid, margin); t >= 0) free = std::min(free, t);
        }
    for (const CameraObstacle* obstacle : CameraObstacle::all())
        if (float t = obstacle->ray_entry(origin, direction, margin); t > 0) free = std::min(free, t);
    return free;
}

// Where no camera place is clear of a tree (the target under its branches), the tree is seen through:
// it holds the camera's near plane or crosses the line to the target.
void FollowCamera::find_faded_trees(Vec3 eye, Vec3 pivot) {
    faded_trees_.clear();
    const Terrain* terrain = Terrain::active();
    if (!terrain) return;
    const Camera* camera = get_component<Camera>();
    const float near_reach = camera ? camera->near_clip : clearance;  // what the near plane would cut
    Vec3 to_pivot = pivot - eye;
    const float reach = length(to_pivot);
    const Vec3 direction = reach > 1e-4f ? to_pivot / reach : kUp;
    const std::vector<TreeInstance>& trees = terrain->tree_instances();
    for (size_t i = 0; i < trees.size(); ++i) {
        Vec3 offset = eye - terrain->tree_world_position(trees[i]);
        if (offset.x * offset.x + offset.z * offset.z > (reach + 6) * (reach + 6)) continue;
        for (const TreeSolid& solid : terrain->tree_solids(trees[i])) {
            float t = cylinder_entry(offset, direction, solid, 0);
            if (inside_cylinder(offset, solid, near_reach) || (t >= 0 && t < reach)) {
                faded_trees_.push_back(i);
                break;
            }
        }
    }
}

void FollowCamera::snap() {
    if (!target) return;
    trail_yaw_ = target_yaw(*target);
    last_local_ = target->transform().local_position();
    yaw_ = trail_yaw_ + orbit_;
    transform().set_position(desired_position());
    transform().look_at(target->transform().position() + kUp * look_height);
}

void FollowCamera::on_start() { snap(); }

// The first finger to go down on the look area drags the view until it lifts; other fingers (a
// tap on a creature while the view turns) leave the drag alone.
void FollowCamera::read_drag() {
    Input* input = engine().system<Input>();
    const int count = input ? input->touch_count() : 0;
    int held = -1;
    for (int i = 0; i < count; ++i)
        if (dragging_ && input->touch_finger(i) == drag_finger_ && !input->touch_began(i)) held = i;
    if (held < 0) {
        dragging_ = false;
        for (int i = 0; i < count && !dragging_; ++i)
            if (input->touch_began(i) && input->touch_position(i).x >= drag_from_x * float(engine().device.screen_width)) {
                dragging_ = true;
                drag_finger_ = input->touch_finger(i);
                last_touch_ = input->touch_position(i);
            }
        return;
    }
    Vec2 p = input->touch_position(held);
    const int screen_height = engine().device.screen_height;
    Vec2 moved = (p - last_touch_) * (screen_height > 0 ? 720.0f / float(screen_height) : 1.0f);
    last_touch_ = p;
    orbit_ += moved.x * orbit_speed;
    pitch = glm::clamp(pitch - moved.y * orbit_speed, min_pitch, max_pitch);
}

// Turns the trailing direction towards the target's new place, seen from where the camera stood. The
// motion is taken within the target's parent, so a world root shifted under it is not a motion; a
// jump farther than the camera's distance in one frame is a teleport, after which it starts behind.
void FollowCamera::trail() {
    Transform& t = target->transform();
    Vec3 moved = t.local_position() - last_local_;
    if (length(moved) > distance) {
        snap();
        return;
    }
    last_local_ = t.local_position();
    if (Transform* parent = t.parent()) moved = parent->rotation() * moved;
    Vec3 stood = euler_degrees({pitch, yaw_, 0}) * Vec3(0, 0, -distance);
    Vec3 view = moved - stood;
    view.y = 0;
    if (length(view) > 1e-4f) trail_yaw_ = std::atan2(view.x, view.z) * kRadToDeg - orbit_;
}

void FollowCamera::on_late_update() {
    if (!target) return;
    float dt = engine().time.delta_time();
    trail();
    read_drag();
    if (!dragging_) orbit_ *= std::exp(-return_speed * dt);  // swing back from a drag
    yaw_ = trail_yaw_ + orbit_;
    Vec3 where = framed_;
    float wanted = framing_wanted(where);
    if (wanted > 0) framed_ = where;
    framing_ += (wanted - framing_) * (1 - std::exp(-3 * dt));
    Vec3 pivot = target->transform().position() + kUp * look_height;
    float follow = 1 - std::exp(-follow_speed * dt);
    Vec3 position = lerp(transform().position(), desired_position(), follow);
    // In front of whatever lies between the target and the camera, and above the ground. An animal in
    // the way makes the camera rise over it while it stays there.
    Vec3 arm = position - pivot;
    float reach = length(arm);
    bool animal_in_way = false;
    if (reach > 1e-4f) position = pivot + arm / reach * free_length(pivot, arm / reach, reach, &animal_in_way);
    lift_ += ((animal_in_way ? max_lift : 0.0f) - lift_) * (1 - std::exp(-4 * dt));
    if (const Terrain* terrain = Terrain::active())
        position.y = std::max(position.y, terrain->sample_height(position) + room());
    transform().set_position(position);
    transform().look_at(glm::mix(pivot, framed_ + kUp * look_height, 0.4f * framing_));
    find_faded_trees(position, pivot);
}

}  // namespace wc
