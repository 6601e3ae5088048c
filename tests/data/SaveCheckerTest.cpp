/*
 * Checks what is reported when a saved profile has heroes without armour or under the wrong key.
 * Hero records are written to the store, PlayerData loads them, and the resulting "error"
 * analytics events are read back as text. Each message starts with the place that ran the check
 * (load, save or cloudLoad), followed by all problems found, joined without a separator.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/DataManager.h"
#include "data/Inventory.h"
#include "data/PlayerData.h"
#include "data/SaveChecker.h"
#include "tests/support/ProfileBalance.h"
#include "tests/support/TestEnvironment.h"

using morvane::Card;
using morvane::DataManager;
using morvane::PlayerData;
using morvane::SaveChecker;

namespace {

// Returns the messages in the order they were sent. An error event with another errorID fails the
// calling test, so unrelated errors cannot slip into the comparison.
std::vector<std::string> errorMessages() {
    std::vector<std::string> messages;
    for (const auto& event : testsupport::analyticsEvents("error")) {
        EXPECT_EQ(testsupport::textParameter(event, "errorID"), "checkSaveGame");
        messages.push_back(testsupport::textParameter(event, "errorMessage"));
    }
    return messages;
}

engine::ValueMap card(const char* text) { return {{"id", text}, {"level", 1}}; }

// The id inside the record is separate from the key it is stored under, which lets a test put one
// hero into another's slot.
engine::ValueMap heroRecord(const char* text, const engine::ValueMap& armour) {
    return {{"id", text}, {"level", 1}, {"armour", armour}};
}

// Balance and inventory are loaded before each test, while the profile is left to the test, since
// loading it already runs the check.
class SaveCheckerTest : public ::testing::Test {
protected:
    void SetUp() override {
        testsupport::loadProfileBalance();
        morvane::Inventory::getInstance()->load();
    }

    // Stores the given hero records as the saved profile and loads it.
    static void loadWithHeroes(const engine::ValueMap& heroes) {
        DataManager::getInstance()->setValueMapForKey(PlayerData::charactersDataKey(), heroes);
        PlayerData::getInstance()->load();
    }
};

TEST_F(SaveCheckerTest, FullyDressedProfileSendsNothing) {
    PlayerData::getInstance()->load();
    // Takes the profile through a change and a cloud round trip as well, so that a complete
    // profile is shown to be quiet beyond the plain load.
    PlayerData::getInstance()->addMainCurrency(1);
    PlayerData::getInstance()->loadCloudDictionary(PlayerData::getInstance()->getCloudDictionary());
    EXPECT_TRUE(errorMessages().empty());
}

TEST_F(SaveCheckerTest, MissingPiecesOfTheFirstTwoClassesAreReportedInOrder) {
    const engine::ValueMap helmetAndBoots = {{"HELMET", card("ARMOUR_HELMET_C1_01")},
                                             {"BOOTS", card("ARMOUR_BOOTS_C1_01")}};
    // The first hero has two of six pieces, so four are reported, in the order weapon, wrist,
    // chest, magic. The second hero wears nothing but belongs to the third class, which is not
    // checked for armour.
    loadWithHeroes({{"CHARACTER_C1_01", heroRecord("CHARACTER_C1_01", helmetAndBoots)},
                    {"CHARACTER_C3_01", heroRecord("CHARACTER_C3_01", engine::ValueMap())}});
    EXPECT_EQ(errorMessages(), (std::vector<std::string>{"load_CHARACTER_C1_01 lost weapon.CHARACTER_C1_01 lost wrist."
                                                         "CHARACTER_C1_01 lost chest.CHARACTER_C1_01 lost magic."}));
}

TEST_F(SaveCheckerTest, EachPlaceNamesItself) {
    PlayerData* profile = PlayerData::getInstance();
    profile->load();
    // Hero 7 is the CHARACTER_C2_02 of the expected text. The removal itself produces the first
    // "save" message.
    profile->removeArmour(7, Card::ArmourType::MAGIC);
    // Taken after the removal, so the dictionary carries the gap into the cloud load.
    const engine::ValueMap section = profile->getCloudDictionary();
    profile->loadCloudDictionary(section);
    profile->load();
    const std::string problem = "CHARACTER_C2_02 lost magic.";
    // The cloud load saves first, so it reports "save" before "cloudLoad".
    EXPECT_EQ(errorMessages(), (std::vector<std::string>{"save_" + problem, "save_" + problem, "cloudLoad_" + problem,
                                                         "load_" + problem}));
}

TEST_F(SaveCheckerTest, HeroUnderAnotherHerosKeyIsReportedWithoutArmourTest) {
    // The record's armour is empty, yet no lost piece is reported: a hero in the wrong slot yields
    // the slot message alone.
    loadWithHeroes({{"CHARACTER_C1_01", heroRecord("CHARACTER_C2_01", engine::ValueMap())}});
    EXPECT_EQ(errorMessages(), (std::vector<std::string>{"load_Slot belongs to senji but hana appears instead."}));
}

TEST_F(SaveCheckerTest, RecordNamingACardThatIsNoHeroIsCheckedAsTheSlotsHero) {
    // The id names a weapon, so there is no other hero to report. The check falls back to the hero
    // of the key and finds its armour missing.
    loadWithHeroes({{"CHARACTER_C1_01", heroRecord("ARMOUR_WEAPON_C1_01", engine::ValueMap())}});
    const std::vector<std::string> messages = errorMessages();
    ASSERT_EQ(messages.size(), 1u);
    // rfind with position 0 matches at the start only, which makes this a prefix test.
    EXPECT_EQ(messages[0].rfind("load_CHARACTER_C1_01 lost weapon.", 0), 0u);
}

TEST_F(SaveCheckerTest, LongMessagesAreCut) {
    const std::string message = SaveChecker::errorMessage("save", std::string(600, 'x'));
    // A cut message has 511 characters: 5 for "save_", 503 of the text and 3 plus signs. One of
    // exactly 512 (5 + 507) still passes whole, so a cut message ends up one shorter than the
    // longest uncut one.
    EXPECT_EQ(message.size(), 511u);
    EXPECT_EQ(message, "save_" + std::string(503, 'x') + "+++");
    EXPECT_EQ(SaveChecker::errorMessage("save", std::string(507, 'x')).size(), 512u);

    // Four undressed heroes and three heroes in the wrong place make a message over the limit.
    engine::ValueMap heroes;
    for (const char* text : {"CHARACTER_C1_01", "CHARACTER_C1_02", "CHARACTER_C2_01", "CHARACTER_C2_02"}) {
        heroes[text] = heroRecord(text, engine::ValueMap());
    }
    for (const char* text : {"CHARACTER_C3_01", "CHARACTER_C3_02", "CHARACTER_C3_03"}) {
        heroes[text] = heroRecord("CHARACTER_C1_01", engine::ValueMap());
    }
    loadWithHeroes(heroes);
    const std::vector<std::string> messages = errorMessages();
    // All problems of one check travel in a single event.
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].size(), 511u);
    // 5 characters of prefix, 28 of the first problem and the first letter of the next one.
    EXPECT_EQ(messages[0].substr(0, 34), "load_CHARACTER_C1_01 lost weapon.C");
    EXPECT_EQ(messages[0].substr(508), "+++");
}

}  // namespace
