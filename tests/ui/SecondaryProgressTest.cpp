/*
 * Builds the progress bar of a challenge world in a test scene and checks its counts, icons,
 * trophy and completion animation. A test usually writes the level catalogue and stored states
 * with makeWorld(), then creates a bar with addBar() and reads its getters or the children of its
 * icon node. That order is needed because the bar works from the world state loaded before it.
 * Tiers told by the bar's callback gather in the fixture in order of arrival. Animations advance
 * through stepFrames(), at 60 frames a second.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "data/DataManager.h"
#include "engine/base/RefPtr.h"
#include "engine/render/ProgramCache.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/scene/Scene.h"
#include "run/WorldState.h"
#include "tests/support/LevelFixtures.h"
#include "tests/support/UiTest.h"
#include "ui/ClippingBar.h"
#include "ui/GameLabel.h"
#include "ui/SecondaryProgress.h"

namespace morvane {
namespace {

using engine::Sprite;
using Mode = LevelLoader::Info::Mode;

// One level of a challenge world: its state and whether its completion is still to be shown.
struct Level {
    // A 2 is a completed level and a 1 an unlocked one; 0 is neither.
    int state;
    bool fresh = false;
};

// The background is 480 x 160; the bar frame, 400 x 40, sits at (240, 60.8) of it.
class SecondaryProgressTest : public testsupport::UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        for (const char* sheet : {"texture_challenge.plist", "texture_flares.plist", "texture_modal.plist"})
            engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(sheet);
        engine::ProgramCache::getInstance()->loadProgram("shader_hueshift");
        scene = testsupport::runEmptyScene();
    }
    void TearDown() override {
        // A frame or program that cannot be found by name is expected to leave a line in the log,
        // so a wrong name fails any test of this fixture. The log is read before the base class
        // tears down.
        EXPECT_EQ(log.count("no sprite frame"), 0u);
        EXPECT_EQ(log.count("no program"), 0u);
        UiTest::TearDown();
    }
    // World `world` of the challenge mode with these levels, named "1", "2" and on.
    static void makeWorld(const std::string& world, const std::vector<Level>& levels) {
        std::vector<testsupport::LevelRow> rows;
        std::vector<std::string> names;
        // The names are finished before any row takes a c_str() from them: a growing vector may
        // move its strings, which would leave such a pointer dangling.
        for (size_t i = 0; i < levels.size(); ++i) names.push_back(std::to_string(i + 1));
        for (const std::string& name : names) rows.push_back({"SECONDARY_MODE", world.c_str(), name.c_str()});
        testsupport::loadLevelCatalogue(rows);
        for (size_t i = 0; i < levels.size(); ++i) {
            DataManager::getInstance()->setValueMapForKey(
                WorldState::levelStoredKey(Mode::SECONDARY_MODE, world, names[i]),
                engine::ValueMap{{"state", levels[i].state},
                                 {"unlocked", false},
                                 {"completed", levels[i].fresh},
                                 {"rank", 4},
                                 {"rank_updated", false}});
        }
        WorldState::getInstance()->load();
    }
    // Puts the bar in the scene so that its actions run as frames are stepped. The callback writes
    // into this fixture, which therefore has to outlive the bar's animations. A null bar is handed
    // back for the caller to assert on.
    SecondaryProgress* addBar(const std::string& world) {
        SecondaryProgress* bar = SecondaryProgress::create(world, [this](SecondaryProgress* source, Card::Rarity r) {
            EXPECT_NE(source, nullptr);
            tiers.push_back(static_cast<int>(r));
        });
        if (bar) scene->addChild(bar);
        return bar;
    }
    // The icon node holds the tier icons and the marker together, so they are told apart by frame
    // name. The order of the children is kept, which gives the icons from the lowest tier to the
    // highest. The cast relies on the children being sprites.
    static std::vector<Sprite*> icons(SecondaryProgress* bar) {
        std::vector<Sprite*> found;
        for (engine::Node* child : bar->getIconNode()->getChildren()) {
            auto* sprite = static_cast<Sprite*>(child);
            if (sprite->getSpriteFrameName().find("icon") != std::string::npos) found.push_back(sprite);
        }
        return found;
    }
    static size_t markers(SecondaryProgress* bar) {
        return static_cast<size_t>(std::count_if(bar->getIconNode()->getChildren().begin(),
                                                 bar->getIconNode()->getChildren().end(), [](engine::Node* child) {
                                                     return static_cast<Sprite*>(child)->getSpriteFrameName() ==
                                                            SecondaryProgress::MARKER_FRAME;
                                                 }));
    }

    engine::Scene* scene = nullptr;
    std::vector<int> tiers;
};

TEST_F(SecondaryProgressTest, PercentagesGiveTheirTiers) {
    // A tier is one full step of 20 %: 39 gives 1, 40 gives 2, and 99 stays at 4. A negative
    // percentage counts as tier 0.
    const struct {
        int percentage, tier;
    } rows[] = {{0, 0}, {19, 0}, {20, 1}, {39, 1}, {40, 2}, {60, 3}, {80, 4}, {99, 4}, {100, 5}, {-5, 0}};
    for (const auto& row : rows)
        EXPECT_EQ(SecondaryProgress::trophyLevelOf(row.percentage), row.tier) << row.percentage;
}

TEST_F(SecondaryProgressTest, FreshCompletionIsLeftForTheAnimationThatCountsItIn) {
    // Three of seven levels are completed, one of them fresh. Without it the bar shows 2 of 7 =
    // 28.57 %, rounded to 29; with it, 3 of 7 = 42.86 %, rounded to 43.
    makeWorld("1", {{2}, {2, true}, {2}, {1}, {0}, {0}, {0}});
    SecondaryProgress* bar = addBar("1");
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->getHero(), 3);
    EXPECT_EQ(bar->getTotalLevels(), 7);
    EXPECT_EQ(bar->getCompletedLevels(), 2);
    EXPECT_EQ(bar->getPercentage(), 29);
    EXPECT_EQ(bar->getLabel()->getString(), "29%");
    EXPECT_FLOAT_EQ(bar->getBar()->getPercentage(), 29);
    EXPECT_TRUE(bar->needsCompletedAnimation());
    EXPECT_TRUE(bar->isNotCompletedYet());
    // Building the bar has already cleared the stored flag, so from here on this bar alone knows
    // that an animation is due.
    EXPECT_FALSE(WorldState::getInstance()->getLevelData(Mode::SECONDARY_MODE, "1", "2").completed);

    int done = 0;
    bar->runCompleteLevelAnimation([&] {
        ++done;
        EXPECT_EQ(tiers, std::vector<int>{2}) << "the tier is told before the end";
    });
    EXPECT_EQ(playedSounds().back(), SecondaryProgress::BAR_SOUND);
    // After 15 frames, a quarter of a second, the tier is not told yet. The 31 frames in total
    // reach just past half a second, when all of it has to be done.
    testsupport::stepFrames(15);
    EXPECT_TRUE(tiers.empty());
    testsupport::stepFrames(16);
    EXPECT_EQ(done, 1);
    EXPECT_EQ(bar->getLabel()->getString(), "43%");
    EXPECT_FLOAT_EQ(bar->getBar()->getPercentage(), 43);
    // The label and the bar show the exact 43, while this value has moved to the threshold of the
    // tier just told, 2 x 20 = 40.
    EXPECT_EQ(bar->getPercentage(), 40) << "only the tier notifications move it";
    EXPECT_EQ(bar->getTrophyLevel(), 2);
    EXPECT_EQ(bar->getDimmedIcons().size(), 2u);  // rare reached, epic next

    // Built again: nothing fresh, the completion counted.
    SecondaryProgress* again = addBar("1");
    EXPECT_FALSE(again->needsCompletedAnimation());
    EXPECT_EQ(again->getPercentage(), 43);
}

TEST_F(SecondaryProgressTest, OnlyTheFirstFreshCompletionIsAnimated) {
    // All five levels are completed and two are fresh. One is held back, giving 4 of 5 = 80 %; the
    // other is counted at once.
    makeWorld("2", {{2, true}, {2, true}, {2}, {2}, {2}});
    SecondaryProgress* bar = addBar("2");
    EXPECT_TRUE(bar->needsCompletedAnimation());
    EXPECT_EQ(bar->getCompletedLevels(), 4);
    EXPECT_EQ(bar->getPercentage(), 80);
    // This goes by the states of the levels and not by the shown percentage, which still stands at
    // 80.
    EXPECT_FALSE(bar->isNotCompletedYet());
    for (const char* level : {"1", "2"})
        EXPECT_FALSE(WorldState::getInstance()->getLevelData(Mode::SECONDARY_MODE, "2", level).completed);
    // Without an end callback the animation still runs and still tells the tier.
    bar->runCompleteLevelAnimation(nullptr);
    testsupport::stepFrames(31);
    EXPECT_EQ(tiers, std::vector<int>{5});
    EXPECT_EQ(bar->getPercentage(), 100);
}

// Icon x: the middle of its 20 % of the bar frame, from 40 + 40 = 80 to 400; y at 0.65 of 160.
TEST_F(SecondaryProgressTest, IconsShowReachedNextAndLaterTiers) {
    // With five levels a completed one is worth exactly one tier, so the index of the next icon
    // equals the number of completed levels until none is left.
    const struct {
        std::vector<Level> levels;
        int percentage;
        int next;  // index of the enlarged icon; -1 for none
    } rows[] = {
        {{{1}, {0}, {0}, {0}, {0}}, 0, 0},
        {{{2}, {1}, {0}, {0}, {0}}, 20, 1},
        {{{2}, {2}, {2}, {1}, {0}}, 60, 3},
        {{{2}, {2}, {2}, {2}, {2}}, 100, -1},
    };
    for (const auto& row : rows) {
        makeWorld("4", row.levels);
        SecondaryProgress* bar = addBar("4");
        ASSERT_EQ(bar->getPercentage(), row.percentage);
        const std::vector<Sprite*> shown = icons(bar);
        ASSERT_EQ(shown.size(), 5u);
        const char* words[] = {"common", "rare", "epic", "legendary", "mythical"};
        size_t dimmed = 0;
        for (int i = 0; i < 5; ++i) {
            Sprite* icon = shown[static_cast<size_t>(i)];
            EXPECT_EQ(icon->getSpriteFrameName(), std::string("challenge_trophy_icon_") + words[i] + ".png");
            EXPECT_EQ(icon->getAnchorPoint(), engine::Vec2(0.5f, 0));
            EXPECT_FLOAT_EQ(icon->getPositionX(), 80.0f + 80.0f * static_cast<float>(i)) << i;
            // Icon i stands for 20 * (i + 1) %. At 60 the icons 0 to 2 are reached, 3 is the next
            // one, and 4 alone counts as dimmed.
            const bool reached = 20 * (i + 1) <= row.percentage;
            if (i == row.next) {
                EXPECT_FLOAT_EQ(icon->getScale(), 1.3f);
                EXPECT_FLOAT_EQ(icon->getPositionY(), 104) << i;
                EXPECT_GT(icon->getNumberOfRunningActions(), 0u) << "the next tier pulses";
            } else {
                EXPECT_FLOAT_EQ(icon->getScale(), 0.8f);
                // The foot of a small icon sits lower by a fifth of its drawn height, at 104 -
                // 7.68 = 96.32.
                EXPECT_FLOAT_EQ(icon->getPositionY(), 104 - 0.2f * 38.4f) << i;
                EXPECT_EQ(icon->getOpacity(), reached ? 255 : 100) << i;
                dimmed += !reached;
            }
        }
        EXPECT_EQ(bar->getDimmedIcons().size(), dimmed);
        EXPECT_EQ(markers(bar), row.next >= 0 ? 1u : 0u);
        bar->removeFromParent();
    }
}

TEST_F(SecondaryProgressTest, MarkerHangsUnderTheNextIcon) {
    makeWorld("1", {{1}, {0}});
    SecondaryProgress* bar = addBar("1");
    ASSERT_EQ(markers(bar), 1u);
    Sprite* marker = nullptr;
    for (engine::Node* child : bar->getIconNode()->getChildren())
        if (static_cast<Sprite*>(child)->getSpriteFrameName() == SecondaryProgress::MARKER_FRAME)
            marker = static_cast<Sprite*>(child);
    // The 16-high marker's top is 0.06 of the enlarged icon's 62.4 below the icon's foot at (80, 104).
    EXPECT_FLOAT_EQ(marker->getPositionX(), 80);
    // The marker is placed by its middle, hence the 8 for half its height: 104 - 8 - 3.744 =
    // 92.256.
    EXPECT_FLOAT_EQ(marker->getPositionY(), 104 - 8 - 0.06f * 62.4f);
}

TEST_F(SecondaryProgressTest, BigTrophyByTierAndEmptyStandByHeroClass) {
    // A single unlocked level keeps a world at 0 %, which shows the empty stand; its picture
    // depends on the world, and 99 gets the same one as world 1. With five levels, one, three and
    // five completed ones give tiers 1, 3 and 5.
    const struct {
        const char* world;
        std::vector<Level> levels;
        const char* frame;
        const char* fill;  // "" without
        float height;
        const char* meteor;
    } rows[] = {
        {"1", {{1}}, "challenge_notrophy_c1.png", "", 0.57f, ""},
        {"4", {{1}}, "challenge_notrophy_c2.png", "", 0.57f, ""},
        {"5", {{1}}, "challenge_notrophy_c3.png", "", 0.57f, ""},
        {"12", {{1}}, "challenge_notrophy_c4.png", "", 0.57f, ""},
        {"99", {{1}}, "challenge_notrophy_c1.png", "", 0.57f, ""},
        {"1",
         {{2}, {1}, {0}, {0}, {0}},
         "challenge_trophy_common_stroke.png",
         "challenge_trophy_common.png",
         0.45f,
         "particles_card_meteor_common.plist"},
        {"1",
         {{2}, {2}, {2}, {1}, {0}},
         "challenge_trophy_epic_stroke.png",
         "challenge_trophy_epic.png",
         0.52f,
         "particles_card_meteor_epic.plist"},
        {"1",
         {{2}, {2}, {2}, {2}, {2}},
         "challenge_trophy_mythical_stroke.png",
         "challenge_trophy_mythical.png",
         0.57f,
         "particles_card_meteor_mythical.plist"},
    };
    for (const auto& row : rows) {
        makeWorld(row.world, row.levels);
        SecondaryProgress* bar = addBar(row.world);
        ASSERT_NE(bar, nullptr) << row.world;
        Sprite* trophy = bar->getBigTrophy();
        ASSERT_NE(trophy, nullptr);
        EXPECT_EQ(trophy->getSpriteFrameName(), row.frame);
        if (*row.fill) {
            ASSERT_EQ(trophy->getChildrenCount(), 1u);
            EXPECT_EQ(static_cast<Sprite*>(trophy->getChildren().front())->getSpriteFrameName(), row.fill);
        } else {
            EXPECT_EQ(trophy->getChildrenCount(), 0u);
        }
        EXPECT_EQ(trophy->getProgramState()->getProgram()->getName(), "shader_hueshift");
        EXPECT_EQ(bar->getBigTrophyRelativePosition(), engine::Vec2(0.5f, row.height));
        EXPECT_EQ(bar->getBigTrophyMeteorParticles(), row.meteor);
        std::string explosion = row.meteor;
        // The two particle files differ in one word, as in particles_card_explosion_epic.plist. An
        // empty name has to skip this, as find() would return npos and replace() would throw.
        if (!explosion.empty()) explosion.replace(explosion.find("meteor"), 6, "explosion");
        EXPECT_EQ(bar->getBigTrophyExplosionParticles(), explosion);
        bar->removeFromParent();
    }
}

// Tier 1 has two sparkle points, each waiting 2.5 to 6.5 s before its first sparkle.
TEST_F(SecondaryProgressTest, TrophySparklesOnlyAtFullOpacity) {
    makeWorld("1", {{2}, {1}, {0}, {0}, {0}});
    SecondaryProgress* bar = addBar("1");
    // 254 is the nearest value below full opacity, so the second round shows that there is no
    // tolerance.
    for (uint8_t opacity : {uint8_t(255), uint8_t(254)}) {
        Sprite* trophy = bar->getBigTrophy();
        trophy->setOpacity(opacity);
        scene->addChild(trophy);
        size_t most = 0;
        bool flare = false;
        // Seven seconds outlast the longest wait of 6.5 s, so both points get their turn within
        // the loop.
        for (int frame = 0; frame < 7 * 60; ++frame) {
            testsupport::stepFrames(1);
            most = std::max(most, trophy->getChildrenCount());
            for (engine::Node* child : trophy->getChildren())
                flare = flare || static_cast<Sprite*>(child)->getSpriteFrameName() == SecondaryProgress::SPARKLE_FRAME;
            // At index 148 the loop has stepped 149 frames, or 2.483 s, so even the shortest wait
            // is not over. The one child is the trophy's fill.
            if (frame < 149) {
                ASSERT_EQ(trophy->getChildrenCount(), 1u) << "no sparkle before 2.5 s";
            }
        }
        EXPECT_EQ(most >= 3, opacity == 255) << int(opacity);
        EXPECT_EQ(flare, opacity == 255);
        trophy->removeFromParent();
    }
}

TEST_F(SecondaryProgressTest, NextLevelIsTheFirstUnlockedOne) {
    makeWorld("1", {{2}, {2}, {1}, {1}, {0}});
    SecondaryProgress* bar = addBar("1");
    const LevelData next = bar->nextLevel();
    EXPECT_EQ(next.id.level, "3");
    EXPECT_EQ(next.state, LevelState::UNLOCKED);

    makeWorld("1", {{2}, {2}});
    const LevelData none = addBar("1")->nextLevel();
    // With no unlocked level left the result is a placeholder. It has to be recognised by its id,
    // as its state reads COMPLETED like that of a real level.
    EXPECT_TRUE(none.id.notExists());
    EXPECT_EQ(none.state, LevelState::COMPLETED);
    EXPECT_EQ(none.rank, Rank::NONE);
    EXPECT_FALSE(none.unlocked || none.completed || none.rankUpdated);
}

TEST_F(SecondaryProgressTest, WorldWithoutLevelsShowsNoProgress) {
    // The catalogue knows world 1 alone, so world 3 has no levels. Its percentage has to come out
    // as 0 although the total to divide by is zero.
    testsupport::loadLevelCatalogue({{"SECONDARY_MODE", "1", "1"}});
    SecondaryProgress* bar = addBar("3");
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->getTotalLevels(), 0);
    EXPECT_EQ(bar->getPercentage(), 0);
    EXPECT_EQ(bar->getLabel()->getString(), "0%");
    EXPECT_FALSE(bar->needsCompletedAnimation());
    bool done = false;
    // Nothing is waiting to be counted in, yet the end callback has to run, or a caller that
    // continues from it would wait for ever.
    bar->runCompleteLevelAnimation([&] { done = true; });
    testsupport::stepFrames(31);
    EXPECT_TRUE(done);
    EXPECT_EQ(bar->getLabel()->getString(), "0%");
    EXPECT_TRUE(tiers.empty());
}

}  // namespace
}  // namespace morvane
