// The collision passes of one simulation step over a synthetic entity layer: N enemies walking left
// through the hero, S hero shots flying right, A hero strikes around the hero and O obstacles, at
// seeded positions. Each step moves everything, replaces the enemies that left on the left with new
// ones on the right, and runs the passes the way the action layer does: every contact through the
// tracker, strikes against the enemies nearest first, the hero's pass skipped for half a second of
// every second (a slide) with its ended contacts dropped. 10,000 steps per size: the time column is
// the time of one step; the counters give the circle tests per step and the tracker's record list,
// whose length must stay bounded (the mean of the second half of the steps no larger than the
// first's, beyond noise).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <vector>

#include "engine/base/AutoreleasePool.h"
#include "engine/base/Random.h"
#include "engine/base/ResetRegistry.h"
#include "run/ActionEntity.h"
#include "run/ActionEntityLayer.h"
#include "run/CollisionChecker.h"
#include "run/DamageArea.h"

namespace {

using morvane::ActionEntity;
using morvane::ActionEntityLayer;
using morvane::CollisionChecker;
using morvane::DamageArea;

constexpr float STEP = 1.0f / 60.0f;
constexpr float WIDTH = 1536.0f;  // the spawn window's right edge, 1.5 window widths
constexpr float HEIGHT = 480.0f;
constexpr float HERO_X = 205.0f;  // a fifth of the window
constexpr int SHOTS = 4;
constexpr int STRIKES = 2;
constexpr int OBSTACLES = 6;
constexpr int STEPS = 10000;

float randomIn(float low, float high) { return engine::random::uniformFloat(low, high); }

ActionEntity* spawn(ActionEntityLayer* layer, int type, float x, float y, const engine::Vec2& velocity) {
    ActionEntity* entity = ActionEntity::createWithType(type);
    layer->addEntity(entity, 0, -1);
    entity->setPosition(x, y);
    entity->setLinearVelocity(velocity);
    entity->setIsInvulnerable(true);
    return entity;
}

// The synthetic run: the hero, its strikes that follow it, and the rest.
struct SyntheticRun {
    explicit SyntheticRun(int enemies) : layer(ActionEntityLayer::create()) {
        engine::random::seedAll(42);
        CollisionChecker::getInstance()->enable(true);
        hero = spawn(layer.get(), 1, HERO_X, 40.0f, {0.0f, 0.0f});
        for (int i = 0; i < enemies; ++i) spawnEnemy(randomIn(0.0f, WIDTH));
        for (int i = 0; i < SHOTS; ++i)
            spawn(layer.get(), 12, randomIn(HERO_X, WIDTH), randomIn(0.0f, HEIGHT), {900.0f, 0.0f});
        for (int i = 0; i < STRIKES; ++i) {
            auto* strike = static_cast<DamageArea*>(spawn(layer.get(), 61, HERO_X, 60.0f, {}));
            strike->setTarget(hero, {40.0f * float(i + 1), 0.0f});
            strike->setCollisionRadius(3.2f);
        }
        for (int i = 0; i < OBSTACLES; ++i) spawn(layer.get(), 53, randomIn(0.0f, WIDTH), 20.0f, {-300.0f, 0.0f});
    }

    void spawnEnemy(float x) { spawn(layer.get(), 16, x, randomIn(0.0f, HEIGHT), {randomIn(-420.0f, -180.0f), 0.0f}); }

    void move() {
        const ActionEntityLayer::Entities all = layer->getEntities();
        for (ActionEntity* entity : all) {
            entity->setPosition(entity->getPosition() + entity->getLinearVelocity() * STEP);
            // The hero stands where it is put: its own step would let it fall off this groundless run.
            if (entity != hero) entity->update(STEP);
            if (entity->getPositionX() < -100.0f) {
                const bool enemy = entity->getCategory() == morvane::AEClassification::ENEMY;
                entity->erase(ActionEntity::LEFT_ALIVE_WINDOW);
                if (enemy) spawnEnemy(WIDTH);
            } else if (entity->getPositionX() > WIDTH + 100.0f) {
                entity->setPositionX(HERO_X);
            }
        }
    }

    void passes(int step) {
        CollisionChecker* tracker = CollisionChecker::getInstance();
        const ActionEntityLayer::Entities enemies = layer->getEnemies();
        // Strikes against the enemies, nearest first.
        for (ActionEntity* strike : layer->getCharacterDamageAreas()) {
            auto* area = static_cast<DamageArea*>(strike);
            area->setNumLeft(1000000);
            std::vector<ActionEntity*> nearest(enemies.begin(), enemies.end());
            const engine::Vec2 from = area->getRefPoint();
            std::stable_sort(nearest.begin(), nearest.end(), [&from](ActionEntity* a, ActionEntity* b) {
                return a->getRefPoint().distanceSquared(from) < b->getRefPoint().distanceSquared(from);
            });
            for (ActionEntity* enemy : nearest) {
                if (tracker->checkCollision(enemy, area).state == CollisionChecker::BEGAN)
                    area->damageEntity(enemy, 1.0f);
            }
        }
        // Shots against the enemies.
        for (ActionEntity* shot : layer->getCharacterShots()) {
            for (ActionEntity* enemy : enemies) {
                if (tracker->checkCollision(shot, enemy).state == CollisionChecker::BEGAN) enemy->drainHP(0, false, 12);
            }
        }
        // The enemies against the hero, skipped while sliding.
        const bool sliding = step % 60 >= 30;
        for (ActionEntity* enemy : enemies) {
            if (sliding) {
                tracker->dropEndedContact(enemy, hero);
            } else {
                tracker->checkCollision(enemy, hero);
            }
        }
        for (ActionEntity* obstacle : layer->getObstacles()) tracker->checkCollision(obstacle, hero);
    }

    engine::RefPtr<ActionEntityLayer> layer;
    ActionEntity* hero = nullptr;
};

void BM_CollisionPasses(benchmark::State& state) {
    {
        SyntheticRun run(static_cast<int>(state.range(0)));
        CollisionChecker* tracker = CollisionChecker::getInstance();
        tracker->resetStatistics();
        double recordSum[2] = {0.0, 0.0};
        size_t recordMax = 0;
        int step = 0;
        for (auto _ : state) {
            run.move();
            run.passes(step);
            recordSum[step * 2 / STEPS] += double(tracker->recordCount());
            recordMax = std::max(recordMax, tracker->recordCount());
            ++step;
            engine::AutoreleasePool::getInstance()->clear();
        }
        const double steps = double(step);
        state.counters["circle_tests_per_step"] = double(tracker->statistics().queries) / steps;
        state.counters["records_examined_per_step"] = double(tracker->statistics().recordsExamined) / steps;
        state.counters["mean_records"] = (recordSum[0] + recordSum[1]) / steps;
        state.counters["mean_records_first_half"] = recordSum[0] / (steps / 2.0);
        state.counters["mean_records_second_half"] = recordSum[1] / (steps / 2.0);
        state.counters["max_records"] = double(recordMax);
        state.counters["records_at_end"] = double(tracker->recordCount());
    }
    engine::AutoreleasePool::getInstance()->clear();
    engine::ResetRegistry::resetAll();
}
BENCHMARK(BM_CollisionPasses)->Arg(10)->Arg(50)->Arg(200)->Arg(400)->Iterations(STEPS)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
