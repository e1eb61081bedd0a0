/*
 * Spawns the blast effect, then sorts the terrain's trees by their distance from this object: far
 * ones are collected unchanged, near ones each get a DeadReplace instance in their place. The
 * terrain's list is written back once, after the loop, so it does not change while it is being
 * read.
 */
#include "world/TreeExplosion.h"

#include <vector>

#include "platform/core/Engine.h"
#include "platform/input/Input.h"
#include "platform/physics/Rigidbody.h"
#include "platform/terrain/Terrain.h"

WC_REGISTER(TreeExplosion, wc::Behaviour, "TreeExplosion") {
    c.field("BlastRange", &TreeExplosion::BlastRange);
    c.field("BlastForce", &TreeExplosion::BlastForce);
    c.field("DeadReplace", &TreeExplosion::DeadReplace);
    c.field("Explosion", &TreeExplosion::Explosion);
    c.method("Explode", &TreeExplosion::Explode);
}

void TreeExplosion::on_update() {
    wc::Input* input = engine().system<wc::Input>();
    if (input && input->button_down("Fire1")) Explode();
}

void TreeExplosion::Explode() {
    wc::World& world = engine().world;
    wc::Vec3 centre = transform().position();
    wc::GameObject* parent = world.spawn_parent(game_object());
    if (Explosion) world.instantiate(*Explosion, centre, wc::identity_quat(), parent);

    wc::Terrain* terrain = wc::Terrain::active();
    if (!terrain || !DeadReplace) return;
    std::vector<wc::TreeInstance> kept;
    for (const wc::TreeInstance& tree : terrain->tree_instances()) {
        wc::Vec3 at = terrain->tree_world_position(tree);
        if (wc::distance(at, centre) >= BlastRange) {
            kept.push_back(tree);
            continue;
        }
        wc::GameObject* stand_in = world.instantiate(*DeadReplace, at, wc::identity_quat(), parent);
        if (auto* body = stand_in->get_component<wc::Rigidbody>()) {
            body->set_max_angular_velocity(1);
            // For a BlastRange of 30 the third argument is 170, far more than the distance of a
            // thrown tree, which is below 30.
            body->add_explosion_force(BlastForce, centre, BlastRange * 5 + 20, -20);
        }
    }
    terrain->set_tree_instances(std::move(kept));
}
