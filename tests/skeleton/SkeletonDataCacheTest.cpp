/*
 * Loads skeletons by name through the SkeletonDataCache singleton and checks what is shared, what
 * is filled in from an atlas and what is refused. Tests either use the hero fixture or write small
 * JSON and atlas files into the save folder and make that the resource root. The cache outlives a
 * single test, so each written skeleton has a name of its own.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "skeleton/SkeletonDataCache.h"
#include "tests/support/SkeletonFixtures.h"

namespace {

using skeleton::SkeletonDataCache;

// The temporary stream closes at the end of the statement, so the text is on disk before the cache
// is asked to load it.
void writeFile(const std::string& name, const std::string& text) {
    std::ofstream(testsupport::saveFolder() + "/" + name) << text;
}

void useSaveFolderAsResources() { engine::FileUtils::getInstance()->setResourceRoot(testsupport::saveFolder()); }

TEST(SkeletonDataCache, LoadsTheFixtureOnceAndSharesIt) {
    auto data = testsupport::fixtureHeroSkeleton();
    ASSERT_TRUE(data);
    EXPECT_EQ(data->name, "fixture_hero");
    ASSERT_EQ(data->bones.size(), 4u);
    // Bones refer to their parent by index into the same list, so the parent is compared with an
    // index and not a name.
    EXPECT_EQ(data->bones[data->findBoneIndex("LEFT HAND")].parent, data->findBoneIndex("ARM"));
    EXPECT_EQ(data->bones[data->findBoneIndex("ARM")].setup.rotation, 90.0f);
    ASSERT_EQ(data->slots.size(), 4u);
    EXPECT_EQ(data->slots[1].name, "WEAPON");
    EXPECT_EQ(data->slots[1].attachment, "katana");
    ASSERT_TRUE(data->findSkin("RED"));
    EXPECT_TRUE(data->getDefaultSkin());
    EXPECT_EQ(data->events[data->findEventIndex("SLASH")].intValue, 3);
    EXPECT_GE(data->findEventIndex("STEP"), 0);

    struct Case {
        const char* animation;
        float duration;
    };
    for (Case c : {Case{"RUN", 1.0f}, {"ATTACK", 0.8f}, {"IDLE", 2.0f}, {"BLINK", 0.25f}}) {
        const auto* animation = data->findAnimation(c.animation);
        ASSERT_TRUE(animation) << c.animation;
        EXPECT_EQ(animation->getDuration(), c.duration) << c.animation;
    }

    auto* cache = SkeletonDataCache::getInstance();
    EXPECT_TRUE(cache->addSkeletonData("fixture_hero"));
    // Compares the pointers: adding a name that is already loaded succeeds and keeps the same
    // object, so earlier holders and later callers share it.
    EXPECT_EQ(cache->getSkeletonData("fixture_hero"), data);
}

TEST(SkeletonDataCache, SkeletonsShareOneAtlasWhoseSizesFillTheGaps) {
    useSaveFolderAsResources();
    // The region is packed as 30 by 20 but its original size is 32 by 24. The two differ so that
    // the checks at the end can tell which of them was used.
    writeFile("spine_enemies.atlas",
              "\nspine_enemies.png\nsize: 256,256\nformat: RGBA8888\nfilter: Linear,Linear\nrepeat: none\n"
              "head\n  rotate: false\n  xy: 2, 2\n  size: 30, 20\n  orig: 32, 24\n  offset: 1, 2\n  index: -1\n");
    // The attachment gives no width or height, which leaves a gap for the atlas to fill.
    const char* skeletonText =
        R"({"bones":[{"name":"root"}],"slots":[{"name":"HEAD","bone":"root","attachment":"head"}],)"
        R"("skins":{"default":{"HEAD":{"head":{}}}}})";
    writeFile("spine_enemies.json", skeletonText);
    writeFile("spine_enemies_big.json", skeletonText);

    auto* cache = SkeletonDataCache::getInstance();
    ASSERT_TRUE(cache->addSkeletonData("spine_enemies"));
    // The second argument names the atlas to use. Without it the cache would have to go by the
    // skeleton's own name, and no spine_enemies_big.atlas is written.
    ASSERT_TRUE(cache->addSkeletonData("spine_enemies_big", "spine_enemies"));
    auto small = cache->getSkeletonData("spine_enemies");
    auto big = cache->getSkeletonData("spine_enemies_big");
    ASSERT_TRUE(small && big);
    EXPECT_NE(small, big);
    // Two separate skeletons hold the very same atlas object, which the cache also hands out by
    // its name.
    EXPECT_EQ(small->atlas, big->atlas);
    EXPECT_EQ(cache->getAtlas("spine_enemies"), small->atlas);
    ASSERT_TRUE(small->atlas);
    EXPECT_EQ(small->atlas->getPages(), std::vector<std::string>{"spine_enemies.png"});
    const auto* head = big->getDefaultSkin()->findAttachment(0, "head");
    ASSERT_TRUE(head);
    // The size is the region's orig, 32 by 24, and not the packed 30 by 20.
    EXPECT_EQ(head->width, 32.0f);
    EXPECT_EQ(head->height, 24.0f);
}

TEST(SkeletonDataCache, WithoutAnAtlasSizesComeFromTheFileAlone) {
    auto data = testsupport::fixtureHeroSkeleton();
    ASSERT_TRUE(data);
    // A skeleton with no atlas still loads and its atlas stays null, so the sizes below can only
    // come from the JSON.
    EXPECT_FALSE(data->atlas);
    const auto* body = data->getDefaultSkin()->findAttachment(data->findSlotIndex("BODY"), "body");
    ASSERT_TRUE(body);
    EXPECT_EQ(body->width, 60.0f);
    EXPECT_EQ(body->height, 100.0f);
}

TEST(SkeletonDataCache, BadFilesAreRefusedWithOneLineNamingThem) {
    useSaveFolderAsResources();
    struct Case {
        const char* name;
        const char* text;  // null: no file at all
        const char* reason;
    };
    // Each entry is wrong in one way, and the reason is a piece of the expected log line. In
    // spine_bad_order, for example, the key at 0.5 follows the key at 1. Names must not repeat,
    // because a refused name stays refused in the cache.
    const Case cases[] = {
        {"spine_missing", nullptr, "file not found"},
        {"spine_malformed", R"({"bones":[{"name":"root"}],)", "malformed JSON"},
        {"spine_not_object", R"([1, 2])", "not an object"},
        {"spine_no_bones", R"({"slots":[]})", "no bones"},
        {"spine_bad_parent", R"({"bones":[{"name":"root"},{"name":"A","parent":"NOPE"}]})", "unknown bone \"NOPE\""},
        {"spine_bad_slot_bone", R"({"bones":[{"name":"root"}],"slots":[{"name":"S","bone":"GONE"}]})",
         "unknown bone \"GONE\""},
        {"spine_bad_animated_bone",
         R"({"bones":[{"name":"root"}],"animations":{"A":{"bones":{"X":{"rotate":[{"time":0}]}}}}})",
         "unknown bone \"X\""},
        {"spine_bad_skin_slot", R"({"bones":[{"name":"root"}],"skins":{"default":{"S":{}}}})", "unknown slot \"S\""},
        {"spine_bad_event", R"({"bones":[{"name":"root"}],"animations":{"A":{"events":[{"time":1,"name":"E"}]}}})",
         "unknown event \"E\""},
        {"spine_bad_number", R"({"bones":[{"name":"root","x":"far"}]})", "not a number"},
        {"spine_bad_order",
         R"({"bones":[{"name":"root"}],"animations":{"A":{"bones":{"root":{"rotate":[{"time":1},{"time":0.5}]}}}}})",
         "out of time order"},
        {"spine_bad_colour", R"({"bones":[{"name":"root"}],"slots":[{"name":"S","bone":"root","color":"red"}]})",
         "not a colour"},
        {"spine_twice", R"({"bones":[{"name":"root"},{"name":"root"}]})", "defined twice"},
    };
    auto* cache = SkeletonDataCache::getInstance();
    for (const Case& c : cases) {
        // A null text writes nothing, which gives the case of the file that isn't there.
        if (c.text) writeFile(std::string(c.name) + ".json", c.text);
        // A new capture for each case keeps the line count from including the cases before it.
        testsupport::LogCapture log;
        EXPECT_FALSE(cache->addSkeletonData(c.name)) << c.name;
        EXPECT_FALSE(cache->getSkeletonData(c.name)) << c.name;
        // Has to be an assertion that stops the test, since the next lines index the first log
        // line.
        ASSERT_EQ(log.lines().size(), 1u) << c.name;
        EXPECT_NE(log.lines()[0].find(std::string(c.name) + ".json"), std::string::npos) << log.lines()[0];
        EXPECT_NE(log.lines()[0].find(c.reason), std::string::npos) << log.lines()[0];
        // The second attempt fails again but adds no line, so a game that asks for a broken
        // skeleton repeatedly doesn't flood its log.
        EXPECT_FALSE(cache->addSkeletonData(c.name)) << c.name;
        EXPECT_EQ(log.lines().size(), 1u) << "refused once, reported once: " << c.name;
    }
}

}  // namespace
