// Ray casts through our physics API against the same casts made on Bullet directly, over a
// 512 m heightfield with 200 capsule bodies: 30-unit rays like the creatures' bite and ground rays.
// Both run in turn inside one benchmark so the overhead comes out as a ratio of one run.
// Budget: our overhead under 15 %.
#include <benchmark/benchmark.h>

#include <chrono>
#include <random>

#include "platform/core/Engine.h"
#include "platform/modules/EngineModules.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/terrain/Terrain.h"

namespace {

struct Ray {
    wc::Vec3 from, to;
};

void BM_RayCastOursAgainstBullet(benchmark::State& state) {
    wc::EngineConfig config;
    config.content_dir = WC_CONTENT_DIR;
    config.systems = wc::engine_systems();
    wc::Engine engine(config);
    auto* terrain = engine.world.create("Terrain")->add_component<wc::Terrain>();
    terrain->size = wc::Vec3(512, 40, 512);
    terrain->resolution = 513;
    terrain->rebuild();
    std::mt19937 random(5);
    std::uniform_real_distribution<float> across(10, 502), unit(-1, 1);
    for (int i = 0; i < 200; ++i) {
        wc::GameObject* o = engine.world.create("Capsule");
        wc::Vec3 p(across(random), 0, across(random));
        o->transform().set_position(wc::Vec3(p.x, terrain->sample_height(p), p.z));
        o->add_component<wc::CapsuleCollider>()->set_center(wc::Vec3(0, 1, 0));
        o->add_component<wc::Rigidbody>()->set_is_kinematic(true);
    }
    auto& physics = *engine.system<wc::PhysicsWorld>();
    physics.fixed_step(0.02f);

    // Rays from 1.5 units above the ground in every direction, so some hit capsules, some the ground.
    std::vector<Ray> rays;
    for (int i = 0; i < 4096; ++i) {
        wc::Vec3 p(across(random), 0, across(random));
        p.y = terrain->sample_height(p) + 1.5f;
        wc::Vec3 d = wc::normalized(wc::Vec3(unit(random), unit(random) * 0.5f - 0.2f, unit(random)));
        rays.push_back({p, p + d * 30.0f});
    }

    using Clock = std::chrono::steady_clock;
    double ours = 0, bullet = 0;
    long hits_ours = 0, hits_bullet = 0, casts = 0;
    for (auto _ : state) {
        auto t0 = Clock::now();
        for (const Ray& r : rays) {
            wc::RaycastHit hit;
            hits_ours += physics.ray_cast(r.from, r.to - r.from, hit, 30);
        }
        auto t1 = Clock::now();
        for (const Ray& r : rays) {
            wc::Vec3 point;
            hits_bullet += physics.bullet_ray_test(r.from, r.to, point);
        }
        auto t2 = Clock::now();
        ours += std::chrono::duration<double>(t1 - t0).count();
        bullet += std::chrono::duration<double>(t2 - t1).count();
        casts += long(rays.size());
    }
    state.counters["ours_per_s"] = double(casts) / ours;
    state.counters["bullet_per_s"] = double(casts) / bullet;
    state.counters["overhead_pct"] = (ours / bullet - 1) * 100;
    state.counters["hit_share"] = double(hits_ours) / double(casts);
    state.counters["same_hits"] = hits_ours == hits_bullet;
}

BENCHMARK(BM_RayCastOursAgainstBullet)->Unit(benchmark::kMillisecond)->MinTime(2);

}  // namespace
