/*
 * Checks the story script as data and the messages built from it, without putting a layer on
 * screen. The first tests walk through StoryScript::all and hold each line to the rules for
 * numbers, maps, keys and placeholders. The later ones choose a level in NavigationManager and
 * read StoryLayer::messages, which finds the script for that level, fills in the hero's name and
 * loads the speakers' skeletons. The last one passes messagesOf a script of its own with faults in
 * it.
 */
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "app/LocalizableManager.h"
#include "app/NavigationManager.h"
#include "app/ResourcesManager.h"
#include "characters/SpineCache.h"
#include "engine/base/SafeFormat.h"
#include "engine/io/FileUtils.h"
#include "menus/StoryLayer.h"
#include "menus/StoryScript.h"
#include "menus/StorySpeaker.h"
#include "run/GameData.h"
#include "tests/support/BundledGame.h"
#include "tests/support/TestEnvironment.h"

namespace morvane {
namespace {

using Message = StoryLayer::Message;
using Mode = LevelLoader::Info::Mode;

// The bundled game on the first hero.
class StoryScriptTest : public ::testing::Test {
protected:
    void SetUp() override { testsupport::useBundledGame(); }
    // The level goes first because messages is told the type alone and looks up the rest in
    // NavigationManager.
    static std::vector<Message> messagesAt(Mode mode, const char* world, const char* level, StoryLayer::Type type) {
        NavigationManager::getInstance()->setLevel(mode, world, level);
        return StoryLayer::messages(type);
    }

    testsupport::LogCapture log;
};

TEST_F(StoryScriptTest, ThirtyScriptsOfOneHundredAndTwentyFiveLines) {
    size_t lines = 0;
    // A set drops duplicates, so 30 names for 30 scripts means that no two share one. Keys are
    // built from the script's name, and a shared name would mix up their texts.
    std::set<std::string> names;
    for (const StoryScript::Script& script : StoryScript::all()) {
        lines += script.lines.size();
        names.insert(script.name);
    }
    EXPECT_EQ(StoryScript::all().size(), 30u);
    EXPECT_EQ(names.size(), 30u);
    EXPECT_EQ(lines, 125u);
}

TEST_F(StoryScriptTest, EveryLineIsPlayableNumberedInOrderAndHasAnExpression) {
    for (const StoryScript::Script& script : StoryScript::all()) {
        int number = 0;
        for (const StoryScript::Line& line : script.lines) {
            const std::string place = StoryScript::placeOf(script, line);
            // Numbers have to run 1, 2, 3 without a gap, since the number is part of the key: a
            // wrong one would fetch another line's text or none.
            EXPECT_EQ(line.number, ++number) << place;
            EXPECT_EQ(StoryScript::problemOf(line), "") << place;
            // This needs its own check because a speaker without an entry for a state is still
            // shown, in its setup pose and with no icon, and would go unnoticed in play.
            EXPECT_TRUE(StorySpeaker::hasExpression(line.character, line.state)) << place;
        }
    }
}

// Only the first line of the first level of a story world carries a map, the world's own.
TEST_F(StoryScriptTest, MapsOpenEachStoryWorldOnce) {
    std::map<std::string, int> maps;
    for (const StoryScript::Script& script : StoryScript::all()) {
        for (size_t i = 0; i < script.lines.size(); ++i) {
            const int map = script.lines[i].map;
            // 0 stands for no map.
            if (map == 0) continue;
            EXPECT_EQ(i, 0u) << script.name;
            EXPECT_EQ(script.mode, LevelLoader::Info::PRIMARY_MODE) << script.name;
            EXPECT_STREQ(script.level, "1") << script.name;
            // Map and world carry the same number: map 3 has to belong to world "3".
            EXPECT_EQ(std::to_string(map), script.world) << script.name;
            ++maps[script.world];
        }
    }
    EXPECT_EQ(maps.size(), 8u);
}

// Every key is in the English texts, with one placeholder per hero name.
TEST_F(StoryScriptTest, EveryTextIsInTheEnglishLocalisationWithItsPlaceholders) {
    for (const StoryScript::Script& script : StoryScript::all()) {
        for (const StoryScript::Line& line : script.lines) {
            const std::string key = StoryScript::keyOf(script, line);
            const std::string text = LocalizableManager::getInstance()->getStringForKey(key);
            // A key that is not in the texts comes back as it is, so a text equal to its key is a
            // missing one.
            EXPECT_NE(text, key) << key;
            const auto kinds = engine::SafeFormat::placeholderKinds(text);
            // There is no value if the text cannot be read as a format; the assert stops here
            // before kinds is used.
            ASSERT_TRUE(kinds.has_value()) << key;
            EXPECT_EQ(kinds->size(), static_cast<size_t>(line.heroNames)) << key;
        }
    }
}

// The script's name, the line's number and its count of hero names are the parts that make up the
// key.
struct KeyCase {
    const char* script;
    int number;
    int heroNames;
    const char* key;
};

TEST_F(StoryScriptTest, KeysAreTheScriptNameTheTwoDigitNumberAndOnePlaceholderPerName) {
    const KeyCase cases[] = {
        {"STORY_1_8_START", 2, 1, "STORY_1_8_START_02 %s"},
        {"TUTORIAL_1_1_START", 1, 3, "TUTORIAL_1_1_START_01 %s %s %s"},
        {"STORY_2_1_START", 4, 0, "STORY_2_1_START_04"},
    };
    for (const KeyCase& c : cases) {
        StoryScript::Script script{c.script, LevelLoader::Info::PRIMARY_MODE, "1", "1", 0, {}};
        // Number 2 is written as 02 and one name adds one " %s"; with no names the key ends at the
        // digits. Speaker, state and map do not enter it.
        EXPECT_EQ(StoryScript::keyOf(script, {c.number, 0, 0, 0, c.heroNames}), c.key);
    }
}

TEST_F(StoryScriptTest, TheShopkeeperAndTheHeroTakeTurnsBeforeWorldTwoLevelThree) {
    const std::vector<Message> lines = messagesAt(LevelLoader::Info::PRIMARY_MODE, "2", "3", StoryLayer::BEFORE_LEVEL);
    ASSERT_EQ(lines.size(), 8u);
    const std::string hero = StoryLayer::heroName();
    EXPECT_EQ(hero, "Kaito");
    for (size_t i = 0; i < lines.size(); ++i) {
        const bool shopkeeper = i % 2 == 0;
        EXPECT_EQ(lines[i].character, shopkeeper ? Message::SHOPKEEPER : Message::HERO) << i;
        EXPECT_EQ(lines[i].position, shopkeeper ? Message::RIGHT : Message::LEFT) << i;
        EXPECT_EQ(lines[i].face, shopkeeper ? Message::MIRRORED : Message::AS_DRAWN) << i;
        // Comparing the two truth values checks both directions: the shopkeeper says the hero's
        // name in each of its lines, and the hero in none of his.
        EXPECT_EQ(lines[i].text.find(hero) != std::string::npos, shopkeeper) << lines[i].text;
    }
    EXPECT_EQ(lines[0].text, "Before you go on, Kaito, a word.");
}

TEST_F(StoryScriptTest, TheSamuraiUnmasksAfterWorldFourAndTheHeroHasTheLastWord) {
    const std::vector<Message> lines = messagesAt(LevelLoader::Info::PRIMARY_MODE, "4", "8", StoryLayer::AFTER_LEVEL);
    ASSERT_EQ(lines.size(), 8u);
    EXPECT_EQ(lines.front().character, Message::SAMURAI);
    // This first state starts the cut at the animation's event that the layer's own test waits
    // for.
    EXPECT_EQ(lines.front().state, Message::UNMASKING);
    EXPECT_EQ(lines.back().character, Message::HERO);
    EXPECT_EQ(lines.back().text, "Then Kaito will free them, one by one.");
}

TEST_F(StoryScriptTest, TheTutorialOpensWithTheHerosNameThreeTimes) {
    const std::vector<Message> lines = messagesAt(LevelLoader::Info::TUTORIAL_MODE, "1", "1", StoryLayer::BEFORE_LEVEL);
    ASSERT_EQ(lines.size(), 6u);
    size_t names = 0;
    // Each search starts one character after the last hit; starting at the hit itself would find
    // the same name forever.
    for (size_t at = lines[0].text.find("Kaito"); at != std::string::npos; at = lines[0].text.find("Kaito", at + 1)) {
        ++names;
    }
    EXPECT_EQ(names, 3u);
    // With no percent sign left, all the placeholders of the line have been filled.
    EXPECT_EQ(lines[0].text.find('%'), std::string::npos);
}

struct SilentLevel {
    Mode mode;
    const char* world;
    const char* level;
    StoryLayer::Type type;
};

// Each case misses by a different part: the level, the side of the level, the mode, a world that
// is not a number, and a later tutorial level. needsDisplay must agree with the empty list, so
// that no empty dialogue is opened.
TEST_F(StoryScriptTest, LevelsWithoutADialogueOpenNone) {
    const SilentLevel levels[] = {
        {LevelLoader::Info::PRIMARY_MODE, "1", "2", StoryLayer::BEFORE_LEVEL},
        {LevelLoader::Info::PRIMARY_MODE, "1", "1", StoryLayer::AFTER_LEVEL},
        {LevelLoader::Info::SECONDARY_MODE, "1", "1", StoryLayer::BEFORE_LEVEL},
        {LevelLoader::Info::TOURNAMENT_MODE, "medium", "1", StoryLayer::BEFORE_LEVEL},
        {LevelLoader::Info::TUTORIAL_MODE, "1", "2", StoryLayer::BEFORE_LEVEL},
    };
    for (const SilentLevel& level : levels) {
        NavigationManager::getInstance()->setLevel(level.mode, level.world, level.level);
        EXPECT_TRUE(StoryLayer::messages(level.type).empty()) << level.world << "-" << level.level;
        EXPECT_FALSE(StoryLayer::needsDisplay(level.type)) << level.world << "-" << level.level;
    }
}

TEST_F(StoryScriptTest, TheSpeakersSkeletonsAreLoadedWithTheLines) {
    NavigationManager::getInstance()->setCharacter(10);  // a boroller
    // The result is not used; the call is made because building the messages loads the skeletons.
    // The dragon and the chosen hero speak here, and the tower, which does not, must stay
    // unloaded.
    messagesAt(LevelLoader::Info::PRIMARY_MODE, "2", "8", StoryLayer::BEFORE_LEVEL);
    EXPECT_TRUE(SpineCache::getInstance()->getSkeletonData("spine_boss_dragon"));
    EXPECT_TRUE(SpineCache::getInstance()->getSkeletonData("spine_character_boroller"));
    EXPECT_FALSE(SpineCache::getInstance()->getSkeletonData("spine_boss_tower"));
}

// A text missing from the localisation shows its key with the name filled in; a line that cannot be
// played is left out. Both say where they stand.
TEST_F(StoryScriptTest, MissingTextsShowTheirKeyAndBadLinesAreSkippedWithTheirPlace) {
    const StoryScript::Script script{
        "STORY_9_9_START",
        LevelLoader::Info::PRIMARY_MODE,
        "9",
        "9",
        0,
        {{1, 0, 0, 0, 1}, {2, 42, 0, 0, 0}, {3, 1, 0, 9, 0}, {4, 1, 0, 0, 5}, {5, 2, 0, 0, 0}}};
    const std::vector<Message> lines = StoryLayer::messagesOf(script, "Kaito");
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].text, "STORY_9_9_START_01 Kaito");
    EXPECT_EQ(lines[1].text, "STORY_9_9_START_05");
    EXPECT_EQ(lines[1].character, Message::COMPANION);
    // The log gives the key with its placeholder, as it would have to stand in the localisation,
    // while the player sees it with the name filled in.
    EXPECT_EQ(log.count("STORY_9_9_START line 01: the text \"STORY_9_9_START_01 %s\" is missing"), 1u);
    EXPECT_EQ(log.count("STORY_9_9_START line 02 has a bad speaker 42; the line is skipped"), 1u);
    EXPECT_EQ(log.count("STORY_9_9_START line 03 has a bad map 9"), 1u);
    EXPECT_EQ(log.count("STORY_9_9_START line 04 has a bad hero names 5"), 1u);
}

}  // namespace
}  // namespace morvane
