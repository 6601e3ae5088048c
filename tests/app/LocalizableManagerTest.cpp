/*
 * Runs the text lookup against small fixture locale files and against the bundled English file.
 * The manager picks and loads its locale when the singleton is first requested, so a test sets the
 * resource root, search paths and device language before that point. Loops that need a fresh
 * manager reset the registry and then call SetUp again. Since a key without a text comes back as
 * itself, comparing a result with its key shows whether a translation exists, and captured log
 * lines show whether a load or a format fell back.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "app/LocalizableManager.h"
#include "data/Card.h"
#include "data/CardTable.h"
#include "engine/base/RefPtr.h"
#include "engine/base/ResetRegistry.h"
#include "engine/io/FileUtils.h"
#include "engine/scene/DeviceLanguage.h"
#include "run/GameMission.h"
#include "run/MiniMission.h"
#include "tests/support/SmallStack.h"
#include "tests/support/TestEnvironment.h"

namespace morvane {
namespace {

using engine::LanguageType;

class LocalizableManagerTest : public ::testing::Test {
protected:
    // Test bodies also call this directly after ResetRegistry::resetAll, so that the next manager
    // loads from the fixture folder again.
    void SetUp() override {
        engine::FileUtils::getInstance()->setResourceRoot(testsupport::fixturePath());
        engine::FileUtils::getInstance()->setSearchPaths({"localization"});
    }
    // The language has to be set before getInstance, because creation reads it to choose the file.
    // If the manager already exists, this changes only the device language; the loaded texts stay
    // until changeLocale is called.
    LocalizableManager* startWith(LanguageType language) {
        engine::DeviceLanguage::setCurrent(language);
        return LocalizableManager::getInstance();
    }
};

TEST_F(LocalizableManagerTest, DeviceLanguagesMapToTheirFileLocales) {
    struct Case {
        int language;
        const char* locale;
    };
    // The codes are plain ints so that -1 can be listed too; it and 19 expect English, just like
    // 0.
    const Case cases[] = {{0, "en_EN"},  {4, "de_DE"},  {8, "ko_KO"},  {9, "ja_JA"},  {11, "pt_PT"},
                          {13, "nb_NB"}, {16, "uk_UK"}, {18, "bg_BG"}, {19, "en_EN"}, {-1, "en_EN"}};
    LocalizableManager* texts = startWith(LanguageType::ENGLISH);
    for (const Case& c : cases) {
        // One manager serves all the cases because getDeviceLocale follows the current device
        // language on each call, not the locale that was loaded.
        engine::DeviceLanguage::setCurrent(static_cast<LanguageType>(c.language));
        EXPECT_EQ(texts->getDeviceLocale(), c.locale) << c.language;
    }
}

TEST_F(LocalizableManagerTest, LoadsTheDeviceLocaleAndShowsKeysItLacks) {
    // Capturing starts before the manager is created, so lines logged while loading count too.
    testsupport::LogCapture log;
    LocalizableManager* texts = startWith(LanguageType::PORTUGUESE);
    EXPECT_EQ(texts->getLocale(), "pt_PT");
    EXPECT_EQ(texts->getStringForKey("GREETING"), "Olá");
    // The English fixture has a text for TAGGED, yet Portuguese shows the key: a loaded locale is
    // not topped up key by key from English.
    EXPECT_EQ(texts->getStringForKey("TAGGED"), "TAGGED");
    EXPECT_EQ(texts->getStringForKey(""), "");
    // The device language still matches the loaded locale, so there is nothing to reload.
    EXPECT_FALSE(texts->changeLocale());
    EXPECT_TRUE(log.lines().empty());
}

TEST_F(LocalizableManagerTest, MissingOrBrokenLocaleFilesFallBackToEnglishWithOneLogLine) {
    for (LanguageType language : {LanguageType::FRENCH, LanguageType::ITALIAN, LanguageType::RUSSIAN}) {
        testsupport::LogCapture log;
        LocalizableManager* texts = startWith(language);
        // getLocale names the locale really in use, not the one the device asked for.
        EXPECT_EQ(texts->getLocale(), "en_EN");
        EXPECT_EQ(texts->getStringForKey("GREETING"), "Hello");
        EXPECT_EQ(log.lines().size(), 1u);
        // Drops the manager so that the next language goes through a full first load; without it
        // the second pass would get the English instance back and log nothing.
        engine::ResetRegistry::resetAll();
        SetUp();
    }
}

TEST_F(LocalizableManagerTest, ADeeplyNestedLocaleFileFallsBackToEnglishOnASmallStack) {
    const std::string folder = testsupport::saveFolder();
    // The resource root moves to this folder below, so the English fallback file must be there as
    // well.
    std::filesystem::copy_file(testsupport::fixturePath("localization/localization_en_EN.json"),
                               folder + "/localization_en_EN.json");
    // The temporary stream closes at the end of this statement, so the text is on disk before the
    // manager reads it.
    std::ofstream(folder + "/localization_ru_RU.json") << "{\"GREETING\": " << testsupport::deeplyNestedJson();
    engine::FileUtils::getInstance()->setResourceRoot(folder);
    // Both files lie directly in the root, so the localization search path is cleared.
    engine::FileUtils::getInstance()->setSearchPaths({});
    engine::DeviceLanguage::setCurrent(LanguageType::RUSSIAN);
    testsupport::LogCapture log;
    // The first getInstance does the parsing, so it runs on the small stack: parsing has to stop
    // at the depth limit instead of recursing as deep as the input goes. The call after it only
    // fetches the instance already loaded.
    testsupport::runOnSmallStack([] { LocalizableManager::getInstance(); });
    LocalizableManager* texts = LocalizableManager::getInstance();
    EXPECT_EQ(texts->getLocale(), "en_EN");
    EXPECT_EQ(texts->getStringForKey("GREETING"), "Hello");
    EXPECT_EQ(log.lines().size(), 1u);
    EXPECT_EQ(log.count("localization_ru_RU.json is missing or broken (nested deeper than 128 levels"), 1u);
}

TEST_F(LocalizableManagerTest, MembersThatAreNotTextsShowTheirKey) {
    LocalizableManager* texts = startWith(LanguageType::ENGLISH);
    EXPECT_EQ(texts->getStringForKey("NOT_A_TEXT"), "NOT_A_TEXT");
    // Markup inside a text is returned untouched; the lookup does not interpret the tag.
    EXPECT_EQ(texts->getStringForKey("TAGGED"), "</c:STORY_PLAYER_FILL;t:Ninja/> wins");
}

TEST_F(LocalizableManagerTest, WithoutAnyFileEveryTextIsItsKey) {
    // The save folder has no locale file at this point, so even the English fallback fails to
    // load.
    engine::FileUtils::getInstance()->setResourceRoot(testsupport::saveFolder());
    testsupport::LogCapture log;
    LocalizableManager* texts = startWith(LanguageType::ENGLISH);
    EXPECT_EQ(texts->getStringForKey("GREETING"), "GREETING");
    // English is both the requested locale and the fallback, but its failure is logged just once.
    EXPECT_EQ(log.lines().size(), 1u);
}

TEST_F(LocalizableManagerTest, ChangeLocaleReloadsOnlyWhenTheDeviceLanguageChanged) {
    LocalizableManager* texts = startWith(LanguageType::ENGLISH);
    engine::DeviceLanguage::setCurrent(LanguageType::GERMAN);
    // The loaded en_EN differs from the device's de_DE, so this reloads and returns true. The
    // second call below finds them equal and returns false.
    EXPECT_TRUE(texts->changeLocale());
    EXPECT_EQ(texts->getLocale(), "de_DE");
    EXPECT_EQ(texts->getStringForKey("GREETING"), "Hallo");
    EXPECT_FALSE(texts->changeLocale());
}

TEST_F(LocalizableManagerTest, TheBundledEnglishFileIsAFlatObjectOfTexts) {
    engine::FileUtils::getInstance()->setResourceRoot(testsupport::resourceRoot());
    testsupport::LogCapture log;
    LocalizableManager* texts = startWith(LanguageType::ENGLISH);
    EXPECT_EQ(texts->getLocale(), "en_EN");
    EXPECT_NE(texts->getStringForKey("INIT_TEXT_01"), "INIT_TEXT_01");
    EXPECT_NE(texts->getStringForKey("LOCAL_NOTIFICATION_THREE_DAYS_02"), "LOCAL_NOTIFICATION_THREE_DAYS_02");
    EXPECT_TRUE(log.lines().empty());
}

// Card nodes and card dialogs show these; a missing one shows its key on screen.
TEST_F(LocalizableManagerTest, TheBundledEnglishFileNamesAndDescribesEveryCardWithAText) {
    engine::FileUtils::getInstance()->setResourceRoot(testsupport::resourceRoot());
    startWith(LanguageType::ENGLISH);
    int checked = 0;
    for (Card::Id id = 0; id <= CardTable::LAST_ID; ++id) {
        const std::string text = Card::getDictionaryId(id);
        // Ids without a dictionary id or without a type have no text to check.
        if (text.empty() || Card::typeWithId(id) == Card::Type::NONE) continue;
        EXPECT_NE(Card::nameWithId(id), text) << id;
        // The description is searched for the dictionary id instead of compared with it, so a key
        // that merely contains the id is caught as well.
        EXPECT_EQ(Card::descriptionWithId(id).find(text), std::string::npos) << id;
        ++checked;
    }
    // The sum is 167. It keeps the test from passing because the skip above dropped more cards
    // than intended.
    EXPECT_EQ(checked, 10 + 120 + 31 + 6);
}

// Mission texts are looked up by keys built from each type's name, with the target when there is one.
TEST_F(LocalizableManagerTest, TheBundledEnglishFileDescribesEveryMissionAndMiniMission) {
    engine::FileUtils::getInstance()->setResourceRoot(testsupport::resourceRoot());
    startWith(LanguageType::ENGLISH);
    // The named enumerator is the upper bound, so a type added after it is not covered until this
    // bound moves. The same goes for TUTORIAL in the next loop.
    for (int type = 0; type <= MiniMission::LIMITED_POWERUP_BIG; ++type) {
        for (int target : {1, 3}) {
            const std::string text = MiniMission::getDescription(static_cast<MiniMission::Type>(type), target);
            EXPECT_EQ(text.find("MINI_MISSION_"), std::string::npos) << text;
        }
    }
    for (int type = 0; type <= GameMission::TUTORIAL; ++type) {
        engine::RefPtr<GameMission> mission(GameMission::create(static_cast<GameMission::Type>(type), 3));
        // An assertion that ends the test, because the mission is dereferenced below.
        ASSERT_NE(mission.get(), nullptr);
        const std::string key = GameMission::textKeyOfType(static_cast<GameMission::Type>(type));
        EXPECT_NE(mission->getDescriptionMessage(), key) << type;
        EXPECT_EQ(mission->getIntroMessage().find("INTRO "), std::string::npos) << mission->getIntroMessage();
    }
}

TEST_F(LocalizableManagerTest, FormattedTextsFillTheTranslationOrFallBackWhenItsPlaceholdersDoNotMatch) {
    struct Case {
        LanguageType language;
        const char* key;
        engine::SafeFormat::Args args;
        const char* text;
        size_t logLines;
    };
    // Each row walks one step of the fallback. German has a retries text whose placeholders do not
    // match, so the English text is filled and one line logged. Portuguese has no NAMED text, so
    // the key itself is the format and gives "NAMED Ana" silently. In the last row "two" cannot
    // fill %d in the translation or in the key, so the key comes back unfilled.
    const Case cases[] = {
        {LanguageType::ENGLISH, "HELPBUBBLE_RETRIES %d %d", {2, 3}, "2 of 3 retries left", 0},
        {LanguageType::PORTUGUESE, "HELPBUBBLE_RETRIES %d %d", {2, 3}, "Restam 2 de 3 tentativas", 0},
        {LanguageType::GERMAN, "HELPBUBBLE_RETRIES %d %d", {2, 3}, "2 of 3 retries left", 1},
        {LanguageType::GERMAN, "NAMED %s", {"Ana"}, "Willkommen, Ana", 0},
        {LanguageType::PORTUGUESE, "NAMED %s", {"Ana"}, "NAMED Ana", 0},
        {LanguageType::GERMAN, "MISSING %d", {5}, "MISSING 5", 0},
        {LanguageType::ENGLISH, "HELPBUBBLE_RETRIES %d %d", {"two"}, "HELPBUBBLE_RETRIES %d %d", 0},
    };
    for (const Case& c : cases) {
        LocalizableManager* texts = startWith(c.language);
        // Starts after the manager has loaded, so only lines from formatting are counted.
        testsupport::LogCapture log;
        EXPECT_EQ(texts->getFormattedStringForKey(c.key, c.args), c.text) << c.key;
        EXPECT_EQ(log.lines().size(), c.logLines) << c.key;
        engine::ResetRegistry::resetAll();
        SetUp();
    }
}

}  // namespace
}  // namespace morvane
