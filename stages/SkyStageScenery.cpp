/*
 * Puts together the back and front scenery lists of a flying stage from groups of cloud, sun, moon
 * and effect sprites. scenery() turns the stage number into a frame prefix and calls the builder
 * at that place in its table; the builder fills the two lists with the help of the small group
 * functions above it. No sprite is made here: StageData expands the groups into entries. The
 * parallax indexes are keys into the ratio maps of StageData.cpp, so an index added or moved here
 * needs its ratio there, or its sprites get no scroll step.
 */
#include "stages/SkyStageScenery.h"

#include <cstdio>
#include <string>
#include <vector>

#include "stages/StageLoader.h"

namespace morvane {
namespace {

using namespace scenery;

const std::vector<exsp::FX> BACKDROP = {{exsp::STRETCH_OVER_WINDOW, 1}, {exsp::OPAQUE_BLENDING, 1}};
const std::vector<exsp::FX> FRONT_CLOUD = {{exsp::OPACITY, 150}};
const std::vector<exsp::FX> GLOW = {{exsp::ADDITIVE_OPACITY, 150}};

// For "stage03" and "clouds_01" the result is "stage03_clouds_01.png". The prefix is the plain
// stage name, even though the sky's own name ends in "_clouds".
std::string frame(const std::string& stage, const char* piece) { return stage + "_" + piece + ".png"; }

ParallaxGroup backdrop(const std::string& stage) {
    return sprite(frame(stage, "clouds_background")).z(0).scale(2).at(0.5f, 0.5f).fxs(BACKDROP);
}

// The six distant banks of one frame, one index each from 1 to 6.
ParallaxGroup banks(const std::string& stage, int z) {
    // The step is added once per sprite: x runs 0.33, 0.78, 1.23, 1.68, 2.13, 2.58 and y climbs
    // from 0.41 to 0.56. All six fit within the 3 window widths after which a bank comes round, so
    // a wider step needs a larger reallocation.
    return sprites(frame(stage, "clouds_back"), 6)
        .z(z)
        .indexRange(1, 6)
        .scale(2)
        .at(0.33f, 0.41f)
        .step(0.45f, 0.03f)
        .reallocation(3);
}

// Banks of two frames, three each, drawn smaller.
ParallaxGroup splitBanks(const std::string& stage) {
    // Same x positions and indexes as banks(), so the same ratios apply; the first frame takes
    // indexes 1 to 3 and the second 4 to 6.
    return sprites({{frame(stage, "clouds_back_01"), 3}, {frame(stage, "clouds_back_02"), 3}})
        .z(2)
        .indexRange(1, 6)
        .scale(1.5f)
        .at(0.33f, 0.45f)
        .step(0.45f, 0.03f)
        .reallocation(3);
}

// Cloud band `band` (1 to 4): z 2, 4, 6, 8 and index 7 to 10 (from `firstIndex`), above the horizon
// and, when mirrored, its upside-down copy below it first.
ParallaxGroup band(const std::string& stage, int band, int firstIndex, bool mirrored) {
    // Heights by band number less one, read without a range check, so `band` must be 1 to 4.
    static const float ABOVE[] = {0.7f, 0.8f, 0.83f, 0.87f};
    char piece[16];
    std::snprintf(piece, sizeof(piece), "clouds_%.2d", band);
    const float above = ABOVE[band - 1];
    // The copy mirrors the band about the middle height: band 1 at 0.7 has its copy at 0.3, and
    // the step of 0.4 leads from the copy back up to the band.
    const float below = 1.0f - above;
    ParallaxGroup clouds = mirrored
                               ? sprites(frame(stage, piece), 2).scales({-2, 2}).at(0.2f, below).step(0, above - below)
                               : sprite(frame(stage, piece)).scale(2).at(0.2f, above);
    // Band 3 with a first index of 7 gets z 6 and index 9. A band and its mirrored copy share that
    // one index, so they scroll together and the reflection stays under its cloud.
    return clouds.z(band * 2).index(firstIndex + band - 1).tiled().reallocation(2);
}

// Front clouds: one upside down at the top and one at the bottom, on two indexes.
ParallaxGroup frontPair(const std::string& stage, int firstIndex, float scale) {
    // The first sprite is flipped by its negative scale and sits at (0.52, 0.92); the step takes
    // the second to (0.15, 0.08), the spot frontSingle() uses. Both `firstIndex` and the index
    // after it must be in the stage's front ratio map.
    return sprites(frame(stage, "clouds_front"), 2)
        .z(1)
        .indexes({firstIndex, firstIndex + 1})
        .scales({-scale, scale})
        .at(0.52f, 0.92f)
        .step(-0.37f, -0.84f)
        .tiled()
        .reallocation(2)
        .fxs(FRONT_CLOUD);
}

// The index is a parameter because it differs by stage: 2 where another front group already
// scrolls on 1 (stages 1 and 3), 1 where this cloud is the whole front.
ParallaxGroup frontSingle(const std::string& stage, int index) {
    return sprite(frame(stage, "clouds_front"))
        .z(1)
        .index(index)
        .scale(2)
        .at(0.15f, 0.08f)
        .tiled()
        .reallocation(2)
        .fxs(FRONT_CLOUD);
}

// These groups carry an effect and no frame, so the stage name is not needed.
std::vector<ParallaxGroup> stars() {
    return {containers().z(0).at(0.5f, 0.85f).fx(exsp::STARS, 5), containers().z(0).at(0.3f, 0.75f).fx(exsp::STARS, 1),
            containers().z(0).at(0.7f, 0.8f).fx(exsp::STARS, 0.8f)};
}

// Thunder at five depths, then the rain, listed with the back but falling in front of everything.
std::vector<ParallaxGroup> storm() {
    std::vector<ParallaxGroup> groups;
    // Depths 1 to 5 give z 1, 3, 5, 7 and 9, the odd values around the cloud bands' 2, 4, 6 and 8,
    // so each flash has its own place between bands, the last one in front of them.
    for (int depth = 1; depth <= 5; ++depth)
        groups.push_back(containers().z(depth * 2 - 1).at(0.5f, 0.9f).fx(exsp::THUNDER, static_cast<float>(depth)));
    // onLayer() names the front layer for this group, as the list it sits in is expanded with the
    // back layer's name. Read FRONT_PARALLAX inside a function as here: it is built at start-up in
    // another source file, and the order between source files is not fixed.
    groups.push_back(containers().z(1).at(0.5f, 1.0f).fx(exsp::RAIN, 1).onLayer(StageLoader::FRONT_PARALLAX));
    return groups;
}

// Keeps the order of both lists. The two must be different vectors, since a vector cannot insert a
// range of its own elements.
void append(std::vector<ParallaxGroup>& to, const std::vector<ParallaxGroup>& more) {
    to.insert(to.end(), more.begin(), more.end());
}

// Bands 1 to 4 take indexes 7 to 10, right after the 1 to 6 of banks(), so the two can stand in
// one list without sharing a ratio.
std::vector<ParallaxGroup> bands(const std::string& stage, bool mirrored) {
    std::vector<ParallaxGroup> groups;
    for (int number = 1; number <= 4; ++number) groups.push_back(band(stage, number, 7, mirrored));
    return groups;
}

StageScenery mountains(const std::string& stage) {
    StageScenery s;
    const std::string sun = frame(stage, "clouds_sun");
    const std::string back = frame(stage, "clouds_back");
    // The six banks are written out because their places follow no fixed step, as banks() would
    // need. The upright bands come first and the flipped ones after them, whereas bands() lists
    // each flipped copy just before its own band. Heights still pair up to 1: 0.87 with 0.13, for
    // instance.
    s.back = {
        backdrop(stage),
        sprite(sun).z(1).scale(5).at(0.3f, 0.32f),
        sprite(sun).z(1).scale(2).at(0.3f, 0.32f).fxs(GLOW),
        sprite(back).z(2).index(1).scale(2).at(0.33f, 0.41f).reallocation(3),
        sprite(back).z(2).index(2).scale(2).at(0.78f, 0.73f).reallocation(3),
        sprite(back).z(2).index(3).scale(2).at(1.215f, 0.64f).reallocation(3),
        sprite(back).z(2).index(4).scale(2).at(1.65f, 0.52f).reallocation(3),
        sprite(back).z(2).index(5).scale(2).at(2.25f, 0.45f).reallocation(3),
        sprite(back).z(2).index(6).scale(2).at(2.7f, 0.61f).reallocation(3),
        sprite(frame(stage, "clouds_01")).z(2).index(7).scale(2).at(0.2f, 0.7f).tiled().reallocation(2),
        sprite(frame(stage, "clouds_02")).z(4).index(8).scale(2).at(0.2f, 0.8f).tiled().reallocation(2),
        sprite(frame(stage, "clouds_03")).z(6).index(9).scale(2).at(0.2f, 0.83f).tiled().reallocation(2),
        sprite(frame(stage, "clouds_04")).z(8).index(10).scale(2).at(0.2f, 0.87f).tiled().reallocation(2),
        sprite(frame(stage, "clouds_01")).z(2).index(7).scale(-2).at(0.2f, 0.3f).tiled().reallocation(2),
        sprite(frame(stage, "clouds_02")).z(4).index(8).scale(-2).at(0.2f, 0.2f).tiled().reallocation(2),
        sprite(frame(stage, "clouds_03")).z(6).index(9).scale(-2).at(0.2f, 0.17f).tiled().reallocation(2),
        sprite(frame(stage, "clouds_04")).z(8).index(10).scale(-2).at(0.2f, 0.13f).tiled().reallocation(2),
    };
    // The same two clouds as frontPair(stage, 1, 2) would give.
    s.front = {
        sprite(frame(stage, "clouds_front"))
            .z(1)
            .index(1)
            .scale(-2)
            .at(0.52f, 0.92f)
            .tiled()
            .reallocation(2)
            .fxs(FRONT_CLOUD),
        frontSingle(stage, 2),
    };
    return s;
}

StageScenery roofs(const std::string& stage) {
    StageScenery s;
    s.back = {backdrop(stage), banks(stage, 1)};
    append(s.back, bands(stage, true));
    append(s.back, storm());
    s.front = {frontPair(stage, 1, 4)};
    return s;
}

StageScenery desert(const std::string& stage) {
    const std::string sun = frame(stage, "clouds_sun");
    // Two sprites 2 widths apart that come round after 4, so the gap stays even: one at x 0.6 has
    // its partner at 2.6 and returns at 4.6. A change to the step needs twice that as
    // reallocation. Their indexes 11 to 13 have ratios only in the stage 3 sky map.
    auto details = [&](const char* piece, int z, int index, float x, float y) {
        return sprites(frame(stage, piece), 2)
            .z(z)
            .index(index)
            .scale(2)
            .at(x, y)
            .step(2.0f, 0)
            .reallocation(4)
            .alwaysDrawn();
    };
    StageScenery s;
    // The bands appear only in their flipped form, below the middle, which leaves the upper sky to
    // the details and banks.
    s.back = {
        backdrop(stage),
        sprite(sun).z(1).scale(5).at(0.3f, 0.32f),
        sprite(sun).z(1).scale(2).at(0.3f, 0.32f).fxs(GLOW),
        banks(stage, 2),
        sprite(frame(stage, "clouds_01")).z(2).index(7).scale(-2).at(0.2f, 0.3f).tiled().reallocation(2),
        details("clouds_detail_01", 2, 11, 0.6f, 0.6f),
        sprite(frame(stage, "clouds_02")).z(4).index(8).scale(-2).at(0.2f, 0.2f).tiled().reallocation(2),
        details("clouds_detail_02", 4, 12, 1.2f, 0.5f),
        sprite(frame(stage, "clouds_03")).z(6).index(9).scale(-2).at(0.2f, 0.17f).tiled().reallocation(2),
        details("clouds_detail_03", 8, 13, 1.8f, 0.4f),
        sprite(frame(stage, "clouds_04")).z(8).index(10).scale(-2).at(0.2f, 0.13f).tiled().reallocation(2),
    };
    // Spaced like the back details, here 2.5 widths apart with a round of 5: x 0.7 and 3.2.
    s.front = {
        sprites(frame(stage, "clouds_detail_front"), 2)
            .z(0)
            .index(1)
            .scale(2)
            .at(0.7f, 0.85f)
            .step(2.5f, 0)
            .reallocation(5),
        frontSingle(stage, 2),
    };
    return s;
}

// Stages 4 and 8: a sun, split banks and three bands from z 4.
StageScenery dojo(const std::string& stage) {
    StageScenery s;
    s.back = {
        backdrop(stage),
        sprite(frame(stage, "clouds_sun")).z(1).scale(2).at(0.7f, 0.7f).fx(exsp::ADDITIVE_OPACITY, 100),
        splitBanks(stage),
    };
    for (int number = 1; number <= 3; ++number) {
        char piece[16];
        std::snprintf(piece, sizeof(piece), "clouds_%.2d", number);
        // Bands 1, 2 and 3 get z 4, 6 and 8, indexes 7, 8 and 9, and heights 0.81, 0.87 and 0.93.
        // The map for this sky ends at index 9, so a fourth band would need a new ratio.
        s.back.push_back(sprite(frame(stage, piece))
                             .z(2 + number * 2)
                             .index(6 + number)
                             .scale(2)
                             .at(0.2f, 0.75f + 0.06f * number)
                             .tiled()
                             .reallocation(2));
    }
    s.front = {frontSingle(stage, 1)};
    return s;
}

StageScenery mountainsNight(const std::string& stage) {
    const std::string moon = frame(stage, "clouds_moon");
    StageScenery s;
    s.back = {
        backdrop(stage),
        containers().z(0).at(0.5f, 0.8f).fx(exsp::STARS, 1),
        sprite(moon).z(1).scale(3).at(0.7f, 0.7f),
        sprite(moon).z(1).scale(1.5f).at(0.7f, 0.7f).fxs(GLOW),
        banks(stage, 2),
    };
    append(s.back, bands(stage, false));
    s.front = {frontSingle(stage, 1)};
    return s;
}

StageScenery roofsSunset(const std::string& stage) {
    const std::string sun = frame(stage, "clouds_sun");
    StageScenery s;
    s.back = {
        backdrop(stage),
        sprite(sun).z(1).scale(2).at(0.3f, 0.4f),
        sprite(sun).z(1).scale(1).at(0.3f, 0.4f).fxs(GLOW),
        banks(stage, 2),
    };
    append(s.back, bands(stage, true));
    // Starts at 5 because this stage's front map holds the front cloud ratios at 5 and 6, where
    // the other paired fronts find them at 1 and 2.
    s.front = {frontPair(stage, 5, 4)};
    return s;
}

StageScenery desertNight(const std::string& stage) {
    const std::string moon = frame(stage, "clouds_moon");
    StageScenery s;
    s.back = {backdrop(stage)};
    append(s.back, stars());
    append(s.back, {
                       sprite(moon).z(1).scale(3).at(0.7f, 0.7f),
                       sprite(moon).z(1).scale(1.5f).at(0.7f, 0.7f).fxs(GLOW),
                       banks(stage, 2),
                   });
    append(s.back, bands(stage, true));
    s.front = {frontPair(stage, 1, 2)};
    return s;
}

}  // namespace

StageScenery SkyStageScenery::scenery(int stage) {
    using Builder = StageScenery (*)(const std::string&);
    // Place n holds the builder of stage n + 1. Stages 4 and 8 share dojo() yet show their own
    // images, since the frames are named from the prefix passed in.
    static const Builder BUILDERS[] = {mountains, roofs, desert, dojo, mountainsNight, roofsSunset, desertNight, dojo};
    // Must come before the table is read, as stage - 1 is used directly as its position.
    if (stage < 1 || stage > 8) return {};
    char name[16];
    std::snprintf(name, sizeof(name), "stage%.2d", stage);
    return BUILDERS[stage - 1](name);
}

}  // namespace morvane
