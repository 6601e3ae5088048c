/*
 * Checks the clock in manual mode, where time moves only when a test sets or advances it, then its
 * conversions to and from local time. The test environment starts it in manual mode at a fixed
 * second, on which the expected values are built.
 */
#include <gtest/gtest.h>

#include "engine/base/Clock.h"
#include "tests/support/TestEnvironment.h"

using engine::Clock;

TEST(Clock, ManualTimeStandsStillUntilSetOrAdvanced) {
    auto* clock = Clock::getInstance();
    ASSERT_TRUE(clock->isManual());
    EXPECT_EQ(clock->nowSeconds(), testsupport::kTestStartSeconds);
    EXPECT_EQ(clock->nowMilliseconds(), testsupport::kTestStartSeconds * 1000.0);

    clock->advanceSeconds(1.5);
    EXPECT_EQ(clock->nowMicroseconds(), testsupport::kTestStartSeconds * 1000000 + 1500000);
    clock->advanceNanoseconds(250);
    EXPECT_EQ(clock->nowNanoseconds(), testsupport::kTestStartSeconds * 1000000000 + 1500000250);
    EXPECT_DOUBLE_EQ(clock->nowMilliseconds(), testsupport::kTestStartSeconds * 1000.0 + 1500.00025);

    // Before the epoch, seconds and microseconds round down.
    clock->setManualTime(-1);
    // The manual time is now just below zero; plain integer division would cut both values to 0
    // instead of -1.
    EXPECT_EQ(clock->nowSeconds(), -1);
    EXPECT_EQ(clock->nowMicroseconds(), -1);

    clock->useSystemTime();
    EXPECT_FALSE(clock->isManual());
    EXPECT_GT(clock->nowSeconds(), testsupport::kTestStartSeconds);
}

TEST(Clock, LocalTimeFollowsTheTimeZone) {
    auto* clock = Clock::getInstance();
    struct Case {
        const char* zone;
        int hour;
        int day;
    } cases[] = {{"UTC", 22, 14}, {"Asia/Tokyo", 7, 15}, {"America/New_York", 17, 14}, {"XYZ-5:30", 3, 15}};
    for (const auto& c : cases) {
        Clock::setTimeZone(c.zone);
        const std::tm local = clock->localTime();
        EXPECT_EQ(local.tm_hour, c.hour) << c.zone;
        EXPECT_EQ(local.tm_mday, c.day) << c.zone;
        EXPECT_EQ(Clock::makeTime(local), testsupport::kTestStartSeconds) << c.zone;
    }
    // The loop leaves its last zone set, and makeTime() reads the broken-down time in the current
    // zone.
    Clock::setTimeZone("UTC");
    std::tm newYear{};
    newYear.tm_year = 124;
    newYear.tm_mon = 0;
    newYear.tm_mday = 1;
    // A negative value leaves it to the library to work out whether daylight saving applies.
    newYear.tm_isdst = -1;
    EXPECT_EQ(Clock::makeTime(newYear), 1704067200);
}
