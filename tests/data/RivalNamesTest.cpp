/*
 * Checks that a names list nested too deeply, parsed on a small stack, yields no entries and
 * exactly one log line naming the limit of 128.
 */
#include <gtest/gtest.h>

#include "data/RivalNames.h"
#include "tests/support/SmallStack.h"
#include "tests/support/TestEnvironment.h"

using morvane::RivalNames;

TEST(RivalNames, ADeeplyNestedFileGivesNoEntriesOnASmallStack) {
    const std::string text = R"({"names": [)" + testsupport::deeplyNestedJson();
    testsupport::LogCapture log;
    // Starts at 1 so that the zero below has to come from the parse.
    size_t entries = 1;
    testsupport::runOnSmallStack([&] { entries = RivalNames::parse(text).size(); });
    EXPECT_EQ(entries, 0u);
    EXPECT_EQ(log.lines().size(), 1u);
    EXPECT_EQ(log.count("RivalNames: names.json is missing or holds no \"names\" list (nested deeper than 128"), 1u);
}
