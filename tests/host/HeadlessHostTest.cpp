#include <gtest/gtest.h>

#include <sstream>

#include "engine/FileUtils.h"
#include "engine/Random.h"
#include "host/HeadlessHost.h"
#include "tests/support/TestEnvironment.h"

TEST(HeadlessHost, SeedsEveryStreamAndUsesTheSaveFolder) {
    host::HostOptions options;
    options.resourceFolder = testsupport::saveFolder();
    options.saveFolder = testsupport::saveFolder() + "/save";
    options.frames = 2;
    options.seed = 12345;
    std::ostringstream out;
    ASSERT_EQ(host::HeadlessHost(options).run(nullptr, out), 0);
    EXPECT_EQ(engine::FileUtils::getInstance()->getWritablePath(), options.saveFolder);
    const uint32_t drawn = engine::random::next32();
    const int32_t drawn48 = engine::random::rand48().nextLong();

    engine::random::seedAll(12345);
    EXPECT_EQ(drawn, engine::random::next32());
    EXPECT_EQ(drawn48, engine::random::rand48().nextLong());
}
