/*
 * Checks the key-value store: defaults for absent keys, typed values and value maps that outlive a
 * restart, the cloud id and the local save time. The tests share no fixture and go straight to the
 * DataManager instance. Creating that instance already has an effect, since it asks the host for
 * an identifier when none is stored. For that reason the order of creating it, registering a host
 * and restarting matters in the cloud id tests.
 */
#include <gtest/gtest.h>

#include "data/DataManager.h"
#include "engine/base/Clock.h"
#include "host/JavaSideStandIn.h"
#include "platform/Bridge.h"
#include "tests/support/TestEnvironment.h"

using morvane::DataManager;

namespace {

// Reads the host's journal, which starts empty again after restartProcess(), so the number covers
// the current process.
size_t uuidsAsked() { return testsupport::javaSide().journal().count("generate_uuid"); }

}  // namespace

TEST(DataManager, FreshStoreGivesDefaultsAndTheFirstInstanceStoresACloudId) {
    DataManager* data = DataManager::getInstance();
    EXPECT_EQ(uuidsAsked(), 1u);
    const std::string id = data->getStringForKey(DataManager::cloudIdKey());
    EXPECT_FALSE(id.empty());
    EXPECT_EQ(data->getCloudId(), id);
    // Still one request: getCloudId() returned the stored id and did not ask for another.
    EXPECT_EQ(uuidsAsked(), 1u);

    EXPECT_FALSE(data->getBoolForKey("K"));
    // A different default for the same key gives a different answer, so reading a missing key does
    // not store the default it returns.
    EXPECT_TRUE(data->getBoolForKey("K", true));
    EXPECT_EQ(data->getIntegerForKey("K"), 0);
    EXPECT_EQ(data->getIntegerForKey("K", -4), -4);
    EXPECT_EQ(data->getFloatForKey("K"), 0.0f);
    EXPECT_EQ(data->getFloatForKey("K", 2.5f), 2.5f);
    EXPECT_EQ(data->getDoubleForKey("K"), 0.0);
    EXPECT_EQ(data->getDoubleForKey("K", 1.25), 1.25);
    EXPECT_EQ(data->getStringForKey("K"), "");
    EXPECT_EQ(data->getStringForKey("K", "x"), "x");
    EXPECT_TRUE(data->getDataForKey("K").empty());
    EXPECT_EQ(data->getDataForKey("K", {1, 2}), (DataManager::Data{1, 2}));
    EXPECT_TRUE(data->getValueMapForKey("K").empty());
    EXPECT_EQ(data->getLocalSaveTimestamp(), 0.0);
    EXPECT_FALSE(data->getBoolForKey(DataManager::validCloudSaveKey()));
    EXPECT_FALSE(data->getBoolForKey(DataManager::autoSignKey()));
    EXPECT_EQ(data->getStringForKey(DataManager::playerNameKey()), "");
    EXPECT_FALSE(data->signedIn);
}

TEST(DataManager, TheCloudIdStaysUntilDeletedThenANewOneIsMade) {
    const std::string first = DataManager::getInstance()->getCloudId();
    testsupport::restartProcess();
    EXPECT_EQ(DataManager::getInstance()->getCloudId(), first);
    // The new instance found the id in the store and did not turn to the host.
    EXPECT_EQ(uuidsAsked(), 0u);

    DataManager::getInstance()->deleteValueForKey(DataManager::cloudIdKey());
    // The id is made anew when the next instance starts, so deleting the key has to be followed by
    // a restart.
    testsupport::restartProcess();
    testsupport::javaSide().generate_uuid();  // the new process's host has handed out one already
    const std::string second = DataManager::getInstance()->getCloudId();
    EXPECT_FALSE(second.empty());
    EXPECT_NE(second, first);
}

TEST(DataManager, AHostWithoutIdentifiersLeavesNoEmptyId) {
    // Has to come before the first getInstance(), which would otherwise obtain and store an id.
    morvane::Bridge::registerHost(nullptr);
    DataManager* data = DataManager::getInstance();
    EXPECT_EQ(data->getCloudId(), "");
    // Nothing may be stored in this case. The same instance can then try again and gets an id once
    // a host is installed.
    EXPECT_EQ(data->getStringForKey(DataManager::cloudIdKey(), "absent"), "absent");
    testsupport::javaSide().install();
    EXPECT_FALSE(data->getCloudId().empty());
}

TEST(DataManager, TypedValuesSurviveARestart) {
    DataManager* data = DataManager::getInstance();
    data->setBoolForKey("B", true);
    data->setIntegerForKey("I", -123456);
    data->setFloatForKey("F", 0.75f);
    // Needs the full precision of a double; passing through a float would round this value by
    // thousands.
    data->setDoubleForKey("D", 1700000000123.5);
    data->setStringForKey("S", "caf\xc3\xa9 & <tea>");
    // Holds both ends of the byte range, and the leading 0 must not be taken for the end of the
    // data.
    data->setDataForKey("R", {0, 255, 7});
    data->setStringForKey("GONE", "x");
    data->deleteValueForKey("GONE");

    testsupport::restartProcess();
    data = DataManager::getInstance();
    EXPECT_TRUE(data->getBoolForKey("B"));
    EXPECT_EQ(data->getIntegerForKey("I"), -123456);
    EXPECT_EQ(data->getFloatForKey("F"), 0.75f);
    EXPECT_EQ(data->getDoubleForKey("D"), 1700000000123.5);
    EXPECT_EQ(data->getStringForKey("S"), "caf\xc3\xa9 & <tea>");
    EXPECT_EQ(data->getDataForKey("R"), (DataManager::Data{0, 255, 7}));
    EXPECT_EQ(data->getStringForKey("GONE", "absent"), "absent");
}

TEST(DataManager, ValueMapsReadBackEqualWithFloatsAsDoubles) {
    engine::ValueMap nested{{"list", engine::Value(engine::ValueVector{engine::Value(1), engine::Value("two")})},
                            {"flag", engine::Value(false)}};
    engine::ValueMap map{{"count", engine::Value(7)},
                         {"ratio", engine::Value(0.5f)},
                         {"time", engine::Value(1700000000000.25)},
                         {"name", engine::Value("a&b<c")},
                         {"nested", engine::Value(nested)}};
    DataManager::getInstance()->setValueMapForKey("MAP", map);
    const engine::ValueMap read = DataManager::getInstance()->getValueMapForKey("MAP");

    engine::ValueMap expected = map;
    // Floats are stored as doubles. 0.5 is exact in both types, so the type changes and the number
    // does not.
    expected["ratio"] = engine::Value(0.5);
    EXPECT_EQ(read, expected);
    EXPECT_EQ(read.at("ratio").getType(), engine::Value::Type::DOUBLE);
}

TEST(DataManager, TextThatIsNoValueMapReadsEmptyAndStaysUntilTheOwnerWrites) {
    DataManager* data = DataManager::getInstance();
    // Plain text, an unclosed map, a root that is not a map, and a map cut off inside a value.
    for (const char* text : {"plain words", "<dict><key>a</key>", "<array></array>", "<dict><key>a</key><integer>1"}) {
        data->setStringForKey("OWNED", text);
        // Created anew for each text, after the write, so the single line counted belongs to this
        // read.
        testsupport::LogCapture log;
        EXPECT_TRUE(data->getValueMapForKey("OWNED").empty()) << text;
        EXPECT_EQ(log.lines().size(), 1u) << text;
        EXPECT_EQ(log.count("ValueMapText: the value map under OWNED cannot be read"), 1u) << text;
        // A failed read must leave the text alone; it is the owner's next write that replaces it.
        EXPECT_EQ(data->getStringForKey("OWNED"), text);
    }
    data->setValueMapForKey("OWNED", engine::ValueMap{{"a", engine::Value(1)}});
    EXPECT_EQ(data->getValueMapForKey("OWNED").at("a").asInt(), 1);
}

TEST(DataManager, LocalSaveTimestampIsTheClockInMilliseconds) {
    DataManager* data = DataManager::getInstance();
    data->setLocalSaveTimestamp();
    EXPECT_DOUBLE_EQ(data->getLocalSaveTimestamp(), testsupport::kTestStartSeconds * 1000.0);
    // 2.5 seconds become 2500 ms, so the fraction of a second is kept.
    engine::Clock::getInstance()->advanceSeconds(2.5);
    data->setLocalSaveTimestamp();
    EXPECT_DOUBLE_EQ(data->getLocalSaveTimestamp(), testsupport::kTestStartSeconds * 1000.0 + 2500.0);
}
