/*
 * Feeds JSON text straight to SkeletonJsonReader::read and checks the data, the error text and the
 * log lines that come out. Good input goes through readText, and valueAt then samples one channel
 * of a timeline at a given time. Bad input calls read directly, which returns null and puts the
 * reason into the error string. Parts that are valid but not played don't fail the read; they are
 * logged instead.
 */
#include <gtest/gtest.h>

#include "skeleton/SkeletonJsonReader.h"
#include "tests/support/SmallStack.h"
#include "tests/support/TestEnvironment.h"

namespace {

using skeleton::SkeletonJsonReader;
using skeleton::Timeline;

// Uses EXPECT because gtest's ASSERT macros can't be used in a function that returns a value. A
// failed read therefore returns null, and callers that go on to use the data assert it first. The
// name "inline" is what later shows up in the log lines.
std::shared_ptr<skeleton::SkeletonData> readText(const std::string& text) {
    std::string error;
    auto data = SkeletonJsonReader::read(text, "inline", nullptr, error);
    EXPECT_TRUE(data) << error;
    return data;
}

// The buffer has four floats because a colour fills channels 0 to 3. Asking for a time before the
// first key fails the test, as valuesAt returns false there.
float valueAt(const skeleton::Animation& animation, size_t timeline, float time, int channel = 0) {
    float values[4] = {};
    EXPECT_TRUE(animation.getTimelines()[timeline].valuesAt(time, values));
    return values[channel];
}

TEST(SkeletonJsonReader, LinearSteppedAndBezierKeys) {
    auto data = readText(R"({"bones":[{"name":"root"}],"animations":{"A":{"bones":{"root":{
        "rotate":[{"time":0,"angle":0,"curve":"stepped"},{"time":1,"angle":10},
                  {"time":2,"angle":20,"curve":0.5,"c2":0,"c3":0.5,"c4":1},{"time":3,"angle":40}],
        "translate":[{"x":0,"y":0,"curve":[0.25,0,0.75,1]},{"time":1,"x":10,"y":-10}]}}}}})");
    ASSERT_TRUE(data);
    const auto& animation = data->animations[0];
    EXPECT_EQ(animation.getDuration(), 3.0f);
    // Linear blending would give 9.9 here, but the stepped key keeps its own angle of 0.
    EXPECT_EQ(valueAt(animation, 0, 0.99f), 0.0f) << "stepped holds until the next key";
    EXPECT_FLOAT_EQ(valueAt(animation, 0, 1.5f), 15.0f) << "linear";
    // Handles (0.5, 0) and (0.5, 1) mirror each other about the centre, so halfway in time is
    // halfway from 20 to 40.
    EXPECT_NEAR(valueAt(animation, 0, 2.5f), 30.0f, 0.01f) << "a symmetric curve passes the middle";
    // A straight line would give 24 at this time.
    EXPECT_LT(valueAt(animation, 0, 2.2f), 22.0f) << "eases in";
    EXPECT_EQ(valueAt(animation, 0, 5.0f), 40.0f) << "holds the last key";
    // The first translate key has no time and is read as 0, so 0.5 is the middle of the segment
    // and y is halfway to -10.
    EXPECT_NEAR(valueAt(animation, 1, 0.5f, 1), -5.0f, 0.01f);
    EXPECT_GT(valueAt(animation, 1, 0.8f, 0), 8.0f) << "eases out";
    float before[4];
    // Before the first key there is no value to give, unlike after the last one, which is held.
    EXPECT_FALSE(animation.getTimelines()[0].valuesAt(-0.1f, before));
}

TEST(SkeletonJsonReader, ReadsTheLayoutsOfOlderAndNewerEditors) {
    // Skins as a map by name, as editors before 3.8 wrote them.
    auto older = readText(R"({"bones":[{"name":"root"}],"slots":[{"name":"S","bone":"root","attachment":"a"}],
        "skins":{"default":{"S":{"a":{"width":4,"height":2},"mesh":{"type":"mesh","vertices":[]}}}}})");
    ASSERT_TRUE(older);
    EXPECT_TRUE(older->getDefaultSkin()->findAttachment(0, "a"));
    EXPECT_FALSE(older->getDefaultSkin()->findAttachment(0, "mesh")) << "kinds not played are skipped";

    // 4.x: rotate "value", "rgba" colours and Bezier handles per channel in the animation's own units.
    auto newer = readText(R"({"skeleton":{"spine":"4.1.17"},"bones":[{"name":"root"}],
        "slots":[{"name":"S","bone":"root"}],
        "animations":{"A":{"bones":{"root":{"rotate":[{"value":0,"curve":[0.25,0,0.75,10]},{"time":1,"value":10}]}},
                           "slots":{"S":{"rgba":[{"color":"ff000080"},{"time":0.5,"color":"00ff00ff"}]}}}}})");
    ASSERT_TRUE(newer);
    EXPECT_EQ(newer->version, "4.1.17");
    const auto& animation = newer->animations[0];
    ASSERT_EQ(animation.getTimelines().size(), 2u);
    // The second handle's 10 is an angle, not a fraction. The middle is then 0.375 * 10 + 0.125 *
    // 10 = 5; read as a fraction of the span it would come out at 38.75.
    EXPECT_NEAR(valueAt(animation, 0, 0.5f), 5.0f, 0.01f);
    EXPECT_LT(valueAt(animation, 0, 0.2f), 2.0f);
    EXPECT_EQ(animation.getTimelines()[1].kind(), Timeline::Kind::Color);
    // Hex 80 is 128, and the last pair of the colour is alpha, channel 3.
    EXPECT_NEAR(valueAt(animation, 1, 0.0f, 3), 128.0f / 255.0f, 1e-6f);
}

TEST(SkeletonJsonReader, RefusesWithAReason) {
    std::string error;
    EXPECT_FALSE(SkeletonJsonReader::read("", "x", nullptr, error));
    EXPECT_NE(error.find("malformed JSON"), std::string::npos);
    // 1e60 is valid JSON and fits a double, but it is beyond the largest float.
    EXPECT_FALSE(SkeletonJsonReader::read(R"({"bones":[{"name":"root","scaleX":1e60}]})", "x", nullptr, error));
    EXPECT_NE(error.find("out of range"), std::string::npos) << error;
    EXPECT_FALSE(SkeletonJsonReader::read(R"({"bones":[{"x":1}]})", "x", nullptr, error));
    EXPECT_NE(error.find("no name"), std::string::npos) << error;
    // The last value is one more than the largest 32-bit int; the others are far outside on either
    // side.
    for (const char* big : {"1e30", "-3e9", "2147483648"}) {
        std::string text = std::string(R"({"bones":[{"name":"root"}],"events":{"E":{"int":)") + big + "}}}";
        EXPECT_FALSE(SkeletonJsonReader::read(text, "x", nullptr, error)) << big;
        EXPECT_NE(error.find("out of range"), std::string::npos) << error;
    }
    auto fits = readText(R"({"bones":[{"name":"root"}],"events":{"E":{"int":-2147483648},"F":{"int":7.9}}})");
    ASSERT_TRUE(fits);
    // Written as a subtraction because 2147483648 doesn't fit an int, so its negation wouldn't be
    // an int literal either. The smallest int itself is accepted.
    EXPECT_EQ(fits->events[0].intValue, -2147483647 - 1);
    // A fraction is dropped, not rounded: 7.9 gives 7.
    EXPECT_EQ(fits->events[1].intValue, 7);
}

TEST(SkeletonJsonReader, SaysOnceForEachPartItDoesNotPlay) {
    const std::string text = R"({
        "skeleton": {"spine": "3.8.99"},
        "bones": [{"name": "root"}, {"name": "hand", "parent": "root"}],
        "slots": [{"name": "body", "bone": "root"}, {"name": "cape", "bone": "hand"}],
        "ik": [{"name": "reach", "bones": ["hand"], "target": "root"}],
        "transform": [{"name": "follow", "bones": ["hand"], "target": "root"}],
        "path": [],
        "skins": [{"name": "default", "attachments": {
            "body": {"body": {"type": "mesh", "uvs": [], "vertices": []},
                     "mask": {"type": "clipping", "end": "cape", "vertices": []},
                     "box": {"type": "boundingbox", "vertexCount": 0, "vertices": []}},
            "cape": {"cape": {"type": "linkedmesh", "parent": "body"},
                     "cape2": {"type": "mesh", "uvs": [], "vertices": []}}}}],
        "animations": {
            "RUN": {"bones": {"hand": {"rotate": [{"time": 0, "angle": 5}], "translatex": [{"time": 0}]}},
                    "slots": {"body": {"alpha": [{"time": 0}]}},
                    "ik": {"reach": [{"time": 0}]},
                    "deform": {"default": {"body": {"body": [{"time": 0}]}}},
                    "drawOrder": [{"time": 0}]},
            "JUMP": {"transform": {"follow": [{"time": 0}]}, "draworder": [{"time": 0}], "ik": {}}
        }
    })";
    // The capture must exist before the read, as the lines are logged while reading.
    testsupport::LogCapture log;
    auto data = readText(text);
    ASSERT_TRUE(data);
    EXPECT_EQ(data->animations.size(), 2u);
    // One line per kind for the whole file: the two meshes and the linked mesh share a line, and
    // so do drawOrder in RUN and draworder in JUMP. The empty path list, the empty ik map in JUMP
    // and the bounding box add none. The order counts too, since the whole list is compared.
    const std::vector<std::string> expected = {
        "skeleton: inline has IK constraints, which are not played; skipped",
        "skeleton: inline has transform constraints, which are not played; skipped",
        "skeleton: inline has meshes, which are not played; skipped",
        "skeleton: inline has clipping attachments, which are not played; skipped",
        "skeleton: inline has IK timelines, which are not played; skipped",
        "skeleton: inline has deform timelines, which are not played; skipped",
        "skeleton: inline has draw-order timelines, which are not played; skipped",
        "skeleton: inline has bone timelines \"translatex\", which are not played; skipped",
        "skeleton: inline has slot timelines \"alpha\", which are not played; skipped",
        "skeleton: inline has transform timelines, which are not played; skipped",
    };
    EXPECT_EQ(log.lines(), expected);

    log.clear();
    readText(R"({"bones": [{"name": "root"}], "ik": [], "animations": {"A": {"bones": {}}}})");
    EXPECT_TRUE(log.lines().empty()) << "nothing skipped, nothing said";
}

TEST(SkeletonJsonReader, RefusesADeeplyNestedFileOnASmallStack) {
    const std::string text = R"({"bones": )" + testsupport::deeplyNestedJson();
    std::string error;
    // Starts as true so that the check fails if the lambda never runs.
    bool read = true;
    testsupport::runOnSmallStack([&] { read = SkeletonJsonReader::read(text, "deep", nullptr, error) != nullptr; });
    EXPECT_FALSE(read);
    // The outer brace is level 1 and the nested text starts at offset 10. With one character per
    // level, level 128 opens at offset 136 and the refused level 129 at 137.
    EXPECT_EQ(error, "malformed JSON: nested deeper than 128 levels at offset 137");
}

}  // namespace
