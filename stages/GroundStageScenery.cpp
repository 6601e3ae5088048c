#include "stages/GroundStageScenery.h"

#include <cstdio>
#include <utility>

#include "stages/StageLoader.h"

namespace morvane {
namespace {

using Frames = ParallaxGroup::Frames;

using namespace scenery;

ParallaxGroup row(const char* frame, int z, int index, float scale, float x, float y, bool repeat, float factor,
                  bool cullable, std::vector<exsp::FX> fxs = {}) {
    return ParallaxGroup::sprite(frame, z, index, scale, {x, y}, repeat, factor, cullable, std::move(fxs));
}

ParallaxGroup container(int z, std::vector<exsp::FX> fxs, float x, float y) {
    return ParallaxGroup::containers(z, 1, 0, 0, std::move(fxs), {x, y});
}

const std::vector<exsp::FX> BACKDROP = {{0, 1}, {1, 1}};

StageScenery mountains() {
    const std::vector<exsp::FX> flare = {{20, 1}};
    const std::vector<exsp::FX> water = {{7, 0.1f}};
    const std::vector<exsp::FX> shore = {{7, 0.03f}};
    const std::vector<exsp::FX> near = {{7, 0.01f}};
    const std::vector<exsp::FX> sway = {{8, 1}};
    const std::vector<exsp::FX> grass = {{8, 3}};
    StageScenery s;
    s.back = {
        row("stage01_layer01_01.png", 0, 0, 2, 0.5f, 0.5f, PLACED, 0, CULLABLE, {{0, 1}, {1, 1}, {20, 1}}),
        row("stage01_layer02_01.png", 1, 0, 2, 0.7f, 0.65f, PLACED, 0, CULLABLE, flare),
        row("stage01_layer02_02.png", 1, 0, 2, 0.7f, 0.65f, PLACED, 0, CULLABLE, {{6, 220}, {19, 1}, {20, 1}}),
        row("stage01_layer03_01.png", 2, 1, 2, 0.5f, 0.45f, TILED, 2, CULLABLE),
        row("stage01_layer04_01.png", 3, 2, 2, 0.5f, 0.45f, TILED, 2, CULLABLE),
        container(3, {{11, 1}}, 0.5f, 0.39f),
        row("stage01_layer05_01.png", 4, 3, 2, 0.465f, 0.63f, PLACED, 3, CULLABLE, flare),
        row("stage01_layer05_02.png", 4, 4, 2, 1.95f, 0.76f, PLACED, 3, CULLABLE, flare),
        row("stage01_layer05_03.png", 4, 5, 2, 1.05f, 0.88f, PLACED, 3, CULLABLE, flare),
        row("stage01_layer05_04.png", 4, 6, 2, 2.55f, 0.58f, PLACED, 3, CULLABLE, flare),
        row("stage01_layer05_01.png", 4, 7, 2, 2.1f, 0.82f, PLACED, 3, CULLABLE, flare),
        row("stage01_layer05_02.png", 4, 8, 2, 0.81f, 0.55f, PLACED, 3, CULLABLE, flare),
        row("stage01_layer05_03.png", 4, 9, 2, 2.7f, 0.67f, PLACED, 3, CULLABLE, flare),
        row("stage01_layer05_04.png", 4, 10, 2, 1.275f, 0.73f, PLACED, 3, CULLABLE, flare),
        row("stage01_layer06_01.png", 5, 11, 2, 0.21f, 0.5f, PLACED, 2, CULLABLE),
        row("stage01_layer06_02.png", 5, 11, 2, 0.83f, 0.51f, PLACED, 2, CULLABLE),
        row("stage01_layer06_03.png", 5, 11, 2, 1.15f, 0.4f, PLACED, 2, CULLABLE),
        row("stage01_layer06_04.png", 5, 11, 2, 1.74f, 0.43f, PLACED, 2, CULLABLE),
        row("stage01_layer07_01.png", 6, 0, 2, 0.7f, 0.22f, PLACED, 0, CULLABLE, water),
        row("stage01_layer07_02.png", 6, 11, 2, 0.21f, 0.24f, PLACED, 2, CULLABLE, water),
        row("stage01_layer07_03.png", 6, 11, 2, 0.83f, 0.24f, PLACED, 2, CULLABLE, water),
        row("stage01_layer07_04.png", 6, 11, 2, 1.15f, 0.3f, PLACED, 2, CULLABLE, water),
        row("stage01_layer07_05.png", 6, 11, 2, 1.74f, 0.27f, PLACED, 2, CULLABLE, water),
        row("stage01_layer07_06.png", 6, 12, 1.2f, 0.1f, 0.3f, PLACED, 2, CULLABLE, water),
        row("stage01_layer07_07.png", 6, 13, 1, 0.41f, 0.32f, PLACED, 2, CULLABLE, water),
        row("stage01_layer07_08.png", 6, 14, 1.1f, 0.64f, 0.31f, PLACED, 2, CULLABLE, water),
        row("stage01_layer07_09.png", 6, 15, 1.62f, 0.24f, 0.24f, PLACED, 2, CULLABLE, water),
        row("stage01_layer07_10.png", 6, 16, 1.4f, 0.93f, 0.28f, PLACED, 2, CULLABLE, water),
        row("stage01_layer07_06.png", 6, 17, 1.85f, 0.87f, 0.21f, PLACED, 2, CULLABLE, water),
        row("stage01_layer07_07.png", 6, 18, 1.55f, 0.76f, 0.26f, PLACED, 2, CULLABLE, water),
        row("stage01_layer07_08.png", 6, 19, 1.92f, 0.49f, 0.18f, PLACED, 2, CULLABLE, water),
        row("stage01_layer07_09.png", 6, 20, 2, 0.14f, 0.16f, PLACED, 2, CULLABLE, water),
        row("stage01_layer07_10.png", 6, 21, 1.71f, 0.42f, 0.22f, PLACED, 2, CULLABLE, water),
        row("stage01_layer07_08.png", 6, 12, 1.2f, 1.1f, 0.3f, PLACED, 2, CULLABLE, water),
        row("stage01_layer07_06.png", 6, 13, 1, 1.41f, 0.32f, PLACED, 2, CULLABLE, water),
        row("stage01_layer07_09.png", 6, 14, 1.1f, 1.64f, 0.31f, PLACED, 2, CULLABLE, water),
        row("stage01_layer07_10.png", 6, 15, 1.62f, 1.24f, 0.24f, PLACED, 2, CULLABLE, water),
        row("stage01_layer07_07.png", 6, 16, 1.4f, 1.93f, 0.28f, PLACED, 2, CULLABLE, water),
        row("stage01_layer07_10.png", 6, 17, 1.85f, 1.87f, 0.21f, PLACED, 2, CULLABLE, water),
        row("stage01_layer07_06.png", 6, 18, 1.55f, 1.76f, 0.26f, PLACED, 2, CULLABLE, water),
        row("stage01_layer07_09.png", 6, 19, 1.92f, 1.49f, 0.18f, PLACED, 2, CULLABLE, water),
        row("stage01_layer07_07.png", 6, 20, 2, 1.14f, 0.16f, PLACED, 2, CULLABLE, water),
        row("stage01_layer07_08.png", 6, 21, 1.71f, 1.42f, 0.22f, PLACED, 2, CULLABLE, water),
        row("stage01_layer07_11.png", 6, 22, 2, 0.5f, 0.245f, TILED, 2, CULLABLE, water),
        row("stage01_layer07_15.png", 6, 23, 2, 0.59f, 0.18f, PLACED, 3, CULLABLE, water),
        row("stage01_layer07_15.png", 6, 23, 2, 2.72f, 0.18f, PLACED, 3, CULLABLE, water),
        row("stage01_layer07_14.png", 6, 24, 2, 1.1f, 0.1f, PLACED, 3, CULLABLE, water),
        row("stage01_layer07_14.png", 6, 24, 2, 2.21f, 0.1f, PLACED, 3, CULLABLE, water),
        row("stage01_layer07_12.png", 6, 25, 2, 0.29f, 0.02f, PLACED, 3, CULLABLE, water),
        row("stage01_layer07_13.png", 6, 25, 2, 1.8f, 0.005f, PLACED, 3, CULLABLE, water),
        row("stage01_layer07_16.png", 6, 26, 1.6f, 0.49f, 0.155f, PLACED, 2, CULLABLE, shore),
        row("stage01_layer07_16.png", 6, 26, 1.6f, 1.91f, 0.155f, PLACED, 2, CULLABLE, shore),
        row("stage01_layer07_17.png", 6, 27, 1.7f, 1.51f, 0.145f, PLACED, 2, CULLABLE, shore),
        row("stage01_layer07_17.png", 6, 27, 1.7f, 0.94f, 0.145f, PLACED, 2, CULLABLE, shore),
        row("stage01_layer07_16.png", 6, 28, 1.8f, 1.26f, 0.135f, PLACED, 2, CULLABLE, shore),
        row("stage01_layer07_16.png", 6, 28, 1.8f, 0.76f, 0.135f, PLACED, 2, CULLABLE, shore),
        row("stage01_layer07_16.png", 6, 29, 1.9f, 0.12f, 0.125f, PLACED, 2, CULLABLE, shore),
        row("stage01_layer07_16.png", 6, 29, 1.9f, 1.08f, 0.125f, PLACED, 2, CULLABLE, shore),
        row("stage01_layer07_17.png", 6, 30, 2, 0.28f, 0.115f, PLACED, 2, CULLABLE, shore),
        row("stage01_layer07_17.png", 6, 30, 2, 1.77f, 0.115f, PLACED, 2, CULLABLE, shore),
        row("stage01_layer08_01.png", 7, 22, 2, 0.5f, 0.4f, TILED, 2, CULLABLE),
        row("stage01_layer09_04.png", 8, 23, 2, 0.59f, 0.35f, PLACED, 3, CULLABLE, sway),
        row("stage01_layer09_04.png", 8, 23, 2, 2.72f, 0.35f, PLACED, 3, CULLABLE, sway),
        row("stage01_layer09_03.png", 8, 24, 2, 1.1f, 0.35f, PLACED, 3, CULLABLE, sway),
        row("stage01_layer09_03.png", 8, 24, 2, 2.21f, 0.35f, PLACED, 3, CULLABLE, sway),
        row("stage01_layer09_01.png", 8, 25, 2, 0.29f, 0.35f, PLACED, 3, CULLABLE, sway),
        row("stage01_layer09_02.png", 8, 25, 2, 1.8f, 0.35f, PLACED, 3, CULLABLE, sway),
        row("stage01_layer10_01.png", 9, 26, 1.6f, 0.49f, 0.16f, PLACED, 2, CULLABLE, near),
        row("stage01_layer10_01.png", 9, 26, 1.6f, 1.91f, 0.16f, PLACED, 2, CULLABLE, near),
        row("stage01_layer10_02.png", 9, 27, 1.7f, 1.51f, 0.15f, PLACED, 2, CULLABLE, near),
        row("stage01_layer10_02.png", 9, 27, 1.7f, 0.94f, 0.15f, PLACED, 2, CULLABLE, near),
        row("stage01_layer10_01.png", 9, 28, 1.8f, 1.26f, 0.14f, PLACED, 2, CULLABLE, near),
        row("stage01_layer10_01.png", 9, 28, 1.8f, 0.76f, 0.14f, PLACED, 2, CULLABLE, near),
        row("stage01_layer10_01.png", 9, 29, 1.9f, 0.12f, 0.13f, PLACED, 2, CULLABLE, near),
        row("stage01_layer10_01.png", 9, 29, 1.9f, 1.08f, 0.13f, PLACED, 2, CULLABLE, near),
        row("stage01_layer10_02.png", 9, 30, 2, 0.28f, 0.12f, PLACED, 2, CULLABLE, near),
        row("stage01_layer10_02.png", 9, 30, 2, 1.77f, 0.12f, PLACED, 2, CULLABLE, near),
    };
    s.front = {
        container(0, {{12, 1}}, 0.5f, 1.1f),
        container(0, {{9, 1}}, 0.5f, 0.25f),
        row("stage01_layer12_01.png", 0, 1, 2, 0.2f, 0.95f, PLACED, 3, CULLABLE, sway),
        row("stage01_layer12_02.png", 0, 1, 2, 1.78f, 0.9f, PLACED, 3, CULLABLE, sway),
        row("stage01_layer13_01.png", 1, 2, 2, 0.1f, 0.07f, PLACED, 2, CULLABLE, grass),
        row("stage01_layer13_02.png", 1, 2, 2, 0.23f, 0.041f, PLACED, 2, CULLABLE, grass),
        row("stage01_layer13_04.png", 1, 2, 2, 0.54f, 0.06f, PLACED, 2, CULLABLE, grass),
        row("stage01_layer13_05.png", 1, 2, 2, 0.75f, 0.062f, PLACED, 2, CULLABLE, grass),
        row("stage01_layer13_04.png", 1, 2, 2, 1.09f, 0.06f, PLACED, 2, CULLABLE, grass),
        row("stage01_layer13_02.png", 1, 2, 2, 1.26f, 0.041f, PLACED, 2, CULLABLE, grass),
        row("stage01_layer13_06.png", 1, 2, 2, 1.41f, 0.075f, PLACED, 2, CULLABLE, grass),
        row("stage01_layer13_03.png", 1, 2, 2, 1.81f, 0.041f, PLACED, 2, CULLABLE, grass),
        row("stage01_layer13_05.png", 1, 2, 2, 1.98f, 0.062f, PLACED, 2, CULLABLE, grass),
    };
    return s;
}

// Groups of the stages written by rows: sprites sharing every column but frame, index and scale.
ParallaxGroup group(int z, std::vector<Frames> frames, std::vector<int> indexes, std::vector<float> scales, bool repeat,
                    float factor, bool cullable, std::vector<exsp::FX> fxs, engine::Vec2 first,
                    engine::Vec2 step = {}) {
    return ParallaxGroup::sprites(z, std::move(frames), std::move(indexes), std::move(scales), repeat, factor, cullable,
                                  std::move(fxs), first, step);
}

std::vector<int> range(int first, int last) { return ParallaxGroup::indexRange(first, last); }

std::vector<Frames> numbered(const std::string& prefix, int first, int last, int count = 1) {
    return ParallaxGroup::numberedFrames(prefix, first, last, count);
}

StageScenery roofs() {
    StageScenery s;
    s.back = {
        row("stage02_layer01_01.png", 0, 0, 2, 0.5f, 0.5f, PLACED, 0, CULLABLE, BACKDROP),
        container(1, {{17, 1}}, 0.5f, 0.9f),
        row("stage02_layer02_01.png", 1, 1, 2, 0.5f, 0.6f, TILED, 2, CULLABLE),
        row("stage02_layer02_02.png", 1, 6, 2, 0.8f, 0.55f, PLACED, 2, ALWAYS_DRAWN, {{36, 1}}),
        container(2, {{17, 2}}, 0.5f, 0.9f),
        row("stage02_layer03_01.png", 2, 2, 2, 0.5f, 0.55f, TILED, 2, CULLABLE),
        container(3, {{17, 3}}, 0.5f, 0.9f),
        row("stage02_layer04_01.png", 3, 3, 2, 0.5f, 0.5f, TILED, 2, CULLABLE),
        row("stage02_layer05_01.png", 4, 4, 2, 0.5f, 0.45f, TILED, 2, CULLABLE),
        container(5, {{17, 4}}, 0.5f, 0.9f),
        group(5, {{"stage02_layer06_01.png", 2}}, {5}, {2}, PLACED, 3, CULLABLE, {}, {0.3f, 0.42f}, {1.4f, 0}),
        group(5, {{"stage02_layer06_02.png", 2}}, {5}, {2}, PLACED, 3, CULLABLE, {{14, 1}}, {0.75f, 0.4f}, {1.4f, 0}),
        group(5, {{"stage02_layer06_04.png", 2}}, {5}, {2}, PLACED, 3, CULLABLE, {{14, 2}}, {1.2f, 0.43f}, {1.4f, 0}),
        row("stage02_layer07_01.png", 6, 6, 2, 0.5f, 0.35f, TILED, 2, CULLABLE),
        container(7, {{17, 5}}, 0.5f, 0.9f),
        group(7, {{"stage02_layer08_01.png", 4}}, {7}, {2}, PLACED, 3, CULLABLE, {{14, 2}}, {0.2f, 0.3f}, {0.7f, 0}),
        row("stage02_layer09_01.png", 8, 8, 2, 0.5f, 0.25f, TILED, 2, CULLABLE),
        group(9, {{"stage02_layer10_01.png", 2}}, {9}, {1.33333f}, PLACED, 3, CULLABLE, {{14, 3}}, {0.25f, 0.2f},
              {1.5f, 0}),
        group(9, {{"stage02_layer10_05.png", 2}}, {9}, {1.33333f}, PLACED, 3, CULLABLE, {{14, 2}}, {1.0f, 0.2f},
              {1.5f, 0}),
        row("stage02_layer10_08.png", 9, 0, 2, 0.5f, 0.5f, PLACED, 0, CULLABLE, {{0, 2}}),
        container(9, {{16, 1}}, 0.5f, 0.1f),
        // The rain is listed with the back but falls in front of everything.
        container(0, {{15, 1}}, 0.5f, 1.0f).onLayer(StageLoader::FRONT_PARALLAX),
    };
    s.front = {
        group(1, numbered("stage02_layer13_", 1, 3, 2), {1}, {2}, PLACED, 5, CULLABLE, {}, {0.2f, 0.05f}, {0.8f, 0}),
    };
    return s;
}

StageScenery desert() {
    StageScenery s;
    s.back = {
        row("stage03_layer01_01.png", 0, 0, 2, 0.5f, 0.5f, PLACED, 0, CULLABLE, {{0, 1}, {1, 1}, {20, 1}}),
        row("stage03_layer02_01.png", 1, 0, 2, 0.7f, 0.65f, PLACED, 0, CULLABLE, {{19, 1}, {20, 1}}),
        row("stage03_layer03_01.png", 2, 1, 2, 0.5f, 0.5f, TILED, 2, CULLABLE),
        row("stage03_layer04_01.png", 3, 2, 2, 0.5f, 0.45f, TILED, 2, CULLABLE),
        group(4, {{"stage03_layer05_01.png", 2}}, {3}, {2}, PLACED, 2, CULLABLE, {}, {0.4f, 0.5f}, {1.0f, 0.03f}),
        container(5, {{22, 1}}, 0.5f, 0.5f),
        row("stage03_layer06_01.png", 5, 4, 2, 0.5f, 0.4f, TILED, 2, CULLABLE),
        group(6, {{"stage03_layer07_02.png", 2}, {"stage03_layer07_03.png", 2}}, {5}, {2}, PLACED, 5, CULLABLE, {},
              {0.3f, 0.33f}, {1.2f, 0}),
        row("stage03_layer07_01.png", 6, 6, 2, 0.5f, 0.32f, TILED, 2, CULLABLE),
        row("stage03_layer08_02.png", 7, 7, 2, 1.2f, 0.28f, PLACED, 3, CULLABLE),
        row("stage03_layer08_01.png", 7, 8, 2, 0.5f, 0.26f, TILED, 2, CULLABLE),
        row("stage03_layer09_02.png", 8, 9, 2, 0.6f, 0.22f, PLACED, 3, CULLABLE),
        row("stage03_layer09_01.png", 8, 10, 2, 0.5f, 0.2f, TILED, 2, CULLABLE),
        row("stage03_layer10_03.png", 9, 11, 2, 1.6f, 0.16f, PLACED, 3, CULLABLE),
        group(9, {"stage03_layer10_01.png", "stage03_layer10_02.png"}, range(12, 13), {2}, TILED, 2, CULLABLE, {},
              {0.5f, 0.14f}, {0, -0.03f}),
    };
    s.front = {
        container(0, {{21, 1}}, 0.5f, 0.5f),
        row("stage03_layer12_02.png", 0, 1, 4, 0.5f, 0.9f, TILED, 2, ALWAYS_DRAWN),
        group(0, {{"stage03_layer12_01.png", 2}}, {2}, {4}, PLACED, 3, ALWAYS_DRAWN, {}, {0.3f, 0.85f}, {1.5f, 0}),
        row("stage03_layer13_01.png", 1, 3, 2, 0.8f, 0.05f, PLACED, 3, CULLABLE),
    };
    return s;
}

StageScenery dojoDay() {
    StageScenery s;
    s.back = {
        row("stage04_layer01_01.png", 0, 0, 2, 0.5f, 0.5f, TILED, 0, CULLABLE, {{1, 1}}),
        row("stage04_layer01_02.png", 0, 0, 2, 0.5f, 0.6f, PLACED, 0, CULLABLE),
        row("stage04_layer02_01.png", 1, 1, 2, 0.5f, 0.55f, TILED, 2, CULLABLE),
        group(1, {{"stage04_layer02_02.png", 4}}, {2}, {2}, PLACED, 2, CULLABLE, {}, {0.2f, 0.6f}, {0.5f, 0}),
        group(2, {{"stage04_layer03_01.png", 12}}, range(3, 8), {2}, PLACED, 2, CULLABLE, {}, {0.08f, 0.52f},
              {0.165f, 0}),
        row("stage04_layer04_01.png", 3, 9, 2, 0.5f, 0.45f, TILED, 2, CULLABLE),
        row("stage04_layer05_01.png", 4, 9, 2, 0.5f, 0.38f, TILED, 2, CULLABLE, {{27, 0.04084f}}),
        group(6,
              {{"stage04_layer06_01.png", 2},
               {"stage04_layer07_02.png", 5},
               {"stage04_layer07_01.png", 2},
               {"stage04_layer07_03.png", 2},
               {"stage04_layer07_05.png", 1},
               {"stage04_layer07_04.png", 2},
               {"stage04_layer07_06.png", 2}},
              range(9, 11), {2}, PLACED, 2, CULLABLE, {}, {0.06f, 0.3f}, {0.125f, 0}),
        ParallaxGroup::containers(6, 2, 10, 2, {{30, 0.4f}}, {0.4f, 0.35f}, {1.0f, 0}),
        ParallaxGroup::containers(6, 1, 10, 2, {{30, 0.7f}}, {0.9f, 0.3f}),
        ParallaxGroup::containers(6, 3, 11, 2, {{30, 1}}, {0.2f, 0.25f}, {0.65f, 0}),
        row("stage04_layer08_01.png", 7, 12, 2, 0.5f, 0.22f, TILED, 2, CULLABLE),
        group(8, numbered("stage04_layer09_", 1, 10, 2), range(13, 14), {2}, PLACED, 4, CULLABLE, {}, {0.1f, 0.18f},
              {0.19f, 0}),
        row("stage04_layer10_01.png", 9, 12, 2, 0.5f, 0.12f, TILED, 2, ALWAYS_DRAWN, {{28, 1}}),
    };
    s.front = {
        container(0, {{31, 1}}, 0.5f, 0.5f),
        group(1, {{"stage04_layer13_01.png", 4}}, {1}, {2}, PLACED, 8, ALWAYS_DRAWN, {{29, 3}}, {0.5f, 0.05f},
              {2.0f, 0}),
    };
    return s;
}

StageScenery mountainsNight() {
    const std::vector<float> growing = {1, 1.1f, 1.2f, 1.4f, 1.55f, 1.62f, 1.71f, 1.85f, 1.92f, 2};
    const std::vector<float> shoreScales = {1.6f, 1.7f, 1.8f, 1.9f, 2};
    const std::vector<exsp::FX> water = {{7, 0.1f}};
    StageScenery s;
    s.back = {
        row("stage05_layer01_01.png", 0, 0, 2, 0.5f, 0.5f, PLACED, 0, CULLABLE, BACKDROP),
        container(0, {{18, 1}}, 0.5f, 0.8f),
        row("stage05_layer02_01.png", 1, 0, 2, 0.7f, 0.65f, PLACED, 0, CULLABLE),
        row("stage05_layer02_02.png", 1, 0, 2, 0.7f, 0.65f, PLACED, 0, CULLABLE, {{6, 220}}),
        row("stage05_layer03_01.png", 2, 1, 2, 0.5f, 0.45f, TILED, 2, CULLABLE),
        row("stage05_layer04_01.png", 3, 2, 2, 0.5f, 0.45f, TILED, 2, CULLABLE),
        container(3, {{11, 1}}, 0.5f, 0.39f),
        group(4, numbered("stage05_layer05_", 1, 4, 2), range(3, 10), {2}, PLACED, 3, CULLABLE, {}, {0.45f, 0.7f},
              {0.33f, 0}),
        group(5, numbered("stage05_layer06_", 1, 4), {11}, {2}, PLACED, 2, CULLABLE, {}, {0.21f, 0.5f}, {0.5f, -0.02f}),
        row("stage05_layer07_01.png", 6, 0, 2, 0.7f, 0.22f, PLACED, 0, CULLABLE, water),
        group(6,
              {"stage05_layer07_02.png",
               "stage05_layer07_03.png",
               "stage05_layer07_04.png",
               "stage05_layer07_05.png",
               {"stage05_layer07_06.png", 4},
               {"stage05_layer07_07.png", 4},
               {"stage05_layer07_08.png", 4},
               {"stage05_layer07_09.png", 4},
               {"stage05_layer07_10.png", 4}},
              range(11, 21), growing, PLACED, 2, CULLABLE, water, {0.05f, 0.28f}, {0.08f, -0.004f}),
        row("stage05_layer07_11.png", 6, 22, 2, 0.5f, 0.245f, TILED, 2, CULLABLE, water),
        group(6,
              {{"stage05_layer07_15.png", 2},
               {"stage05_layer07_14.png", 2},
               "stage05_layer07_12.png",
               "stage05_layer07_13.png"},
              range(23, 25), {2}, PLACED, 3, CULLABLE, water, {0.3f, 0.12f}, {0.45f, -0.015f}),
        group(7, {{"stage05_layer07_16.png", 6}, {"stage05_layer07_17.png", 4}}, range(26, 30), shoreScales, PLACED, 2,
              CULLABLE, {{7, 0.03f}}, {0.12f, 0.155f}, {0.19f, -0.004f}),
        row("stage05_layer08_01.png", 7, 22, 2, 0.5f, 0.4f, TILED, 2, CULLABLE),
        group(7,
              {{"stage05_layer09_04.png", 2},
               {"stage05_layer09_03.png", 2},
               "stage05_layer09_01.png",
               "stage05_layer09_02.png"},
              range(23, 25), {2}, PLACED, 3, CULLABLE, {{8, 1}}, {0.3f, 0.35f}, {0.45f, 0}),
        group(7, {{"stage05_layer10_01.png", 6}, {"stage05_layer10_02.png", 4}}, range(26, 30), shoreScales, PLACED, 2,
              CULLABLE, {{7, 0.01f}}, {0.12f, 0.16f}, {0.19f, -0.004f}),
    };
    s.front = {
        container(0, {{13, 1}}, 0.5f, 1.1f),
        container(0, {{10, 1}}, 0.5f, 0.25f),
        group(0, {"stage05_layer12_01.png", "stage05_layer12_02.png"}, {1}, {2}, PLACED, 3, CULLABLE, {{8, 1}},
              {0.2f, 0.95f}, {1.58f, -0.05f}),
        group(1,
              {"stage05_layer13_01.png",
               {"stage05_layer13_02.png", 2},
               {"stage05_layer13_04.png", 2},
               {"stage05_layer13_05.png", 2},
               "stage05_layer13_06.png",
               "stage05_layer13_03.png"},
              {2}, {2}, PLACED, 2, CULLABLE, {{8, 3}}, {0.1f, 0.06f}, {0.22f, 0}),
    };
    return s;
}

StageScenery roofsSunset() {
    StageScenery s;
    s.back = {
        row("stage06_layer01_01.png", 0, 0, 2, 0.5f, 0.5f, PLACED, 0, CULLABLE, BACKDROP),
        row("stage06_layer01_02.png", 0, 0, 2, 0.7f, 0.7f, PLACED, 0, CULLABLE, {{20, 1}, {19, 1}}),
        row("stage06_layer02_01.png", 1, 1, 2, 0.5f, 0.55f, TILED, 2, CULLABLE),
        group(2, {{"stage06_layer03_01.png", 6}}, range(2, 7), {2}, PLACED, 3, CULLABLE, {}, {0.25f, 0.5f}, {0.5f, 0}),
        row("stage06_layer04_01.png", 3, 8, 2, 0.5f, 0.42f, TILED, 2, CULLABLE),
        container(4, {{23, 0.25f}}, 0.5f, 0.4f),
        group(5, {{"stage06_layer06_01.png", 2}, {"stage06_layer06_02.png", 2}, {"stage06_layer06_04.png", 2}}, {9},
              {2}, PLACED, 3, CULLABLE, {}, {0.25f, 0.35f}, {0.5f, 0}),
        container(6, {{23, 0.5f}}, 0.5f, 0.3f),
        group(7, {{"stage06_layer08_01.png", 4}}, {10}, {2}, PLACED, 3, CULLABLE, {}, {0.35f, 0.27f}, {0.75f, 0}),
        container(8, {{23, 0.75f}}, 0.5f, 0.2f),
        group(9, {{"stage06_layer10_01.png", 2}, {"stage06_layer10_05.png", 2}}, {11}, {1.33333f}, PLACED, 3, CULLABLE,
              {}, {0.4f, 0.2f}, {0.75f, 0}),
        row("stage06_layer10_08.png", 9, 0, 2, 0.5f, 0.5f, PLACED, 0, CULLABLE, {{0, 2}}),
        container(9, {{23, 1}}, 0.5f, 0.1f),
    };
    s.front = {
        group(1, numbered("stage06_layer13_", 1, 3, 2), {1}, {2}, PLACED, 5, CULLABLE, {}, {0.2f, 0.05f}, {0.8f, 0}),
    };
    return s;
}

StageScenery desertNight() {
    StageScenery s;
    s.back = {
        row("stage07_layer01_01.png", 0, 0, 2, 0.5f, 0.5f, PLACED, 0, CULLABLE, {{0, 1}, {1, 1}, {20, 1}}),
        container(0, {{18, 5}}, 0.5f, 0.85f),
        container(0, {{18, 1}}, 0.3f, 0.75f),
        container(0, {{18, 0.8f}}, 0.7f, 0.8f),
        row("stage07_layer02_01.png", 1, 0, 2, 0.7f, 0.65f, PLACED, 0, CULLABLE),
        group(4, {"stage07_layer05_01.png", "stage07_layer05_02.png"}, {1}, {2}, PLACED, 2, CULLABLE, {}, {0.4f, 0.55f},
              {1.0f, 0}),
        row("stage07_layer06_01.png", 5, 2, 2, 0.5f, 0.45f, TILED, 2, CULLABLE),
        ParallaxGroup::containers(5, 3, 2, 2, {{26, 0.5f}}, {0.3f, 0.45f}, {0.6f, 0}),
        group(6, {{"stage07_layer07_02.png", 2}}, {3}, {2}, PLACED, 5, CULLABLE, {}, {0.6f, 0.38f}, {2.4f, 0}),
        row("stage07_layer07_01.png", 6, 4, 2, 0.5f, 0.35f, TILED, 2, CULLABLE),
        ParallaxGroup::containers(6, 2, 4, 2, {{26, 0.7f}}, {0.5f, 0.35f}, {1.0f, 0}),
        row("stage07_layer08_02.png", 7, 5, 2, 1.3f, 0.3f, PLACED, 3, CULLABLE),
        row("stage07_layer08_01.png", 7, 6, 2, 0.5f, 0.28f, TILED, 2, CULLABLE),
        ParallaxGroup::containers(7, 1, 6, 2, {{26, 1}}, {1.5f, 0.28f}),
        row("stage07_layer09_02.png", 8, 7, 2, 0.7f, 0.22f, PLACED, 3, CULLABLE),
        row("stage07_layer09_01.png", 8, 8, 2, 0.5f, 0.2f, TILED, 2, CULLABLE),
        group(9, {"stage07_layer10_01.png", "stage07_layer10_02.png"}, range(9, 10), {2}, TILED, 2, CULLABLE, {},
              {0.5f, 0.14f}, {0, -0.03f}),
    };
    s.front = {
        row("stage07_layer12_02.png", 0, 1, 4, 0.5f, 0.92f, TILED, 2, ALWAYS_DRAWN),
        group(0, {{"stage07_layer12_01.png", 2}}, {2}, {4}, PLACED, 3, ALWAYS_DRAWN, {}, {0.3f, 0.88f}, {1.5f, 0}),
        container(1, {{24, 1}, {25, 1}}, 0.5f, 0.3f),
        ParallaxGroup::containers(1, 1, 0, 0, {{26, 1}}, {0.5f, 0.1f}, {}, 8),
    };
    return s;
}

StageScenery dojo() {
    StageScenery s;
    s.back = {
        row("stage08_layer01_01.png", 0, 0, 2, 0.5f, 0.5f, TILED, 0, CULLABLE, {{1, 1}}),
        row("stage08_layer01_02.png", 0, 0, 2, 0.5f, 0.6f, PLACED, 0, CULLABLE),
        row("stage08_layer02_01.png", 1, 1, 2, 0.5f, 0.6f, TILED, 2, CULLABLE),
        group(1, {{"stage08_layer02_02.png", 8}}, {1}, {2}, PLACED, 2, CULLABLE, {}, {0.125f, 0.65f}, {0.25f, 0}),
        row("stage08_layer03_01.png", 2, 2, 2, 0.5f, 0.55f, TILED, 2, CULLABLE),
        group(2, {{"stage08_layer03_02.png", 8}}, {2}, {2}, PLACED, 2, CULLABLE, {}, {0.06f, 0.6f}, {0.25f, 0}),
        row("stage08_layer04_01.png", 3, 3, 2, 0.5f, 0.5f, TILED, 2, CULLABLE),
        group(3, {{"stage08_layer04_02.png", 8}, {"stage08_layer04_03.png", 4}}, {3}, {2}, PLACED, 2, CULLABLE, {},
              {0.08f, 0.52f}, {0.166f, 0}),
        row("stage08_layer05_01.png", 4, 4, 2, 0.5f, 0.45f, TILED, 2, CULLABLE),
        group(4, {{"stage08_layer05_02.png", 6}, {"stage08_layer05_03.png", 3}}, {4}, {2}, PLACED, 2, CULLABLE, {},
              {0.1f, 0.47f}, {0.22f, 0}),
        row("stage08_layer06_01.png", 5, 5, 2, 0.5f, 0.4f, TILED, 2, CULLABLE),
        group(5,
              {{"stage08_layer06_02.png", 2},
               {"stage08_layer06_03.png", 2},
               {"stage08_layer06_04.png", 3},
               {"stage08_layer06_05.png", 3}},
              {5}, {2, 3}, PLACED, 2, CULLABLE, {}, {0.1f, 0.4f}, {0.2f, 0}),
        row("stage08_layer07_01.png", 2, 2, 2, 0.5f, 0.5f, TILED, 2, CULLABLE, {{6, 220}}),
        row("stage08_layer07_01.png", 4, 4, 3, 0.5f, 0.45f, TILED, 2, CULLABLE, {{6, 190}}),
        row("stage08_layer07_01.png", 6, 0, 4, 0.5f, 0.4f, TILED, 0, CULLABLE, {{6, 160}}),
        container(6, {{31, 0.4f}}, 0.5f, 0.5f),
        row("stage08_layer08_01.png", 7, 6, 2, 0.5f, 0.3f, TILED, 2, CULLABLE),
        group(8,
              {{"stage08_layer09_01.png", 5},
               {"stage08_layer09_02.png", 5},
               {"stage08_layer09_03.png", 4},
               {"stage08_layer09_05.png", 3},
               {"stage08_layer09_06.png", 3},
               {"stage08_layer09_07.png", 3}},
              range(6, 7), {2}, PLACED, 4, CULLABLE, {}, {0.08f, 0.22f}, {0.17f, 0}),
        row("stage08_layer10_01.png", 9, 6, 2, 0.5f, 0.12f, TILED, 2, ALWAYS_DRAWN, {{14, 3}, {32, 1}, {33, 1}}),
    };
    s.front = {
        group(1, {{"stage08_layer13_01.png", 4}}, {1}, {2}, PLACED, 8, ALWAYS_DRAWN, {{29, 3}}, {0.5f, 0.05f},
              {2.0f, 0}),
    };
    return s;
}

}  // namespace

StageScenery GroundStageScenery::scenery(int stage) {
    using Builder = StageScenery (*)();
    static const Builder BUILDERS[] = {mountains,      roofs,       desert,      dojoDay,
                                       mountainsNight, roofsSunset, desertNight, dojo};
    if (stage < 1 || stage > 8) return {};
    return BUILDERS[stage - 1]();
}

}  // namespace morvane
