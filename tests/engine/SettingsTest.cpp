/*
 * Checks that a value set in code wins over the environment, which wins over the settings file.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

#include "engine/base/Settings.h"
#include "tests/support/TestEnvironment.h"

TEST(Settings, ValuesComeFromOverrideThenEnvironmentThenFile) {
    const std::string path = testsupport::saveFolder() + "/settings.txt";
    std::ofstream(path) << "# addresses\n  support_mail = help@example.org \nstore_package_id=com.file\nbroken line\n";
    auto* settings = engine::Settings::getInstance();
    testsupport::LogCapture log;
    ASSERT_TRUE(settings->loadFile(path));
    EXPECT_EQ(log.count("line 4"), 1u);
    EXPECT_EQ(settings->get("support_mail"), "help@example.org");
    EXPECT_EQ(settings->get("unknown_setting"), "");

    setenv("SKYREAVE_STORE_PACKAGE_ID", "com.environment", 1);
    EXPECT_EQ(settings->get("store_package_id"), "com.environment");
    settings->set("store_package_id", "com.given");
    EXPECT_EQ(settings->get("store_package_id"), "com.given");
    // The environment is shared by the whole process, so the variable must not outlive this test.
    unsetenv("SKYREAVE_STORE_PACKAGE_ID");

    EXPECT_FALSE(settings->loadFile(testsupport::saveFolder() + "/missing.txt"));
    EXPECT_EQ(engine::Settings::environmentName("support_mail"), "SKYREAVE_SUPPORT_MAIL");
}
