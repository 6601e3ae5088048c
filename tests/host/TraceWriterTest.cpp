/*
 * Checks how the host's trace lines are formatted, written and hashed, and how the game's flow
 * reaches the session report. The tests build on each other: a TraceLine turns its values into
 * text, a TraceWriter appends that text with a newline and folds it into a running hash, and a
 * SessionReport feeds such a writer from the static GameFlow calls. Expected hashes come from a
 * separate FNV-1a here, so the writer is not compared with its own arithmetic.
 */
#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <fstream>
#include <iterator>
#include <limits>
#include <sstream>

#include "app/GameFlow.h"
#include "host/SessionReport.h"
#include "host/TraceLine.h"
#include "host/TraceWriter.h"
#include "tests/support/TestEnvironment.h"

namespace {

// Binary mode keeps newline bytes as they are on disk, so the text can be compared byte for byte
// with what was hashed. A file that cannot be opened gives an empty string.
std::string fileText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The FNV-1a hash of some bytes, spelt out.
uint64_t fnv1a(const std::string& bytes) {
    // Xor comes before the multiply, which is what makes this the 1a variant. The product wraps
    // modulo 2^64, and unsigned char keeps bytes above 0x7f from being sign-extended into the
    // hash.
    uint64_t hash = 14695981039346656037ull;
    for (unsigned char c : bytes) hash = (hash ^ c) * 1099511628211ull;
    return hash;
}

}  // namespace

// The table pins the rounding and the limits: halves go away from zero (1.5 gives 2, -1.5 gives
// -2), a negative that rounds to zero loses its sign (-0.0004 gives 0.000), and a request for 12
// decimals yields nine.
TEST(TraceLine, NumbersInFixedDecimalsWhateverTheLocale) {
    struct Case {
        double value;
        int decimals;
        std::string text;
    } cases[] = {
        {12.5, 3, "12.500"},    {-0.25, 3, "-0.250"},         {0.0005, 3, "0.001"},
        {-0.0005, 3, "-0.001"}, {-0.0004, 3, "0.000"},        {2.0 / 3.0, 2, "0.67"},
        {1e6, 0, "1000000"},    {7.0, 9, "7.000000000"},      {1.5, 0, "2"},
        {-1.5, 0, "-2"},        {3.14159, 12, "3.141590000"}, {123456789.125, 3, "123456789.125"},
    };
    // German writes a comma as the decimal point, so a formatter that followed LC_NUMERIC could
    // give 12,500 for 12.5. The setting is process-wide; the loop uses EXPECT, which does not
    // return early, so the reset below is reached even after a mismatch.
    std::setlocale(LC_NUMERIC, "de_DE.UTF-8");
    for (const Case& c : cases) EXPECT_EQ(host::TraceLine::fixed(c.value, c.decimals), c.text) << c.value;
    std::setlocale(LC_NUMERIC, "C");
    EXPECT_EQ(host::TraceLine::fixed(std::nan(""), 2), "nan");
    EXPECT_EQ(host::TraceLine::fixed(-std::numeric_limits<double>::infinity(), 2), "-inf");
}

TEST(TraceLine, FrameWhatThenWordsAndFields) {
    const host::TraceLine line = host::TraceLine(42, "step")
                                     .field("phase", "running")
                                     .field("speed", 7.25, 3)
                                     .field("coins", int64_t{-3})
                                     .word("two words\tand\na line")
                                     .word("");
    // Whitespace inside a word becomes an underscore and an empty word a dash, so a space in the
    // line can only separate tokens.
    EXPECT_EQ(line.text(), "42 step phase running speed 7.250 coins -3 two_words_and_a_line -");
}

TEST(TraceWriter, WritesEachLineAndHashesEveryByteOfThem) {
    const std::string path = testsupport::saveFolder() + "/trace.txt";
    host::TraceWriter trace;
    std::string error;
    ASSERT_TRUE(trace.open(path, error)) << error;
    trace.write(host::TraceLine(0, "scene").word("InitScene"));
    trace.write(host::TraceLine(301, "scene").word("GameScene"));
    ASSERT_TRUE(trace.close());
    // The newline that ends each line is part of the hashed bytes, and the file must be closed
    // before it is read back.
    const std::string expected = "0 scene InitScene\n301 scene GameScene\n";
    EXPECT_EQ(fileText(path), expected);
    EXPECT_EQ(trace.hash(), fnv1a(expected));
    EXPECT_EQ(trace.lineCount(), 2u);
    // The hash text is padded to 16 digits: 0xab gets fourteen zeros in front.
    EXPECT_EQ(host::TraceWriter::hashText(0xab), "00000000000000ab");

    // Without a file the same lines give the same hash; a changed line another.
    host::TraceWriter unwritten, changed;
    unwritten.write(host::TraceLine(0, "scene").word("InitScene"));
    unwritten.write(host::TraceLine(301, "scene").word("GameScene"));
    changed.write(host::TraceLine(0, "scene").word("InitScene"));
    changed.write(host::TraceLine(302, "scene").word("GameScene"));
    EXPECT_EQ(unwritten.hash(), trace.hash());
    EXPECT_NE(changed.hash(), trace.hash());
    EXPECT_FALSE(trace.open(testsupport::saveFolder() + "/no/such/folder/trace.txt", error));
    EXPECT_NE(error.find("cannot write the trace"), std::string::npos);
}

TEST(SessionReport, TellsTheGamesFlowWithTheFrameAndKeepsRealTimeOutOfTheTrace) {
    std::ostringstream out;
    host::TraceWriter trace;
    {
        // The report listens for as long as it lives, so the inner block ends it before the last
        // scene switch.
        host::SessionReport report(out, trace);
        report.setFrame(0);
        morvane::GameFlow::sceneDidSwitch("InitScene");
        report.setFrame(250);
        morvane::GameFlowDataLoad load;
        load.entries = 12;
        // The report shows one decimal: 3.25 reads as 3.3 and 40.04 as 40.0.
        load.readMilliseconds = 3.25;
        load.buildMilliseconds = 40.04;
        load.frames = 249;
        morvane::GameFlow::dataDidLoad(load);
        // The same load is told again with a failure set, which adds only the bracketed note to
        // its line.
        load.failure = "broken";
        morvane::GameFlow::dataDidLoad(load);
        morvane::GameFlow::dialogDidShow("cloudConflict");
        report.setFrame(260);
        morvane::GameFlow::dialogDidClose("cloudConflict");
    }
    morvane::GameFlow::sceneDidSwitch("MenuScene");  // told to nobody
    EXPECT_EQ(out.str(),
              "frame 0: scene InitScene\n"
              "frame 250: data loaded, 12 entries, read in 3.3 ms, built in 40.0 ms, 249 frames after the first "
              "scene's load\n"
              "frame 250: data loaded, 12 entries, read in 3.3 ms, built in 40.0 ms, 249 frames after the first "
              "scene's load (not read: broken)\n"
              "frame 250: dialog shown cloudConflict\n"
              "frame 260: dialog closed cloudConflict\n");
    // Five events were told but three are traced: both data loads carry measured milliseconds,
    // which would change the hash from run to run.
    EXPECT_EQ(trace.lineCount(), 3u);
    EXPECT_EQ(trace.hash(),
              fnv1a("0 scene InitScene\n250 dialog-shown cloudConflict\n260 dialog-closed cloudConflict\n"));
}
