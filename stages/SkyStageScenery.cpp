#include "stages/SkyStageScenery.h"

#include <cstdio>
#include <string>
#include <utility>

#include "stages/StageLoader.h"

namespace morvane {
namespace {

using Frames = ParallaxGroup::Frames;

using namespace scenery;

const std::vector<exsp::FX> BACKDROP = {{0, 1}, {1, 1}};
const std::vector<exsp::FX> FRONT_CLOUD = {{2, 150}};
const std::vector<exsp::FX> GLOW = {{6, 150}};

std::string frame(const std::string& stage, const char* piece) { return stage + "_" + piece + ".png"; }

ParallaxGroup sprite(const std::string& name, int z, int index, float scale, engine::Vec2 position, bool repeat,
                     float factor, bool cullable, std::vector<exsp::FX> fxs = {}) {
    return ParallaxGroup::sprites(z, {Frames(name, 1)}, {index}, {scale}, repeat, factor, cullable, std::move(fxs),
                                  position);
}

ParallaxGroup backdrop(const std::string& stage) {
    return sprite(frame(stage, "clouds_background"), 0, 0, 2, {0.5f, 0.5f}, PLACED, 0, CULLABLE, BACKDROP);
}

// The six distant banks of one frame, one index each from 1 to 6.
ParallaxGroup banks(const std::string& stage, int z) {
    return ParallaxGroup::sprites(z, {Frames(frame(stage, "clouds_back"), 6)}, ParallaxGroup::indexRange(1, 6), {2},
                                  PLACED, 3, CULLABLE, {}, {0.33f, 0.41f}, {0.45f, 0.03f});
}

// Banks of two frames, three each, drawn smaller.
ParallaxGroup splitBanks(const std::string& stage) {
    return ParallaxGroup::sprites(
        2, {Frames(frame(stage, "clouds_back_01"), 3), Frames(frame(stage, "clouds_back_02"), 3)},
        ParallaxGroup::indexRange(1, 6), {1.5f}, PLACED, 3, CULLABLE, {}, {0.33f, 0.45f}, {0.45f, 0.03f});
}

// Cloud band `band` (1 to 4): z 2, 4, 6, 8 and index 7 to 10 (from `firstIndex`), above the horizon
// and, when mirrored, its upside-down copy below it first.
ParallaxGroup band(const std::string& stage, int band, int firstIndex, bool mirrored) {
    static const float ABOVE[] = {0.7f, 0.8f, 0.83f, 0.87f};
    char piece[16];
    std::snprintf(piece, sizeof(piece), "clouds_%.2d", band);
    const float above = ABOVE[band - 1];
    const float below = 1.0f - above;
    if (!mirrored) {
        return sprite(frame(stage, piece), band * 2, firstIndex + band - 1, 2, {0.2f, above}, TILED, 2, CULLABLE);
    }
    return ParallaxGroup::sprites(band * 2, {Frames(frame(stage, piece), 2)}, {firstIndex + band - 1}, {-2, 2}, TILED,
                                  2, CULLABLE, {}, {0.2f, below}, {0, above - below});
}

// Front clouds: one upside down at the top and one at the bottom, on two indexes.
ParallaxGroup frontPair(const std::string& stage, int firstIndex, float scale) {
    return ParallaxGroup::sprites(1, {Frames(frame(stage, "clouds_front"), 2)}, {firstIndex, firstIndex + 1},
                                  {-scale, scale}, TILED, 2, CULLABLE, FRONT_CLOUD, {0.52f, 0.92f}, {-0.37f, -0.84f});
}

ParallaxGroup frontSingle(const std::string& stage, int index) {
    return sprite(frame(stage, "clouds_front"), 1, index, 2, {0.15f, 0.08f}, TILED, 2, CULLABLE, FRONT_CLOUD);
}

ParallaxGroup container(int z, std::vector<exsp::FX> fxs, float x, float y) {
    return ParallaxGroup::containers(z, 1, 0, 0, std::move(fxs), {x, y});
}

std::vector<ParallaxGroup> stars() {
    return {container(0, {{18, 5}}, 0.5f, 0.85f), container(0, {{18, 1}}, 0.3f, 0.75f),
            container(0, {{18, 0.8f}}, 0.7f, 0.8f)};
}

// Thunder at five depths, then the rain, listed with the back but falling in front of everything.
std::vector<ParallaxGroup> storm() {
    std::vector<ParallaxGroup> groups;
    for (int depth = 1; depth <= 5; ++depth)
        groups.push_back(container(depth * 2 - 1, {{17, static_cast<float>(depth)}}, 0.5f, 0.9f));
    groups.push_back(container(1, {{15, 1}}, 0.5f, 1.0f).onLayer(StageLoader::FRONT_PARALLAX));
    return groups;
}

void append(std::vector<ParallaxGroup>& to, const std::vector<ParallaxGroup>& more) {
    to.insert(to.end(), more.begin(), more.end());
}

std::vector<ParallaxGroup> bands(const std::string& stage, bool mirrored) {
    std::vector<ParallaxGroup> groups;
    for (int number = 1; number <= 4; ++number) groups.push_back(band(stage, number, 7, mirrored));
    return groups;
}

StageScenery mountains(const std::string& stage) {
    StageScenery s;
    const std::string sun = frame(stage, "clouds_sun");
    const std::string back = frame(stage, "clouds_back");
    s.back = {
        backdrop(stage),
        sprite(sun, 1, 0, 5, {0.3f, 0.32f}, PLACED, 0, CULLABLE),
        sprite(sun, 1, 0, 2, {0.3f, 0.32f}, PLACED, 0, CULLABLE, GLOW),
        sprite(back, 2, 1, 2, {0.33f, 0.41f}, PLACED, 3, CULLABLE),
        sprite(back, 2, 2, 2, {0.78f, 0.73f}, PLACED, 3, CULLABLE),
        sprite(back, 2, 3, 2, {1.215f, 0.64f}, PLACED, 3, CULLABLE),
        sprite(back, 2, 4, 2, {1.65f, 0.52f}, PLACED, 3, CULLABLE),
        sprite(back, 2, 5, 2, {2.25f, 0.45f}, PLACED, 3, CULLABLE),
        sprite(back, 2, 6, 2, {2.7f, 0.61f}, PLACED, 3, CULLABLE),
        sprite(frame(stage, "clouds_01"), 2, 7, 2, {0.2f, 0.7f}, TILED, 2, CULLABLE),
        sprite(frame(stage, "clouds_02"), 4, 8, 2, {0.2f, 0.8f}, TILED, 2, CULLABLE),
        sprite(frame(stage, "clouds_03"), 6, 9, 2, {0.2f, 0.83f}, TILED, 2, CULLABLE),
        sprite(frame(stage, "clouds_04"), 8, 10, 2, {0.2f, 0.87f}, TILED, 2, CULLABLE),
        sprite(frame(stage, "clouds_01"), 2, 7, -2, {0.2f, 0.3f}, TILED, 2, CULLABLE),
        sprite(frame(stage, "clouds_02"), 4, 8, -2, {0.2f, 0.2f}, TILED, 2, CULLABLE),
        sprite(frame(stage, "clouds_03"), 6, 9, -2, {0.2f, 0.17f}, TILED, 2, CULLABLE),
        sprite(frame(stage, "clouds_04"), 8, 10, -2, {0.2f, 0.13f}, TILED, 2, CULLABLE),
    };
    s.front = {
        sprite(frame(stage, "clouds_front"), 1, 1, -2, {0.52f, 0.92f}, TILED, 2, CULLABLE, FRONT_CLOUD),
        sprite(frame(stage, "clouds_front"), 1, 2, 2, {0.15f, 0.08f}, TILED, 2, CULLABLE, FRONT_CLOUD),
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
    auto details = [&](const char* piece, int z, int index, float x, float y) {
        return ParallaxGroup::sprites(z, {Frames(frame(stage, piece), 2)}, {index}, {2}, PLACED, 4, ALWAYS_DRAWN, {},
                                      {x, y}, {2.0f, 0});
    };
    StageScenery s;
    s.back = {
        backdrop(stage),
        sprite(sun, 1, 0, 5, {0.3f, 0.32f}, PLACED, 0, CULLABLE),
        sprite(sun, 1, 0, 2, {0.3f, 0.32f}, PLACED, 0, CULLABLE, GLOW),
        banks(stage, 2),
        sprite(frame(stage, "clouds_01"), 2, 7, -2, {0.2f, 0.3f}, TILED, 2, CULLABLE),
        details("clouds_detail_01", 2, 11, 0.6f, 0.6f),
        sprite(frame(stage, "clouds_02"), 4, 8, -2, {0.2f, 0.2f}, TILED, 2, CULLABLE),
        details("clouds_detail_02", 4, 12, 1.2f, 0.5f),
        sprite(frame(stage, "clouds_03"), 6, 9, -2, {0.2f, 0.17f}, TILED, 2, CULLABLE),
        details("clouds_detail_03", 8, 13, 1.8f, 0.4f),
        sprite(frame(stage, "clouds_04"), 8, 10, -2, {0.2f, 0.13f}, TILED, 2, CULLABLE),
    };
    s.front = {
        ParallaxGroup::sprites(0, {Frames(frame(stage, "clouds_detail_front"), 2)}, {1}, {2}, PLACED, 5, CULLABLE, {},
                               {0.7f, 0.85f}, {2.5f, 0}),
        sprite(frame(stage, "clouds_front"), 1, 2, 2, {0.15f, 0.08f}, TILED, 2, CULLABLE, FRONT_CLOUD),
    };
    return s;
}

// Stages 4 and 8: a sun, split banks and three bands from z 4.
StageScenery dojo(const std::string& stage) {
    StageScenery s;
    s.back = {
        backdrop(stage),
        sprite(frame(stage, "clouds_sun"), 1, 0, 2, {0.7f, 0.7f}, PLACED, 0, CULLABLE, {{6, 100}}),
        splitBanks(stage),
    };
    for (int number = 1; number <= 3; ++number) {
        char piece[16];
        std::snprintf(piece, sizeof(piece), "clouds_%.2d", number);
        s.back.push_back(sprite(frame(stage, piece), 2 + number * 2, 6 + number, 2, {0.2f, 0.75f + 0.06f * number},
                                TILED, 2, CULLABLE));
    }
    s.front = {frontSingle(stage, 1)};
    return s;
}

StageScenery mountainsNight(const std::string& stage) {
    const std::string moon = frame(stage, "clouds_moon");
    StageScenery s;
    s.back = {
        backdrop(stage),
        container(0, {{18, 1}}, 0.5f, 0.8f),
        sprite(moon, 1, 0, 3, {0.7f, 0.7f}, PLACED, 0, CULLABLE),
        sprite(moon, 1, 0, 1.5f, {0.7f, 0.7f}, PLACED, 0, CULLABLE, GLOW),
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
        sprite(sun, 1, 0, 2, {0.3f, 0.4f}, PLACED, 0, CULLABLE),
        sprite(sun, 1, 0, 1, {0.3f, 0.4f}, PLACED, 0, CULLABLE, GLOW),
        banks(stage, 2),
    };
    append(s.back, bands(stage, true));
    s.front = {frontPair(stage, 5, 4)};
    return s;
}

StageScenery desertNight(const std::string& stage) {
    const std::string moon = frame(stage, "clouds_moon");
    StageScenery s;
    s.back = {backdrop(stage)};
    append(s.back, stars());
    append(s.back, {
                       sprite(moon, 1, 0, 3, {0.7f, 0.7f}, PLACED, 0, CULLABLE),
                       sprite(moon, 1, 0, 1.5f, {0.7f, 0.7f}, PLACED, 0, CULLABLE, GLOW),
                       banks(stage, 2),
                   });
    append(s.back, bands(stage, true));
    s.front = {frontPair(stage, 1, 2)};
    return s;
}

}  // namespace

StageScenery SkyStageScenery::scenery(int stage) {
    using Builder = StageScenery (*)(const std::string&);
    static const Builder BUILDERS[] = {mountains, roofs, desert, dojo, mountainsNight, roofsSunset, desertNight, dojo};
    if (stage < 1 || stage > 8) return {};
    char name[16];
    std::snprintf(name, sizeof(name), "stage%.2d", stage);
    return BUILDERS[stage - 1](name);
}

}  // namespace morvane
