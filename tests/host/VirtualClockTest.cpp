/*
 * Checks the clock that gives a session its time: how it parses a start date, how it drives the
 * engine's clock, and how its record file carries time from one launch to the next. A launch is
 * played by constructing a VirtualClock on the test's save folder and calling start, then advance
 * for each frame and finish at the end. Later objects on the same folder read the record the
 * earlier one left, so the order of these calls matters within each test.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "engine/base/Clock.h"
#include "host/VirtualClock.h"
#include "tests/support/TestEnvironment.h"

namespace {

constexpr int64_t kSecond = 1000000000;

// The temporary stream closes at the end of the statement, so the record is on disk before a clock
// is built.
void writeRecord(const std::string& text) {
    std::ofstream(testsupport::saveFolder() + "/" + host::VirtualClock::RECORD_FILE) << text;
}

}  // namespace

TEST(VirtualClock, ReadsDatesInUtcAndRefusesAnythingElse) {
    struct Case {
        std::string text;
        // Optional, because zero is a valid answer: it is what 1970-01-01 gives.
        std::optional<int64_t> seconds;
    } cases[] = {
        {"1970-01-01", 0},
        {"2024-01-01T12:00:00", host::VirtualClock::kDefaultStartSeconds},
        {"2024-01-01T12:00:00Z", host::VirtualClock::kDefaultStartSeconds},
        {"2023-11-14T22:13:20", testsupport::kTestStartSeconds},
        {"2024-02-29", 1709164800},
        {"2000-03-01T00:00:01", 951868801},
        {"9999-12-31T23:59:59", 253402300799},
        {"2023-02-29", std::nullopt},
        {"1900-02-28", std::nullopt},
        {"1969-12-31", std::nullopt},
        {"2024-13-01", std::nullopt},
        {"2024-04-31", std::nullopt},
        {"2024-01-01T24:00:00", std::nullopt},
        {"2024-01-01 12:00:00", std::nullopt},
        {"2024-1-1", std::nullopt},
        {"tomorrow", std::nullopt},
        {"", std::nullopt},
    };
    // Refusals cover more than bad spelling: 1900-02-28 is a real day but lies before 1970,
    // 2023-02-29 falls in a common year, and hour 24 is not taken as the next midnight.
    for (const Case& c : cases) EXPECT_EQ(host::VirtualClock::parseDate(c.text), c.seconds) << c.text;
}

TEST(VirtualClock, StartsAtItsDateInAFreshSaveFolderAndTheEngineReadsIt) {
    host::VirtualClock clock(testsupport::saveFolder());
    EXPECT_EQ(clock.recordedNanoseconds(), std::nullopt);
    EXPECT_EQ(clock.start(host::VirtualClock::kDefaultStartSeconds),
              host::VirtualClock::kDefaultStartSeconds * kSecond);
    engine::Clock* engineClock = engine::Clock::getInstance();
    EXPECT_TRUE(engineClock->isManual());
    EXPECT_EQ(engineClock->nowSeconds(), host::VirtualClock::kDefaultStartSeconds);
    EXPECT_EQ(engineClock->localTime().tm_hour, 12);  // the zone is UTC

    // Integer division makes this step 16666666 ns; the expected sum below uses the same
    // expression, so the comparison is exact.
    clock.advance(kSecond / 60);
    clock.advance(3600 * kSecond);
    EXPECT_EQ(engineClock->nowNanoseconds(),
              (host::VirtualClock::kDefaultStartSeconds + 3600) * kSecond + kSecond / 60);
    EXPECT_EQ(clock.now(), engineClock->nowNanoseconds());
}

TEST(VirtualClock, ASecondLaunchStartsASecondAfterTheFirstEndedUnlessItsDateIsLater) {
    const int64_t date = host::VirtualClock::kDefaultStartSeconds;
    int64_t firstEnd = 0;
    {
        host::VirtualClock first(testsupport::saveFolder());
        first.start(date);
        first.advance(90 * kSecond);
        first.finish();
        firstEnd = first.now();
    }
    host::VirtualClock second(testsupport::saveFolder());
    EXPECT_EQ(second.recordedNanoseconds(), firstEnd);
    // The first run ended 90 s after the date, so this one starts at 91 s: the later of the
    // requested date and the record plus one second wins. A date a whole day on, as below, beats
    // the record.
    EXPECT_EQ(second.start(date), firstEnd + kSecond);

    host::VirtualClock later(testsupport::saveFolder());
    EXPECT_EQ(later.start(date + 86400), (date + 86400) * kSecond);
}

TEST(VirtualClock, ARunThatNeverFinishesLeavesARecordAheadOfEveryTimeItReached) {
    const int64_t date = host::VirtualClock::kDefaultStartSeconds;
    host::VirtualClock killed(testsupport::saveFolder());
    killed.start(date);
    int64_t reached = 0;
    // 9000 frames cover about 150 seconds without a finish. A new object reads the record after
    // each one, as a launch following a kill at that frame would.
    for (int frame = 0; frame < 60 * 150; ++frame) {
        killed.advance(kSecond / 60);
        reached = killed.now();
        ASSERT_GE(*host::VirtualClock(testsupport::saveFolder()).recordedNanoseconds(), reached) << frame;
    }
    killed.advance(7200 * kSecond);  // a clock step jumps past the record
    EXPECT_GE(*host::VirtualClock(testsupport::saveFolder()).recordedNanoseconds(), killed.now());
}

TEST(VirtualClock, ABrokenRecordIsLoggedOnceAndCountsAsNone) {
    for (const char* text : {"soon\n", "-5\n", "12abc\n", ""}) {
        writeRecord(text);
        testsupport::LogCapture log;
        host::VirtualClock clock(testsupport::saveFolder());
        // No extra second is added here, which shows the record was ignored rather than read as
        // some time; 12abc is not taken as 12.
        EXPECT_EQ(clock.start(1000), 1000 * kSecond) << text;
        EXPECT_EQ(log.count("the clock record"), 1u) << text;
    }
}
