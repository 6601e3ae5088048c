/*
 * Tests the effects an enemy shows for a named event by listing what the event adds to the back
 * and front effect layers as text lines, so that two events can be compared as plain lists.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "enemies/Enemy.h"
#include "engine/render/Sprite.h"
#include "run/ActionLayer.h"
#include "run/FXLayer.h"
#include "tests/support/EnemyArena.h"

using testsupport::EnemyArena;

namespace {

constexpr int SWORDMAN = 16;

// What one event adds to the two effect layers: each new picture by layer, frame and scale.
std::vector<std::string> effectsOf(EnemyArena& arena, morvane::Enemy& enemy, const std::string& event) {
    // The order matters: index 0 is labelled "back" below and index 1 "front".
    morvane::FXLayer* layers[] = {arena.layer()->getBackFXLayer(), arena.layer()->getFrontFXLayer()};
    // Children from these counts onward are taken as new, so effects left by an earlier call are
    // not listed again.
    size_t before[] = {layers[0]->getChildrenCount(), layers[1]->getChildrenCount()};
    enemy.addCommonEventFX(event, 0.0f);
    std::vector<std::string> added;
    for (size_t side = 0; side < 2; ++side) {
        const auto& children = layers[side]->getChildren();
        for (size_t i = before[side]; i < children.size(); ++i) {
            // A child that is no sprite still gets a line, as "node".
            const auto* sprite = dynamic_cast<const engine::Sprite*>(children[i]);
            added.push_back(std::string(side == 0 ? "back " : "front ") +
                            (sprite ? sprite->getSpriteFrameName() : std::string("node")) + " " +
                            std::to_string(children[i]->getScaleX()));
        }
    }
    return added;
}

}  // namespace

// "LAND" and "STOMP" show the same landing dust; a name outside the table shows nothing.
TEST(EnemyEffectsTest, LandingAndStompingLookAlikeAndAnUnknownEventShowsNothing) {
    EnemyArena arena;
    auto* enemy = dynamic_cast<morvane::Enemy*>(arena.spawn(SWORDMAN, 900.0f));
    ASSERT_NE(enemy, nullptr);
    const std::vector<std::string> land = effectsOf(arena, *enemy, "LAND");
    ASSERT_FALSE(land.empty());
    // Searching from position 0 makes this a prefix test, leaving the scale unchecked: "back
    // efx_land.png 1.000000" would give 0.
    EXPECT_EQ(land.front().rfind("back efx_land.png", 0), 0u) << land.front();
    EXPECT_EQ(effectsOf(arena, *enemy, "STOMP"), land);
    EXPECT_TRUE(effectsOf(arena, *enemy, "NO SUCH EVENT").empty());
}
