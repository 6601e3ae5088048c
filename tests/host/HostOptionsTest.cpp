#include <gtest/gtest.h>

#include "host/HostOptions.h"

TEST(HostOptions, ParsesEveryOptionAndRefusesBadValues) {
    std::string error;
    auto options = host::HostOptions::parse({"--frames", "12", "--seed", "7", "--save", "/tmp/x"}, error);
    ASSERT_TRUE(options);
    EXPECT_EQ(options->frames, 12u);
    EXPECT_EQ(options->seed, 7u);
    EXPECT_EQ(options->saveFolder, "/tmp/x");
    EXPECT_TRUE(options->snapshotFolder.empty());
    auto snapshots = host::HostOptions::parse({"--snapshot", "/tmp/shots", "--every", "30"}, error);
    ASSERT_TRUE(snapshots);
    EXPECT_EQ(snapshots->snapshotFolder, "/tmp/shots");
    EXPECT_EQ(snapshots->snapshotEvery, 30u);

    struct Case {
        std::vector<std::string> args;
        std::string error;
    };
    for (const Case& c : std::vector<Case>{{{"--frames", "-3"}, "bad value"},
                                           {{"--seconds", "0"}, "bad value"},
                                           {{"--seed", "99999999999"}, "bad value"},
                                           {{"--frames"}, "needs a value"},
                                           {{"--every", "0"}, "bad value"},
                                           {{"--bogus"}, "unknown option"}}) {
        error.clear();
        EXPECT_FALSE(host::HostOptions::parse(c.args, error));
        EXPECT_NE(error.find(c.error), std::string::npos) << error;
    }
}
