/*
 * Builds the scenery of eight ground stages as plain data. A stage number enters through
 * scenery(), which picks one builder from an array; the builder fills the back and front lists of
 * a StageScenery and returns it by value, so repeated calls share nothing but constants. Groups
 * are described by chained calls that give frames, z, index, scale, position and effects. An index
 * or index range appears exactly where a reallocation does, and a group's x positions, steps
 * included, stay below that reallocation; keep both true when adding or moving pieces.
 */
#include "stages/GroundStageScenery.h"

#include <string>
#include <vector>

#include "stages/StageLoader.h"

namespace morvane {
namespace {

using namespace scenery;

// Used by the first picture of stages 1, 2, 3, 5, 6 and 7; stages 4 and 8 tile theirs and name
// only the opaque blending. The vector is constructed during static initialisation, so no builder
// may run before that, for example from another file's static initialiser.
const std::vector<exsp::FX> BACKDROP = {{exsp::STRETCH_OVER_WINDOW, 1}, {exsp::OPAQUE_BLENDING, 1}};

// The foreground of the roof stages (2 and 6): plane 13's pieces 01 to 03, two of each.
ParallaxGroup roofForeground(const std::string& prefix) {
    // Six pieces in steps of 0.8 from x 0.2 stand at 0.2, 1.0, 1.8, 2.6, 3.4 and 4.2, below the
    // reallocation of 5. A seventh would land on 5.0, so more pieces or a wider step need a larger
    // reallocation.
    return sprites(numbered(prefix, 1, 3))
        .eachFrameTimes(2)
        .z(1)
        .index(1)
        .scale(2)
        .at(0.2f, 0.05f)
        .step(0.8f, 0)
        .reallocation(5);
}

// The foreground of the dojo stages (4 and 8): four walls, each trailed by extension pieces.
ParallaxGroup dojoForeground(const std::string& frame) {
    // The walls stand at x 0.5, 2.5, 4.5 and 6.5, and the reallocation of 8 equals four steps of
    // 2.0. Count, step and reallocation therefore belong together: a fifth wall would start at
    // 8.5, past the reallocation.
    return sprites(frame, 4)
        .z(1)
        .index(1)
        .scale(2)
        .at(0.5f, 0.05f)
        .step(2.0f, 0)
        .reallocation(8)
        .alwaysDrawn()
        .fx(exsp::EXTENSION_PIECES, 3);
}

// Stage 1. Pieces are listed one by one because their places follow no constant step;
// mountainsNight describes a similar arrangement in stepped groups. Several planes repeat the
// placement of another plane, so moving a piece here often means moving its partner too.
StageScenery mountains() {
    const std::vector<exsp::FX> flare = {{exsp::OUT_OF_SUN_FLARE, 1}};
    // Three strengths of one effect: 0.1 for layer 07 up to piece 15, 0.03 for its pieces 16 and
    // 17, and 0.01 for layer 10. A value changed here reaches every piece that names the vector,
    // which keeps those pieces at one strength.
    const std::vector<exsp::FX> water = {{exsp::REFRACTION_SHADER, 0.1f}};
    const std::vector<exsp::FX> shore = {{exsp::REFRACTION_SHADER, 0.03f}};
    const std::vector<exsp::FX> near = {{exsp::REFRACTION_SHADER, 0.01f}};
    const std::vector<exsp::FX> sway = {{exsp::SWAY, 1}};
    const std::vector<exsp::FX> grass = {{exsp::SWAY, 3}};
    StageScenery s;
    // Partners across planes share x, index, scale and reallocation: layer 06 pieces 01 to 04 with
    // layer 07 pieces 02 to 05, layer 09 with layer 07 pieces 12 to 15, and layer 10 with pieces
    // 16 and 17, there with y 0.005 apart (0.155 and 0.16 at x 0.49). For layer 07 pieces 06 to
    // 10, the second ten entries repeat the first ten's index, scale and y with x raised by 1 and
    // another frame: 0.1 becomes 1.1. Among them a lower y goes with a larger scale, from 1 at
    // 0.32 to 2 at 0.16.
    s.back = {
        sprite("stage01_layer01_01.png").z(0).scale(2).at(0.5f, 0.5f).fxs(BACKDROP).fx(exsp::OUT_OF_SUN_FLARE, 1),
        sprite("stage01_layer02_01.png").z(1).scale(2).at(0.7f, 0.65f).fxs(flare),
        sprite("stage01_layer02_02.png")
            .z(1)
            .scale(2)
            .at(0.7f, 0.65f)
            .fx(exsp::ADDITIVE_OPACITY, 220)
            .fx(exsp::NOTHING, 1)
            .fx(exsp::OUT_OF_SUN_FLARE, 1),
        sprite("stage01_layer03_01.png").z(2).index(1).scale(2).at(0.5f, 0.45f).tiled().reallocation(2),
        sprite("stage01_layer04_01.png").z(3).index(2).scale(2).at(0.5f, 0.45f).tiled().reallocation(2),
        containers().z(3).at(0.5f, 0.39f).fx(exsp::FOG, 1),
        sprite("stage01_layer05_01.png").z(4).index(3).scale(2).at(0.465f, 0.63f).reallocation(3).fxs(flare),
        sprite("stage01_layer05_02.png").z(4).index(4).scale(2).at(1.95f, 0.76f).reallocation(3).fxs(flare),
        sprite("stage01_layer05_03.png").z(4).index(5).scale(2).at(1.05f, 0.88f).reallocation(3).fxs(flare),
        sprite("stage01_layer05_04.png").z(4).index(6).scale(2).at(2.55f, 0.58f).reallocation(3).fxs(flare),
        sprite("stage01_layer05_01.png").z(4).index(7).scale(2).at(2.1f, 0.82f).reallocation(3).fxs(flare),
        sprite("stage01_layer05_02.png").z(4).index(8).scale(2).at(0.81f, 0.55f).reallocation(3).fxs(flare),
        sprite("stage01_layer05_03.png").z(4).index(9).scale(2).at(2.7f, 0.67f).reallocation(3).fxs(flare),
        sprite("stage01_layer05_04.png").z(4).index(10).scale(2).at(1.275f, 0.73f).reallocation(3).fxs(flare),
        sprite("stage01_layer06_01.png").z(5).index(11).scale(2).at(0.21f, 0.5f).reallocation(2),
        sprite("stage01_layer06_02.png").z(5).index(11).scale(2).at(0.83f, 0.51f).reallocation(2),
        sprite("stage01_layer06_03.png").z(5).index(11).scale(2).at(1.15f, 0.4f).reallocation(2),
        sprite("stage01_layer06_04.png").z(5).index(11).scale(2).at(1.74f, 0.43f).reallocation(2),
        sprite("stage01_layer07_01.png").z(6).scale(2).at(0.7f, 0.22f).fxs(water),
        sprite("stage01_layer07_02.png").z(6).index(11).scale(2).at(0.21f, 0.24f).reallocation(2).fxs(water),
        sprite("stage01_layer07_03.png").z(6).index(11).scale(2).at(0.83f, 0.24f).reallocation(2).fxs(water),
        sprite("stage01_layer07_04.png").z(6).index(11).scale(2).at(1.15f, 0.3f).reallocation(2).fxs(water),
        sprite("stage01_layer07_05.png").z(6).index(11).scale(2).at(1.74f, 0.27f).reallocation(2).fxs(water),
        sprite("stage01_layer07_06.png").z(6).index(12).scale(1.2f).at(0.1f, 0.3f).reallocation(2).fxs(water),
        sprite("stage01_layer07_07.png").z(6).index(13).scale(1).at(0.41f, 0.32f).reallocation(2).fxs(water),
        sprite("stage01_layer07_08.png").z(6).index(14).scale(1.1f).at(0.64f, 0.31f).reallocation(2).fxs(water),
        sprite("stage01_layer07_09.png").z(6).index(15).scale(1.62f).at(0.24f, 0.24f).reallocation(2).fxs(water),
        sprite("stage01_layer07_10.png").z(6).index(16).scale(1.4f).at(0.93f, 0.28f).reallocation(2).fxs(water),
        sprite("stage01_layer07_06.png").z(6).index(17).scale(1.85f).at(0.87f, 0.21f).reallocation(2).fxs(water),
        sprite("stage01_layer07_07.png").z(6).index(18).scale(1.55f).at(0.76f, 0.26f).reallocation(2).fxs(water),
        sprite("stage01_layer07_08.png").z(6).index(19).scale(1.92f).at(0.49f, 0.18f).reallocation(2).fxs(water),
        sprite("stage01_layer07_09.png").z(6).index(20).scale(2).at(0.14f, 0.16f).reallocation(2).fxs(water),
        sprite("stage01_layer07_10.png").z(6).index(21).scale(1.71f).at(0.42f, 0.22f).reallocation(2).fxs(water),
        sprite("stage01_layer07_08.png").z(6).index(12).scale(1.2f).at(1.1f, 0.3f).reallocation(2).fxs(water),
        sprite("stage01_layer07_06.png").z(6).index(13).scale(1).at(1.41f, 0.32f).reallocation(2).fxs(water),
        sprite("stage01_layer07_09.png").z(6).index(14).scale(1.1f).at(1.64f, 0.31f).reallocation(2).fxs(water),
        sprite("stage01_layer07_10.png").z(6).index(15).scale(1.62f).at(1.24f, 0.24f).reallocation(2).fxs(water),
        sprite("stage01_layer07_07.png").z(6).index(16).scale(1.4f).at(1.93f, 0.28f).reallocation(2).fxs(water),
        sprite("stage01_layer07_10.png").z(6).index(17).scale(1.85f).at(1.87f, 0.21f).reallocation(2).fxs(water),
        sprite("stage01_layer07_06.png").z(6).index(18).scale(1.55f).at(1.76f, 0.26f).reallocation(2).fxs(water),
        sprite("stage01_layer07_09.png").z(6).index(19).scale(1.92f).at(1.49f, 0.18f).reallocation(2).fxs(water),
        sprite("stage01_layer07_07.png").z(6).index(20).scale(2).at(1.14f, 0.16f).reallocation(2).fxs(water),
        sprite("stage01_layer07_08.png").z(6).index(21).scale(1.71f).at(1.42f, 0.22f).reallocation(2).fxs(water),
        sprite("stage01_layer07_11.png").z(6).index(22).scale(2).at(0.5f, 0.245f).tiled().reallocation(2).fxs(water),
        sprite("stage01_layer07_15.png").z(6).index(23).scale(2).at(0.59f, 0.18f).reallocation(3).fxs(water),
        sprite("stage01_layer07_15.png").z(6).index(23).scale(2).at(2.72f, 0.18f).reallocation(3).fxs(water),
        sprite("stage01_layer07_14.png").z(6).index(24).scale(2).at(1.1f, 0.1f).reallocation(3).fxs(water),
        sprite("stage01_layer07_14.png").z(6).index(24).scale(2).at(2.21f, 0.1f).reallocation(3).fxs(water),
        sprite("stage01_layer07_12.png").z(6).index(25).scale(2).at(0.29f, 0.02f).reallocation(3).fxs(water),
        sprite("stage01_layer07_13.png").z(6).index(25).scale(2).at(1.8f, 0.005f).reallocation(3).fxs(water),
        sprite("stage01_layer07_16.png").z(6).index(26).scale(1.6f).at(0.49f, 0.155f).reallocation(2).fxs(shore),
        sprite("stage01_layer07_16.png").z(6).index(26).scale(1.6f).at(1.91f, 0.155f).reallocation(2).fxs(shore),
        sprite("stage01_layer07_17.png").z(6).index(27).scale(1.7f).at(1.51f, 0.145f).reallocation(2).fxs(shore),
        sprite("stage01_layer07_17.png").z(6).index(27).scale(1.7f).at(0.94f, 0.145f).reallocation(2).fxs(shore),
        sprite("stage01_layer07_16.png").z(6).index(28).scale(1.8f).at(1.26f, 0.135f).reallocation(2).fxs(shore),
        sprite("stage01_layer07_16.png").z(6).index(28).scale(1.8f).at(0.76f, 0.135f).reallocation(2).fxs(shore),
        sprite("stage01_layer07_16.png").z(6).index(29).scale(1.9f).at(0.12f, 0.125f).reallocation(2).fxs(shore),
        sprite("stage01_layer07_16.png").z(6).index(29).scale(1.9f).at(1.08f, 0.125f).reallocation(2).fxs(shore),
        sprite("stage01_layer07_17.png").z(6).index(30).scale(2).at(0.28f, 0.115f).reallocation(2).fxs(shore),
        sprite("stage01_layer07_17.png").z(6).index(30).scale(2).at(1.77f, 0.115f).reallocation(2).fxs(shore),
        sprite("stage01_layer08_01.png").z(7).index(22).scale(2).at(0.5f, 0.4f).tiled().reallocation(2),
        sprite("stage01_layer09_04.png").z(8).index(23).scale(2).at(0.59f, 0.35f).reallocation(3).fxs(sway),
        sprite("stage01_layer09_04.png").z(8).index(23).scale(2).at(2.72f, 0.35f).reallocation(3).fxs(sway),
        sprite("stage01_layer09_03.png").z(8).index(24).scale(2).at(1.1f, 0.35f).reallocation(3).fxs(sway),
        sprite("stage01_layer09_03.png").z(8).index(24).scale(2).at(2.21f, 0.35f).reallocation(3).fxs(sway),
        sprite("stage01_layer09_01.png").z(8).index(25).scale(2).at(0.29f, 0.35f).reallocation(3).fxs(sway),
        sprite("stage01_layer09_02.png").z(8).index(25).scale(2).at(1.8f, 0.35f).reallocation(3).fxs(sway),
        sprite("stage01_layer10_01.png").z(9).index(26).scale(1.6f).at(0.49f, 0.16f).reallocation(2).fxs(near),
        sprite("stage01_layer10_01.png").z(9).index(26).scale(1.6f).at(1.91f, 0.16f).reallocation(2).fxs(near),
        sprite("stage01_layer10_02.png").z(9).index(27).scale(1.7f).at(1.51f, 0.15f).reallocation(2).fxs(near),
        sprite("stage01_layer10_02.png").z(9).index(27).scale(1.7f).at(0.94f, 0.15f).reallocation(2).fxs(near),
        sprite("stage01_layer10_01.png").z(9).index(28).scale(1.8f).at(1.26f, 0.14f).reallocation(2).fxs(near),
        sprite("stage01_layer10_01.png").z(9).index(28).scale(1.8f).at(0.76f, 0.14f).reallocation(2).fxs(near),
        sprite("stage01_layer10_01.png").z(9).index(29).scale(1.9f).at(0.12f, 0.13f).reallocation(2).fxs(near),
        sprite("stage01_layer10_01.png").z(9).index(29).scale(1.9f).at(1.08f, 0.13f).reallocation(2).fxs(near),
        sprite("stage01_layer10_02.png").z(9).index(30).scale(2).at(0.28f, 0.12f).reallocation(2).fxs(near),
        sprite("stage01_layer10_02.png").z(9).index(30).scale(2).at(1.77f, 0.12f).reallocation(2).fxs(near),
    };
    // z and index are numbered from the start again, so the 1 and 2 used here also occur in the
    // back list. The nine layer 13 pieces share index 2 and a reallocation of 2; the rightmost, at
    // x 1.98, leaves almost no room for another beyond it.
    s.front = {
        containers().z(0).at(0.5f, 1.1f).fx(exsp::SAKURA, 1),
        containers().z(0).at(0.5f, 0.25f).fx(exsp::FIREFLIES, 1),
        sprite("stage01_layer12_01.png").z(0).index(1).scale(2).at(0.2f, 0.95f).reallocation(3).fxs(sway),
        sprite("stage01_layer12_02.png").z(0).index(1).scale(2).at(1.78f, 0.9f).reallocation(3).fxs(sway),
        sprite("stage01_layer13_01.png").z(1).index(2).scale(2).at(0.1f, 0.07f).reallocation(2).fxs(grass),
        sprite("stage01_layer13_02.png").z(1).index(2).scale(2).at(0.23f, 0.041f).reallocation(2).fxs(grass),
        sprite("stage01_layer13_04.png").z(1).index(2).scale(2).at(0.54f, 0.06f).reallocation(2).fxs(grass),
        sprite("stage01_layer13_05.png").z(1).index(2).scale(2).at(0.75f, 0.062f).reallocation(2).fxs(grass),
        sprite("stage01_layer13_04.png").z(1).index(2).scale(2).at(1.09f, 0.06f).reallocation(2).fxs(grass),
        sprite("stage01_layer13_02.png").z(1).index(2).scale(2).at(1.26f, 0.041f).reallocation(2).fxs(grass),
        sprite("stage01_layer13_06.png").z(1).index(2).scale(2).at(1.41f, 0.075f).reallocation(2).fxs(grass),
        sprite("stage01_layer13_03.png").z(1).index(2).scale(2).at(1.81f, 0.041f).reallocation(2).fxs(grass),
        sprite("stage01_layer13_05.png").z(1).index(2).scale(2).at(1.98f, 0.062f).reallocation(2).fxs(grass),
    };
    return s;
}

// Stage 2. Containers for THUNDER stand among the picture planes, their value counting from 1 to 5
// over z 1, 2, 3, 5 and 7. They have no index and no reallocation, unlike the moving sprites of
// the same z. Each is listed ahead of those sprites; keep that order, since an equal z does not
// tell the two apart.
StageScenery roofs() {
    StageScenery s;
    // Groups that share z and index are interleaved by their start values. At z 5, three pairs
    // with step 1.4 start at 0.3, 0.75 and 1.2 and give 0.3, 0.75, 1.2, 1.7, 2.15 and 2.6 from
    // left to right. At z 9, two pairs with step 1.5 start at 0.25 and 1.0 and land an even 0.75
    // apart, up to 2.5. Shifting one group alone moves it towards a neighbour with another frame.
    s.back = {
        sprite("stage02_layer01_01.png").z(0).scale(2).at(0.5f, 0.5f).fxs(BACKDROP),
        containers().z(1).at(0.5f, 0.9f).fx(exsp::THUNDER, 1),
        sprite("stage02_layer02_01.png").z(1).index(1).scale(2).at(0.5f, 0.6f).tiled().reallocation(2),
        sprite("stage02_layer02_02.png")
            .z(1)
            .index(6)
            .scale(2)
            .at(0.8f, 0.55f)
            .reallocation(2)
            .alwaysDrawn()
            .fx(exsp::FRAME_ANIMATION, 1),
        containers().z(2).at(0.5f, 0.9f).fx(exsp::THUNDER, 2),
        sprite("stage02_layer03_01.png").z(2).index(2).scale(2).at(0.5f, 0.55f).tiled().reallocation(2),
        containers().z(3).at(0.5f, 0.9f).fx(exsp::THUNDER, 3),
        sprite("stage02_layer04_01.png").z(3).index(3).scale(2).at(0.5f, 0.5f).tiled().reallocation(2),
        sprite("stage02_layer05_01.png").z(4).index(4).scale(2).at(0.5f, 0.45f).tiled().reallocation(2),
        containers().z(5).at(0.5f, 0.9f).fx(exsp::THUNDER, 4),
        sprites("stage02_layer06_01.png", 2).z(5).index(5).scale(2).at(0.3f, 0.42f).step(1.4f, 0).reallocation(3),
        sprites("stage02_layer06_02.png", 2)
            .z(5)
            .index(5)
            .scale(2)
            .at(0.75f, 0.4f)
            .step(1.4f, 0)
            .reallocation(3)
            .fx(exsp::RANDOM_OVERLAYS, 1),
        sprites("stage02_layer06_04.png", 2)
            .z(5)
            .index(5)
            .scale(2)
            .at(1.2f, 0.43f)
            .step(1.4f, 0)
            .reallocation(3)
            .fx(exsp::RANDOM_OVERLAYS, 2),
        sprite("stage02_layer07_01.png").z(6).index(6).scale(2).at(0.5f, 0.35f).tiled().reallocation(2),
        containers().z(7).at(0.5f, 0.9f).fx(exsp::THUNDER, 5),
        sprites("stage02_layer08_01.png", 4)
            .z(7)
            .index(7)
            .scale(2)
            .at(0.2f, 0.3f)
            .step(0.7f, 0)
            .reallocation(3)
            .fx(exsp::RANDOM_OVERLAYS, 2),
        sprite("stage02_layer09_01.png").z(8).index(8).scale(2).at(0.5f, 0.25f).tiled().reallocation(2),
        sprites("stage02_layer10_01.png", 2)
            .z(9)
            .index(9)
            .scale(1.33333f)
            .at(0.25f, 0.2f)
            .step(1.5f, 0)
            .reallocation(3)
            .fx(exsp::RANDOM_OVERLAYS, 3),
        sprites("stage02_layer10_05.png", 2)
            .z(9)
            .index(9)
            .scale(1.33333f)
            .at(1.0f, 0.2f)
            .step(1.5f, 0)
            .reallocation(3)
            .fx(exsp::RANDOM_OVERLAYS, 2),
        sprite("stage02_layer10_08.png").z(9).scale(2).at(0.5f, 0.5f).fx(exsp::STRETCH_OVER_WINDOW, 2),
        containers().z(9).at(0.5f, 0.1f).fx(exsp::RAIN_SPLASHES, 1),
        // The rain is listed with the back but falls in front of everything.
        containers().z(0).at(0.5f, 1.0f).fx(exsp::RAIN, 1).onLayer(StageLoader::FRONT_PARALLAX),
    };
    // The front also receives the rain from the list above, at z 0 against z 1 for these pieces:
    // onLayer overrides the list a group stands in.
    s.front = {
        roofForeground("stage02_layer13_"),
    };
    return s;
}

// Stage 3. From layer 07 on, loose pieces and tiled strips share a z, so z alone does not order
// them. The loose pieces come first in the list, have the lower index and a slightly higher y: at
// z 7, index 7 at y 0.28 comes before index 8 at y 0.26. Keep this pattern when adding one.
StageScenery desert() {
    StageScenery s;
    // The last group holds two tiled strips, not a row: its step has no x part, so both start at x
    // 0.5, at y 0.14 and 0.11, and the index range 12 to 13 has as many values as there are
    // strips. The layer 07 group is a real row of four, from x 0.3 in steps of 1.2 to 3.9, under a
    // reallocation of 5.
    s.back = {
        sprite("stage03_layer01_01.png").z(0).scale(2).at(0.5f, 0.5f).fxs(BACKDROP).fx(exsp::OUT_OF_SUN_FLARE, 1),
        sprite("stage03_layer02_01.png")
            .z(1)
            .scale(2)
            .at(0.7f, 0.65f)
            .fx(exsp::NOTHING, 1)
            .fx(exsp::OUT_OF_SUN_FLARE, 1),
        sprite("stage03_layer03_01.png").z(2).index(1).scale(2).at(0.5f, 0.5f).tiled().reallocation(2),
        sprite("stage03_layer04_01.png").z(3).index(2).scale(2).at(0.5f, 0.45f).tiled().reallocation(2),
        sprites("stage03_layer05_01.png", 2).z(4).index(3).scale(2).at(0.4f, 0.5f).step(1.0f, 0.03f).reallocation(2),
        containers().z(5).at(0.5f, 0.5f).fx(exsp::SAND_WIND_SOUND, 1),
        sprite("stage03_layer06_01.png").z(5).index(4).scale(2).at(0.5f, 0.4f).tiled().reallocation(2),
        sprites({{"stage03_layer07_02.png", 2}, {"stage03_layer07_03.png", 2}})
            .z(6)
            .index(5)
            .scale(2)
            .at(0.3f, 0.33f)
            .step(1.2f, 0)
            .reallocation(5),
        sprite("stage03_layer07_01.png").z(6).index(6).scale(2).at(0.5f, 0.32f).tiled().reallocation(2),
        sprite("stage03_layer08_02.png").z(7).index(7).scale(2).at(1.2f, 0.28f).reallocation(3),
        sprite("stage03_layer08_01.png").z(7).index(8).scale(2).at(0.5f, 0.26f).tiled().reallocation(2),
        sprite("stage03_layer09_02.png").z(8).index(9).scale(2).at(0.6f, 0.22f).reallocation(3),
        sprite("stage03_layer09_01.png").z(8).index(10).scale(2).at(0.5f, 0.2f).tiled().reallocation(2),
        sprite("stage03_layer10_03.png").z(9).index(11).scale(2).at(1.6f, 0.16f).reallocation(3),
        sprites({"stage03_layer10_01.png", "stage03_layer10_02.png"})
            .z(9)
            .indexRange(12, 13)
            .scale(2)
            .at(0.5f, 0.14f)
            .step(0, -0.03f)
            .tiled()
            .reallocation(2),
    };
    // Layer 12 uses scale 4, twice that of layer 13, and is marked as always drawn. The sandstorm
    // shares its z of 0 but has no index and no reallocation.
    s.front = {
        containers().z(0).at(0.5f, 0.5f).fx(exsp::SANDSTORM, 1),
        sprite("stage03_layer12_02.png").z(0).index(1).scale(4).at(0.5f, 0.9f).tiled().reallocation(2).alwaysDrawn(),
        sprites("stage03_layer12_01.png", 2)
            .z(0)
            .index(2)
            .scale(4)
            .at(0.3f, 0.85f)
            .step(1.5f, 0)
            .reallocation(3)
            .alwaysDrawn(),
        sprite("stage03_layer13_01.png").z(1).index(3).scale(2).at(0.8f, 0.05f).reallocation(3),
    };
    return s;
}

// Stage 4. Index does not follow z here: 9 serves layers 04 and 05 at z 3 and 4 and opens the
// range of the row at z 6, and 12 serves layers 08 and 10 at z 7 and 9. Look up which index a
// plane uses before adding to it; it cannot be worked out from z.
StageScenery dojoDay() {
    StageScenery s;
    // The mixed row at z 6 counts 2 + 5 + 2 + 2 + 1 + 2 + 2 = 16 pieces, so a step of 0.125 takes
    // it from x 0.06 to 1.935, just under its reallocation of 2; one more would land at 2.06.
    // Layer 09 uses ten frames twice, 20 pieces from 0.1 to 3.71 under a reallocation of 4. The
    // firefly containers of index 10 come from two entries that interleave at 0.4, 0.9 and 1.4.
    s.back = {
        sprite("stage04_layer01_01.png").z(0).scale(2).at(0.5f, 0.5f).tiled().fx(exsp::OPAQUE_BLENDING, 1),
        sprite("stage04_layer01_02.png").z(0).scale(2).at(0.5f, 0.6f),
        sprite("stage04_layer02_01.png").z(1).index(1).scale(2).at(0.5f, 0.55f).tiled().reallocation(2),
        sprites("stage04_layer02_02.png", 4).z(1).index(2).scale(2).at(0.2f, 0.6f).step(0.5f, 0).reallocation(2),
        sprites("stage04_layer03_01.png", 12)
            .z(2)
            .indexRange(3, 8)
            .scale(2)
            .at(0.08f, 0.52f)
            .step(0.165f, 0)
            .reallocation(2),
        sprite("stage04_layer04_01.png").z(3).index(9).scale(2).at(0.5f, 0.45f).tiled().reallocation(2),
        sprite("stage04_layer05_01.png")
            .z(4)
            .index(9)
            .scale(2)
            .at(0.5f, 0.38f)
            .tiled()
            .reallocation(2)
            .fx(exsp::SAND_DISPLACEMENT_SHADER, 0.04084f),
        sprites({{"stage04_layer06_01.png", 2},
                 {"stage04_layer07_02.png", 5},
                 {"stage04_layer07_01.png", 2},
                 {"stage04_layer07_03.png", 2},
                 {"stage04_layer07_05.png", 1},
                 {"stage04_layer07_04.png", 2},
                 {"stage04_layer07_06.png", 2}})
            .z(6)
            .indexRange(9, 11)
            .scale(2)
            .at(0.06f, 0.3f)
            .step(0.125f, 0)
            .reallocation(2),
        containers(2).z(6).index(10).at(0.4f, 0.35f).step(1.0f, 0).reallocation(2).fx(exsp::LITTLE_FIREFLIES, 0.4f),
        containers().z(6).index(10).at(0.9f, 0.3f).reallocation(2).fx(exsp::LITTLE_FIREFLIES, 0.7f),
        containers(3).z(6).index(11).at(0.2f, 0.25f).step(0.65f, 0).reallocation(2).fx(exsp::LITTLE_FIREFLIES, 1),
        sprite("stage04_layer08_01.png").z(7).index(12).scale(2).at(0.5f, 0.22f).tiled().reallocation(2),
        sprites(numbered("stage04_layer09_", 1, 10))
            .eachFrameTimes(2)
            .z(8)
            .indexRange(13, 14)
            .scale(2)
            .at(0.1f, 0.18f)
            .step(0.19f, 0)
            .reallocation(4),
        sprite("stage04_layer10_01.png")
            .z(9)
            .index(12)
            .scale(2)
            .at(0.5f, 0.12f)
            .tiled()
            .reallocation(2)
            .alwaysDrawn()
            .fx(exsp::ROW_OF_EIGHT, 1),
    };
    s.front = {
        containers().z(0).at(0.5f, 0.5f).fx(exsp::WIND, 1),
        dojoForeground("stage04_layer13_01.png"),
    };
    return s;
}

// Stage 5, laid out much like stage 1 but in stepped groups, so a piece's place depends on how
// many come before it. Changing the count of one frame shifts those after it and moves the end of
// the row. After such a change, compare start + (count - 1) * step with the reallocation.
StageScenery mountainsNight() {
    // The same ten sizes that stage 1 gives its layer 07 pieces 06 to 10, in rising order. The
    // group that uses them has 24 pieces, so this is not a list with one entry per piece.
    const std::vector<float> growing = {1, 1.1f, 1.2f, 1.4f, 1.55f, 1.62f, 1.71f, 1.85f, 1.92f, 2};
    // Shared by two groups of ten, layer 07 pieces 16 and 17 and layer 10. They also agree in x
    // start, step, index range, reallocation and frame counts of 6 and 4, while y starts at 0.155
    // and 0.16. Changing the placement of one group alone pulls the matching pieces apart.
    const std::vector<float> shoreScales = {1.6f, 1.7f, 1.8f, 1.9f, 2};
    const std::vector<exsp::FX> water = {{exsp::REFRACTION_SHADER, 0.1f}};
    StageScenery s;
    // The long row at z 6 has four single frames and five frames four times, 24 pieces: x runs
    // from 0.05 to 1.89 while y sinks from 0.28 to 0.188. One more would still fit under the
    // reallocation of 2, at 1.97, but not two. Layer 07 pieces 16 and 17 and layers 08, 09 and 10
    // all have z 7, so z does not separate these groups; take care when reordering them.
    s.back = {
        sprite("stage05_layer01_01.png").z(0).scale(2).at(0.5f, 0.5f).fxs(BACKDROP),
        containers().z(0).at(0.5f, 0.8f).fx(exsp::STARS, 1),
        sprite("stage05_layer02_01.png").z(1).scale(2).at(0.7f, 0.65f),
        sprite("stage05_layer02_02.png").z(1).scale(2).at(0.7f, 0.65f).fx(exsp::ADDITIVE_OPACITY, 220),
        sprite("stage05_layer03_01.png").z(2).index(1).scale(2).at(0.5f, 0.45f).tiled().reallocation(2),
        sprite("stage05_layer04_01.png").z(3).index(2).scale(2).at(0.5f, 0.45f).tiled().reallocation(2),
        containers().z(3).at(0.5f, 0.39f).fx(exsp::FOG, 1),
        sprites(numbered("stage05_layer05_", 1, 4))
            .eachFrameTimes(2)
            .z(4)
            .indexRange(3, 10)
            .scale(2)
            .at(0.45f, 0.7f)
            .step(0.33f, 0)
            .reallocation(3),
        sprites(numbered("stage05_layer06_", 1, 4))
            .z(5)
            .index(11)
            .scale(2)
            .at(0.21f, 0.5f)
            .step(0.5f, -0.02f)
            .reallocation(2),
        sprite("stage05_layer07_01.png").z(6).scale(2).at(0.7f, 0.22f).fxs(water),
        sprites({"stage05_layer07_02.png",
                 "stage05_layer07_03.png",
                 "stage05_layer07_04.png",
                 "stage05_layer07_05.png",
                 {"stage05_layer07_06.png", 4},
                 {"stage05_layer07_07.png", 4},
                 {"stage05_layer07_08.png", 4},
                 {"stage05_layer07_09.png", 4},
                 {"stage05_layer07_10.png", 4}})
            .z(6)
            .indexRange(11, 21)
            .scales(growing)
            .at(0.05f, 0.28f)
            .step(0.08f, -0.004f)
            .reallocation(2)
            .fxs(water),
        sprite("stage05_layer07_11.png").z(6).index(22).scale(2).at(0.5f, 0.245f).tiled().reallocation(2).fxs(water),
        sprites({{"stage05_layer07_15.png", 2},
                 {"stage05_layer07_14.png", 2},
                 "stage05_layer07_12.png",
                 "stage05_layer07_13.png"})
            .z(6)
            .indexRange(23, 25)
            .scale(2)
            .at(0.3f, 0.12f)
            .step(0.45f, -0.015f)
            .reallocation(3)
            .fxs(water),
        sprites({{"stage05_layer07_16.png", 6}, {"stage05_layer07_17.png", 4}})
            .z(7)
            .indexRange(26, 30)
            .scales(shoreScales)
            .at(0.12f, 0.155f)
            .step(0.19f, -0.004f)
            .reallocation(2)
            .fx(exsp::REFRACTION_SHADER, 0.03f),
        sprite("stage05_layer08_01.png").z(7).index(22).scale(2).at(0.5f, 0.4f).tiled().reallocation(2),
        sprites({{"stage05_layer09_04.png", 2},
                 {"stage05_layer09_03.png", 2},
                 "stage05_layer09_01.png",
                 "stage05_layer09_02.png"})
            .z(7)
            .indexRange(23, 25)
            .scale(2)
            .at(0.3f, 0.35f)
            .step(0.45f, 0)
            .reallocation(3)
            .fx(exsp::SWAY, 1),
        sprites({{"stage05_layer10_01.png", 6}, {"stage05_layer10_02.png", 4}})
            .z(7)
            .indexRange(26, 30)
            .scales(shoreScales)
            .at(0.12f, 0.16f)
            .step(0.19f, -0.004f)
            .reallocation(2)
            .fx(exsp::REFRACTION_SHADER, 0.01f),
    };
    // A step of (1.58, -0.05) from (0.2, 0.95) puts the second layer 12 piece at (1.78, 0.9), the
    // same two places stage 1 spells out. Layer 13 has the same piece numbers as in stage 1, but
    // in an even row of nine from x 0.1 to 1.86 at one height; a tenth would reach 2.08, past the
    // reallocation of 2.
    s.front = {
        containers().z(0).at(0.5f, 1.1f).fx(exsp::SAKURA_NIGHT, 1),
        containers().z(0).at(0.5f, 0.25f).fx(exsp::FIREFLIES_NIGHT, 1),
        sprites({"stage05_layer12_01.png", "stage05_layer12_02.png"})
            .z(0)
            .index(1)
            .scale(2)
            .at(0.2f, 0.95f)
            .step(1.58f, -0.05f)
            .reallocation(3)
            .fx(exsp::SWAY, 1),
        sprites({"stage05_layer13_01.png",
                 {"stage05_layer13_02.png", 2},
                 {"stage05_layer13_04.png", 2},
                 {"stage05_layer13_05.png", 2},
                 "stage05_layer13_06.png",
                 "stage05_layer13_03.png"})
            .z(1)
            .index(2)
            .scale(2)
            .at(0.1f, 0.06f)
            .step(0.22f, 0)
            .reallocation(2)
            .fx(exsp::SWAY, 3),
    };
    return s;
}

// Stage 6. Dust grows stronger with z: 0.25, 0.5, 0.75 and 1 at z 4, 6, 8 and 9, while its y falls
// from 0.4 to 0.1 in steps of 0.1. An extra dust container has to fit in all three values to keep
// the progression.
StageScenery roofsSunset() {
    StageScenery s;
    // The six layer 03 pieces have a range of six indices, 2 to 7, and run from x 0.25 to 2.75
    // under a reallocation of 3. The layer 06 row, three frames twice, has the same start, step
    // and reallocation but the single index 9.
    s.back = {
        sprite("stage06_layer01_01.png").z(0).scale(2).at(0.5f, 0.5f).fxs(BACKDROP),
        sprite("stage06_layer01_02.png")
            .z(0)
            .scale(2)
            .at(0.7f, 0.7f)
            .fx(exsp::OUT_OF_SUN_FLARE, 1)
            .fx(exsp::NOTHING, 1),
        sprite("stage06_layer02_01.png").z(1).index(1).scale(2).at(0.5f, 0.55f).tiled().reallocation(2),
        sprites("stage06_layer03_01.png", 6)
            .z(2)
            .indexRange(2, 7)
            .scale(2)
            .at(0.25f, 0.5f)
            .step(0.5f, 0)
            .reallocation(3),
        sprite("stage06_layer04_01.png").z(3).index(8).scale(2).at(0.5f, 0.42f).tiled().reallocation(2),
        containers().z(4).at(0.5f, 0.4f).fx(exsp::DUST, 0.25f),
        sprites({{"stage06_layer06_01.png", 2}, {"stage06_layer06_02.png", 2}, {"stage06_layer06_04.png", 2}})
            .z(5)
            .index(9)
            .scale(2)
            .at(0.25f, 0.35f)
            .step(0.5f, 0)
            .reallocation(3),
        containers().z(6).at(0.5f, 0.3f).fx(exsp::DUST, 0.5f),
        sprites("stage06_layer08_01.png", 4).z(7).index(10).scale(2).at(0.35f, 0.27f).step(0.75f, 0).reallocation(3),
        containers().z(8).at(0.5f, 0.2f).fx(exsp::DUST, 0.75f),
        sprites({{"stage06_layer10_01.png", 2}, {"stage06_layer10_05.png", 2}})
            .z(9)
            .index(11)
            .scale(1.33333f)
            .at(0.4f, 0.2f)
            .step(0.75f, 0)
            .reallocation(3),
        sprite("stage06_layer10_08.png").z(9).scale(2).at(0.5f, 0.5f).fx(exsp::STRETCH_OVER_WINDOW, 2),
        containers().z(9).at(0.5f, 0.1f).fx(exsp::DUST, 1),
    };
    s.front = {
        roofForeground("stage06_layer13_"),
    };
    return s;
}

// Stage 7. Glow containers share index, y and reallocation with the tiled strip of their z: index
// 2 and y 0.45 with layer 06, index 4 and y 0.35 with layer 07, index 6 and y 0.28 with layer 08.
// Their strength rises with z: 0.5, 0.7 and 1. Moving a strip or changing its index calls for the
// same change to its container.
StageScenery desertNight() {
    StageScenery s;
    // Indices run from 1 to 10 without a gap, although z jumps from 1 to 4. In layers 07 to 09 the
    // loose pieces take the index just below their strip's, as in stage 3. The three star
    // containers have no index and differ in place and strength: 5 at x 0.5, 1 at 0.3 and 0.8 at
    // 0.7.
    s.back = {
        sprite("stage07_layer01_01.png").z(0).scale(2).at(0.5f, 0.5f).fxs(BACKDROP).fx(exsp::OUT_OF_SUN_FLARE, 1),
        containers().z(0).at(0.5f, 0.85f).fx(exsp::STARS, 5),
        containers().z(0).at(0.3f, 0.75f).fx(exsp::STARS, 1),
        containers().z(0).at(0.7f, 0.8f).fx(exsp::STARS, 0.8f),
        sprite("stage07_layer02_01.png").z(1).scale(2).at(0.7f, 0.65f),
        sprites({"stage07_layer05_01.png", "stage07_layer05_02.png"})
            .z(4)
            .index(1)
            .scale(2)
            .at(0.4f, 0.55f)
            .step(1.0f, 0)
            .reallocation(2),
        sprite("stage07_layer06_01.png").z(5).index(2).scale(2).at(0.5f, 0.45f).tiled().reallocation(2),
        containers(3).z(5).index(2).at(0.3f, 0.45f).step(0.6f, 0).reallocation(2).fx(exsp::FLICKERING_GLOW, 0.5f),
        sprites("stage07_layer07_02.png", 2).z(6).index(3).scale(2).at(0.6f, 0.38f).step(2.4f, 0).reallocation(5),
        sprite("stage07_layer07_01.png").z(6).index(4).scale(2).at(0.5f, 0.35f).tiled().reallocation(2),
        containers(2).z(6).index(4).at(0.5f, 0.35f).step(1.0f, 0).reallocation(2).fx(exsp::FLICKERING_GLOW, 0.7f),
        sprite("stage07_layer08_02.png").z(7).index(5).scale(2).at(1.3f, 0.3f).reallocation(3),
        sprite("stage07_layer08_01.png").z(7).index(6).scale(2).at(0.5f, 0.28f).tiled().reallocation(2),
        containers().z(7).index(6).at(1.5f, 0.28f).reallocation(2).fx(exsp::FLICKERING_GLOW, 1),
        sprite("stage07_layer09_02.png").z(8).index(7).scale(2).at(0.7f, 0.22f).reallocation(3),
        sprite("stage07_layer09_01.png").z(8).index(8).scale(2).at(0.5f, 0.2f).tiled().reallocation(2),
        sprites({"stage07_layer10_01.png", "stage07_layer10_02.png"})
            .z(9)
            .indexRange(9, 10)
            .scale(2)
            .at(0.5f, 0.14f)
            .step(0, -0.03f)
            .tiled()
            .reallocation(2),
    };
    // One container carries both sparks and ashes, so the two share its place and z. The last
    // container sets a scale, 8, which the containers of the other stages leave out.
    s.front = {
        sprite("stage07_layer12_02.png").z(0).index(1).scale(4).at(0.5f, 0.92f).tiled().reallocation(2).alwaysDrawn(),
        sprites("stage07_layer12_01.png", 2)
            .z(0)
            .index(2)
            .scale(4)
            .at(0.3f, 0.88f)
            .step(1.5f, 0)
            .reallocation(3)
            .alwaysDrawn(),
        containers().z(1).at(0.5f, 0.3f).fx(exsp::FIRE_SPARKS, 1).fx(exsp::ASHES, 1),
        containers().z(1).scale(8).at(0.5f, 0.1f).fx(exsp::FLICKERING_GLOW, 1),
    };
    return s;
}

// Stage 8. From z 1 to 5 the index equals z, and a tiled strip shares both with its row of pieces:
// at z 3, strip 04_01 and the twelve pieces of 04_02 and 04_03 have index 3. The strip is listed
// first, unlike in the desert stages. Beyond that, index 6 serves layers 08 and 10 and opens the
// range of layer 09.
StageScenery dojo() {
    StageScenery s;
    // Layer 07 is one frame used at z 2, 4 and 6, with scale 2, 3 and 4, additive opacity 220, 190
    // and 160, and y 0.5, 0.45 and 0.4. The first two take the index of their z; the third has no
    // index and no reallocation. All three are listed after the groups of z 5, so here list order
    // does not follow z. The longest row, layer 09, has 23 pieces from x 0.08 to 3.82 under a
    // reallocation of 4.
    s.back = {
        sprite("stage08_layer01_01.png").z(0).scale(2).at(0.5f, 0.5f).tiled().fx(exsp::OPAQUE_BLENDING, 1),
        sprite("stage08_layer01_02.png").z(0).scale(2).at(0.5f, 0.6f),
        sprite("stage08_layer02_01.png").z(1).index(1).scale(2).at(0.5f, 0.6f).tiled().reallocation(2),
        sprites("stage08_layer02_02.png", 8).z(1).index(1).scale(2).at(0.125f, 0.65f).step(0.25f, 0).reallocation(2),
        sprite("stage08_layer03_01.png").z(2).index(2).scale(2).at(0.5f, 0.55f).tiled().reallocation(2),
        sprites("stage08_layer03_02.png", 8).z(2).index(2).scale(2).at(0.06f, 0.6f).step(0.25f, 0).reallocation(2),
        sprite("stage08_layer04_01.png").z(3).index(3).scale(2).at(0.5f, 0.5f).tiled().reallocation(2),
        sprites({{"stage08_layer04_02.png", 8}, {"stage08_layer04_03.png", 4}})
            .z(3)
            .index(3)
            .scale(2)
            .at(0.08f, 0.52f)
            .step(0.166f, 0)
            .reallocation(2),
        sprite("stage08_layer05_01.png").z(4).index(4).scale(2).at(0.5f, 0.45f).tiled().reallocation(2),
        sprites({{"stage08_layer05_02.png", 6}, {"stage08_layer05_03.png", 3}})
            .z(4)
            .index(4)
            .scale(2)
            .at(0.1f, 0.47f)
            .step(0.22f, 0)
            .reallocation(2),
        sprite("stage08_layer06_01.png").z(5).index(5).scale(2).at(0.5f, 0.4f).tiled().reallocation(2),
        sprites({{"stage08_layer06_02.png", 2},
                 {"stage08_layer06_03.png", 2},
                 {"stage08_layer06_04.png", 3},
                 {"stage08_layer06_05.png", 3}})
            .z(5)
            .index(5)
            .scales({2, 3})
            .at(0.1f, 0.4f)
            .step(0.2f, 0)
            .reallocation(2),
        sprite("stage08_layer07_01.png")
            .z(2)
            .index(2)
            .scale(2)
            .at(0.5f, 0.5f)
            .tiled()
            .reallocation(2)
            .fx(exsp::ADDITIVE_OPACITY, 220),
        sprite("stage08_layer07_01.png")
            .z(4)
            .index(4)
            .scale(3)
            .at(0.5f, 0.45f)
            .tiled()
            .reallocation(2)
            .fx(exsp::ADDITIVE_OPACITY, 190),
        sprite("stage08_layer07_01.png").z(6).scale(4).at(0.5f, 0.4f).tiled().fx(exsp::ADDITIVE_OPACITY, 160),
        containers().z(6).at(0.5f, 0.5f).fx(exsp::WIND, 0.4f),
        sprite("stage08_layer08_01.png").z(7).index(6).scale(2).at(0.5f, 0.3f).tiled().reallocation(2),
        sprites({{"stage08_layer09_01.png", 5},
                 {"stage08_layer09_02.png", 5},
                 {"stage08_layer09_03.png", 4},
                 {"stage08_layer09_05.png", 3},
                 {"stage08_layer09_06.png", 3},
                 {"stage08_layer09_07.png", 3}})
            .z(8)
            .indexRange(6, 7)
            .scale(2)
            .at(0.08f, 0.22f)
            .step(0.17f, 0)
            .reallocation(4),
        sprite("stage08_layer10_01.png")
            .z(9)
            .index(6)
            .scale(2)
            .at(0.5f, 0.12f)
            .tiled()
            .reallocation(2)
            .alwaysDrawn()
            .fx(exsp::RANDOM_OVERLAYS, 3)
            .fx(exsp::DECORATED_ROW_OF_THREE, 1)
            .fx(exsp::ROW_OF_FIVE, 1),
    };
    s.front = {
        dojoForeground("stage08_layer13_01.png"),
    };
    return s;
}

}  // namespace

StageScenery GroundStageScenery::scenery(int stage) {
    using Builder = StageScenery (*)();
    // Position is the only link between a stage number and its builder: stage 5 reads BUILDERS[4],
    // mountainsNight, whose frame names start with stage05. Swapping two entries still compiles
    // but gives each stage the other's pictures.
    static const Builder BUILDERS[] = {mountains,      roofs,       desert,      dojoDay,
                                       mountainsNight, roofsSunset, desertNight, dojo};
    // The bounds must match the array's length, as they keep stage - 1 within 0 to 7. Stage 0, a
    // negative number or 9 gets a StageScenery made from empty braces instead of a read outside
    // the array. A ninth builder needs the upper bound raised too.
    if (stage < 1 || stage > 8) return {};
    return BUILDERS[stage - 1]();
}

}  // namespace morvane
