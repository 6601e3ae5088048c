/*
 * Feeds short texts in the session script language to host::InputScript and compares the events or
 * the error message that come back. Texts go through the parse helper, which fixes folder and
 * window, or through a file and load where the file itself matters. Accepted scripts are flattened
 * by described into one string per event. Refused ones are judged by their message, so rewording a
 * message in the parser means changing the tables here too.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "host/InputScript.h"
#include "tests/support/TestEnvironment.h"

namespace {

using Kind = host::ScriptEvent::Kind;

// Expected messages spell this size out as 1024x768, and the cases at its edge (1024 768 accepted,
// 1025 2 refused) depend on it, so it can't change alone.
const engine::Size kWindow(1024, 768);

std::optional<host::InputScript> parse(const std::string& text, std::string& error) {
    return host::InputScript::parse(text, testsupport::saveFolder(), kWindow, error);
}

// "frame kind id x y" of every event, for compact comparisons.
std::vector<std::string> described(const host::InputScript& script) {
    // A new event kind needs a name here: the lookup below uses at, which throws std::out_of_range
    // for a missing kind.
    static const std::map<Kind, std::string> kNames = {
        {Kind::TouchDown, "down"},     {Kind::TouchMove, "move"},        {Kind::TouchUp, "up"},
        {Kind::BackKey, "back"},       {Kind::Background, "background"}, {Kind::Foreground, "foreground"},
        {Kind::ClockForward, "clock"}, {Kind::Answer, "answer"},         {Kind::End, "end"},
    };
    std::vector<std::string> out;
    for (const host::ScriptEvent& e : script.events()) {
        std::string text = std::to_string(e.frame) + " " + kNames.at(e.kind);
        if (e.kind == Kind::TouchDown || e.kind == Kind::TouchMove || e.kind == Kind::TouchUp) {
            char point[64];
            // %g drops trailing zeros, which is why whole coordinates read 512 and others 10.5 or
            // 20.25 in the expected strings. It keeps six significant digits.
            std::snprintf(point, sizeof point, " %d %g %g", e.touchId, e.point.x, e.point.y);
            text += point;
        }
        if (e.kind == Kind::ClockForward) text += " " + std::to_string(e.nanoseconds);
        if (e.kind == Kind::Answer)
            text += std::string(" ") + host::answerKindName(e.answer.kind) + " " + e.answer.value;
        out.push_back(text);
    }
    return out;
}

void writeFile(const std::string& path, const std::string& bytes) {
    // Binary mode keeps line ends and zero bytes as given. The stream closes when the function
    // returns, so a load that follows sees the whole file.
    std::ofstream out(path, std::ios::binary);
    out << bytes;
}

}  // namespace

TEST(InputScript, EveryVerbBecomesItsEventsAtItsFrame) {
    // A tap is two events in the same frame, on touch 0 when no other finger is down. Clock steps
    // are given in seconds and stored in nanoseconds, so +3600 becomes 3600000000000.
    struct Case {
        std::string line;
        std::vector<std::string> events;
    } cases[] = {
        {"0 tap 512 384", {"0 down 0 512 384", "0 up 0 512 384"}},
        {"7 down 3 10.5 20.25", {"7 down 3 10.5 20.25"}},
        {"0 key back", {"0 back"}},
        {"4 background", {"4 background"}},
        {"12 clock +3600", {"12 clock 3600000000000"}},
        {"12 clock +0.000000001", {"12 clock 1"}},
        {"1 answer ad ok", {"1 answer ad ok"}},
        {"1 answer ad failed", {"1 answer ad failed"}},
        {"1 answer purchase cancelled", {"1 answer purchase cancelled"}},
        {"1 answer ab B", {"1 answer ab B"}},
        {"1 answer country FR", {"1 answer country FR"}},
        {"1 answer country none", {"1 answer country none"}},
        {"1 answer cloud none", {"1 answer cloud none"}},
        {"30 end", {"30 end"}},
        {"  5   tap   0 0   # a corner, spaces and a comment", {"5 down 0 0 0", "5 up 0 0 0"}},
        {"2 tap 1024 768", {"2 down 0 1024 768", "2 up 0 1024 768"}},
    };
    for (const Case& c : cases) {
        std::string error;
        auto script = parse(c.line, error);
        // This has to be an ASSERT because the next line dereferences the script; a refused row
        // therefore ends the test.
        ASSERT_TRUE(script) << c.line << ": " << error;
        EXPECT_EQ(described(*script), c.events) << c.line;
    }
}

TEST(InputScript, ASwipeMovesOnceAFrameAlongTheLineAndLiftsAtItsEnd) {
    std::string error;
    // The last number is the length in frames. From 100 200 to 400 50 in 3 frames, each move adds
    // 100 to x and takes 50 from y. The last move and the lift share frame 10 + 3 = 13.
    auto script = parse("10 swipe 100 200 400 50 3\n", error);
    ASSERT_TRUE(script) << error;
    EXPECT_EQ(described(*script),
              (std::vector<std::string>{"10 down 0 100 200", "11 move 0 200 150", "12 move 0 300 100",
                                        "13 move 0 400 50", "13 up 0 400 50"}));
    EXPECT_EQ(script->lastFrame(), 13u);
}

TEST(InputScript, StepsOfLaterLinesFallBetweenTheFramesOfARunningSwipe) {
    std::string error;
    // The swipe holds touch 0 through frame 2, so the tap in frame 1 gets the next free one, touch
    // 1. Within a frame the events keep the order of their lines, which puts the swipe's move
    // before the tap.
    auto script = parse(
        "# a swipe with a tap, a second finger and a back key under way\n"
        "0 swipe 0 0 20 0 2\n"
        "1 tap 5 5\n"
        "1 down 4 9 9\r\n"
        "2 up 4 9 9\n"
        "2 key back\n",
        error);
    ASSERT_TRUE(script) << error;
    EXPECT_EQ(described(*script),
              (std::vector<std::string>{"0 down 0 0 0", "1 move 0 10 0", "1 down 1 5 5", "1 up 1 5 5", "1 down 4 9 9",
                                        "2 move 0 20 0", "2 up 0 20 0", "2 up 4 9 9", "2 back"}));
}

TEST(InputScript, ABadLineIsRefusedWithItsNumberAndWhy) {
    struct Case {
        std::string text;
        std::string error;
    } cases[] = {
        {"0 tap 1 1\nfoo tap 1 1", "line 2: 'foo' is no frame number"},
        {"-1 tap 1 1", "line 1: '-1' is no frame number"},
        {"\n\n5", "line 3: a frame without a step"},
        {"0 jump", "line 1: unknown step 'jump'"},
        {"0 tap 1", "line 1: 'tap' is written tap X Y"},
        {"0 tap 1 2 3", "line 1: 'tap' is written tap X Y"},
        {"0 tap 1e3 2", "line 1: '1e3 2' is no point"},
        {"0 tap -1 2", "line 1: '-1 2' is no point"},
        {"0 tap 1,5 2", "line 1: '1,5 2' is no point"},
        {"0 tap 1025 2", "line 1: the point 1025 2 lies outside the window of 1024x768 points"},
        {"5 tap 1 1\n4 tap 1 1", "line 2: frame 4 comes before frame 5"},
        {"0 down 16 1 1", "line 1: '16' is no touch id (0 to 15)"},
        {"0 down 1 1 1\n1 down 1 2 2", "line 2: touch 1 is down already (line 1)"},
        {"0 move 2 1 1", "line 1: touch 2 is not down"},
        {"0 down 2 1 1\n1 up 2 1 1\n2 up 2 1 1", "line 3: touch 2 is not down"},
        {"0 swipe 1 1 9 9 4\n2 up 0 9 9", "line 2: touch 0 belongs to the swipe of line 1"},
        {"0 swipe 1 1 9 9 0", "line 1: '0' is no swipe length"},
        {"0 key home", "line 1: the only key is back, not 'home'"},
        {"0 background\n1 background", "line 2: the game is in the background since line 1"},
        {"0 background\n1 tap 3 3", "line 2: the game is in the background since line 1"},
        {"0 background\n1 key back", "line 2: the game is in the background since line 1"},
        {"0 foreground", "line 1: the game is not in the background"},
        {"0 down 3 1 1\n1 background", "line 2: touch 3 is still down (line 1)"},
        {"0 clock 60", "line 1: '60' is no clock step"},
        {"0 clock +0", "line 1: '+0' is no clock step"},
        {"0 clock +1.0000000001", "line 1: '+1.0000000001' is no clock step"},
        {"0 clock +-5", "line 1: '+-5' is no clock step"},
        {"0 answer video ok", "line 1: unknown answer 'video'"},
        {"0 answer ad maybe", "line 1: the ad answer is ok or failed, not 'maybe'"},
        {"0 answer purchase yes", "line 1: the purchase answer is ok, cancelled or failed"},
        {"0 answer ab C", "line 1: the ab answer is A or B, not 'C'"},
        {"0 answer country fr", "line 1: the country answer is two upper-case letters or none"},
        {"0 answer country FRA", "line 1: the country answer is two upper-case letters or none"},
        {"0 answer cloud nowhere.sav", "line 1: the cloud answer is none or a readable saved game"},
        {"0 end\n1 tap 1 1", "line 2: nothing may follow the end of line 1"},
        {"0 swipe 1 1 9 9 10\n5 end", "line 2: the swipe of line 1 goes on until frame 10"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(parse(c.text, error)) << c.text;
        // With a start position of 0, rfind can match only at the very beginning, so a row may
        // leave off the end of its message.
        EXPECT_EQ(error.rfind(c.error, 0), 0u) << c.text << "\n  gave: " << error;
    }
}

TEST(InputScript, RelativeFramesCountFromThePreviousLineAndLaterLinesFallBetweenARepeatsSteps) {
    // A +N frame counts from the frame where the previous line starts, not from where its swipe or
    // repeat ends: after a repeat from frame 4, +1 is frame 5. In until +N it counts from the
    // repeat's own first frame, so 4 every 4 until +9 has its limit at 13 and fires at 4, 8 and
    // 12.
    struct Case {
        std::string text;
        std::vector<std::string> events;
    } cases[] = {
        {"10 key back\n+5 key back\n+0 key back", {"10 back", "15 back", "15 back"}},
        {"3 swipe 0 0 2 0 2\n+1 key back", {"3 down 0 0 0", "4 move 0 1 0", "4 back", "5 move 0 2 0", "5 up 0 2 0"}},
        {"4 every 3 until 10 key back\n12 end", {"4 back", "7 back", "10 back", "12 end"}},
        {"4 every 4 until +9 key back\n+1 clock +1", {"4 back", "5 clock 1000000000", "8 back", "12 back"}},
        {"0 every 4 until 4 tap 8 8\n+2 every 4 until +4 tap 2 2",
         {"0 down 0 8 8", "0 up 0 8 8", "2 down 0 2 2", "2 up 0 2 2", "4 down 0 8 8", "4 up 0 8 8", "6 down 0 2 2",
          "6 up 0 2 2"}},
        {"5 every 1 until 5 background\n+1 foreground", {"5 background", "6 foreground"}},
    };
    for (const Case& c : cases) {
        std::string error;
        auto script = parse(c.text, error);
        ASSERT_TRUE(script) << c.text << ": " << error;
        EXPECT_EQ(described(*script), c.events) << c.text;
    }
}

TEST(InputScript, ABadRelativeFrameOrRepeatIsRefusedWithItsNumber) {
    struct Case {
        std::string text;
        std::string error;
    } cases[] = {
        {"# first\n+5 tap 1 1", "line 2: a frame of +FRAMES needs an earlier step"},
        {"0 tap 1 1\n+ tap 1 1", "line 2: '+' is no frame count to add"},
        {"0 tap 1 1\n+-2 tap 1 1", "line 2: '+-2' is no frame count to add"},
        {"0 tap 1 1\n+1.5 tap 1 1", "line 2: '+1.5' is no frame count to add"},
        {"999999999 tap 1 1\n+2 tap 1 1", "line 2: '+2' is no frame count to add (+0 to +1)"},
        {"0 tap 1 1\n+3", "line 2: a frame without a step"},
        {"0 every 0 until 9 tap 1 1", "line 1: '0' is no repeat gap"},
        {"0 every 2 till 9 tap 1 1", "line 1: a repeat is written FRAME every N until FRAME STEP"},
        {"9 every 2 until 3 tap 1 1", "line 1: the repeat from frame 9 until 3 runs backwards"},
        {"0 every 1 until 20000 tap 1 1", "line 1: the repeat from frame 0 until 20000 runs backwards or over 10000"},
        {"0 every 2 until 9", "line 1: a frame without a step"},
        {"0 every 2 until 9 end", "line 1: the end is never repeated"},
        {"0 tap 1 1\n0 every 2 until 4 background", "line 2: at frame 2 of its repeat, the game is in the background"},
        {"0 every 5 until 10 tap 1 1\n+3 background\n9 foreground", "line 1: at frame 5 of its repeat, the game is"},
        {"0 every 5 until 10 key back\n7 end", "line 2: the repeat of line 1 goes on until frame 10"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(parse(c.text, error)) << c.text;
        EXPECT_EQ(error.rfind(c.error, 0), 0u) << c.text << "\n  gave: " << error;
    }
}

TEST(InputScript, EveryTouchIdTakenLeavesNoneForATap) {
    std::string text;
    for (int id = 0; id < 16; ++id) text += "0 down " + std::to_string(id) + " 1 1\n";
    std::string error;
    // Fingers still down when the script ends are no error, so this text parses and the refusal
    // below comes from the tap alone.
    EXPECT_TRUE(parse(text, error)) << error;
    EXPECT_FALSE(parse(text + "1 tap 2 2\n", error));
    EXPECT_EQ(error, "line 17: every touch id is down");
}

TEST(InputScript, ACloudAnswerCarriesTheBytesOfItsFileFoundBesideTheScript) {
    const std::string folder = testsupport::saveFolder();
    // The length is given because a plain literal would end at the zero byte.
    writeFile(folder + "/copy.sav", std::string("a\0b", 3));
    writeFile(folder + "/session.txt", "3 answer cloud copy.sav\n9 answer cloud none\n");
    std::string error;
    auto script = host::InputScript::load(folder + "/session.txt", kWindow, error);
    ASSERT_TRUE(script) << error;
    const std::vector<host::ScriptedAnswer> answers = script->answers();
    ASSERT_EQ(answers.size(), 2u);
    EXPECT_EQ(answers[0].kind, host::AnswerKind::Cloud);
    EXPECT_EQ(answers[0].bytes, (std::vector<unsigned char>{'a', 0, 'b'}));
    EXPECT_EQ(answers[0].frame, 3u);
    EXPECT_EQ(answers[0].line, 1);
    EXPECT_EQ(answers[1].value, "none");
    EXPECT_TRUE(answers[1].bytes.empty());
}

TEST(InputScript, ALoadedScriptsErrorNamesItsFile) {
    const std::string path = testsupport::saveFolder() + "/bad.txt";
    writeFile(path, "# fine\n0 tap 1 1\n0 tap 1 1 1\n");
    std::string error;
    EXPECT_FALSE(host::InputScript::load(path, kWindow, error));
    EXPECT_EQ(error, path + ", line 3: 'tap' is written tap X Y");
    EXPECT_FALSE(host::InputScript::load(path + ".missing", kWindow, error));
    EXPECT_EQ(error, "cannot read the script " + path + ".missing");
}

TEST(InputScript, ASmallerWindowRefusesPointsOutsideIt) {
    std::string error;
    // Calls the parser directly because the helper fixes the window at 1024x768. The far edge
    // belongs to the window: x 640 passes and 641 doesn't.
    EXPECT_TRUE(host::InputScript::parse("0 tap 640 480", "", engine::Size(640, 480), error));
    EXPECT_FALSE(host::InputScript::parse("0 tap 641 480", "", engine::Size(640, 480), error));
    EXPECT_EQ(error, "line 1: the point 641 480 lies outside the window of 640x480 points");
}

TEST(InputScript, CommentsAndBlankLinesMakeAnEmptyScript) {
    std::string error;
    // Text without steps is a valid script, so the result is set but empty; a refused text would
    // give no result.
    auto script = parse("# nothing\n\n   \n# at all\n", error);
    ASSERT_TRUE(script) << error;
    EXPECT_TRUE(script->empty());
    EXPECT_EQ(script->lastFrame(), 0u);
}
