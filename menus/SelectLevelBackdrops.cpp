/*
 * Describes the parallax backdrop of each world as plain data: a list of layers giving frame,
 * position, scale and the way each is to be built. Small helpers fill in a Layer, each starting
 * from a simpler one and changing a few fields, while wrappers such as withChildren or additive
 * take a finished layer and return it with one more property. The worldN functions combine these
 * into lists, and layersOf builds all the lists on its first call and then hands out references to
 * them. No node is created here. Order within a list matters, because some layers refer to others
 * by index.
 */
#include "menus/SelectLevelBackdrops.h"

namespace morvane {
namespace {

using Layer = SelectLevelBackdrops::Layer;
using V = engine::Vec2;

// The base of the other helpers: one position, and defaults for whatever is not set here. Separate
// x and y scales allow mirroring.
Layer sprite(const char* frame, V at, V scale = {1.0f, 1.0f}) {
    Layer layer;
    layer.frame = frame;
    layer.at = {at};
    layer.scale = scale;
    return layer;
}
// The same scale on both axes. The braces make a V, which selects the overload above instead of
// calling this one again.
Layer sprite(const char* frame, V at, float scale) { return sprite(frame, at, {scale, scale}); }

// Copies of a strip scaled to a whole-numbered width: a row of `count`, or a triple.
Layer strip(const char* frame, V at, float scale, SelectLevelBackdrops::Copies copies, int count = 1) {
    // The scale given here is the starting value; WHOLE_WIDTH marks it for adjustment so that the
    // strip's width comes out whole.
    Layer layer = sprite(frame, at, scale);
    layer.scaleKind = SelectLevelBackdrops::WHOLE_WIDTH;
    layer.copies = copies;
    layer.count = count;
    return layer;
}
Layer row(const char* frame, V at, float scale, int count) {
    return strip(frame, at, scale, SelectLevelBackdrops::ROW, count);
}
// Leaves the count at 1, since the TRIPLE kind already says how many copies there are.
Layer triple(const char* frame, V at, float scale) { return strip(frame, at, scale, SelectLevelBackdrops::TRIPLE); }
// Unlike row, this leaves the scale kind at its default and the scale at 1, so no whole-width
// adjustment is asked for.
Layer plainRow(const char* frame, V at, int count) {
    Layer layer = sprite(frame, at);
    layer.copies = SelectLevelBackdrops::ROW;
    layer.count = count;
    return layer;
}

// The effects are taken by value and moved in, so callers can pass a braced list without a further
// copy of the vector.
Layer effect(const char* frame, V at, V scale, std::vector<exsp::FX> effects) {
    Layer layer = sprite(frame, at, scale);
    layer.kind = SelectLevelBackdrops::EFFECT;
    layer.effects = std::move(effects);
    return layer;
}
// Uniform scale for effect layers; the effects are moved on to the overload above.
Layer effect(const char* frame, V at, float scale, std::vector<exsp::FX> effects) {
    return effect(frame, at, {scale, scale}, std::move(effects));
}
// The empty carrier of an effect.
Layer carrier(V at, std::vector<exsp::FX> effects) {
    return effect("parallax_container.png", at, 1.0f, std::move(effects));
}
// A carrier without a position of its own: it takes the place of another layer in the same list,
// named by index.
Layer carrierAt(int samePlaceAs, std::vector<exsp::FX> effects) {
    Layer layer = carrier({0, 0}, std::move(effects));
    layer.samePlaceAs = samePlaceAs;
    return layer;
}

// The file name of the particle system travels in the `frame` field. By default the system is
// grouped with factor 1; world 7's stars are the one use here that changes both.
Layer particles(const char* file, V at, bool grouped = true, float factor = 1.0f) {
    Layer layer = sprite(file, at);
    layer.kind = SelectLevelBackdrops::PARTICLES;
    layer.grouped = grouped;
    layer.particleFactor = factor;
    return layer;
}

// One layer for several clouds of the same frame: the position list replaces the single position
// that sprite set.
Layer clouds(const char* frame, std::vector<V> at) {
    Layer layer = sprite(frame, {0, 0});
    layer.kind = SelectLevelBackdrops::CLOUDS;
    layer.at = std::move(at);
    return layer;
}

// For clouds without fixed positions: the lower and upper heights each come with their own step.
// The count is 5 for every caller, so only the number per step and the heights vary.
Layer randomClouds(const char* frame, int perStep, float yLow, float yLowStep, float yHigh, float yHighStep) {
    Layer layer = sprite(frame, {0, 0});
    layer.kind = SelectLevelBackdrops::RANDOM_CLOUDS;
    layer.count = 5;
    layer.perStep = perStep;
    layer.yLow = yLow;
    layer.yLowStep = yLowStep;
    layer.yHigh = yHigh;
    layer.yHighStep = yHighStep;
    return layer;
}

// File and position are fixed, so dust layers differ only in their alpha.
Layer dust(float alpha) {
    Layer layer = sprite("particles_dust.plist", {0.5f, 0.25f});
    layer.kind = SelectLevelBackdrops::DUST;
    layer.dust = alpha;
    return layer;
}

// This and the wrappers below take the layer by value, change the copy and return it, so they can
// be nested around any helper's result.
Layer withChildren(Layer layer, std::vector<SelectLevelBackdrops::Child> children) {
    layer.children = std::move(children);
    return layer;
}

// Used on a single layer, the last row of world 8.
Layer gates(Layer layer) {
    layer.gates = true;
    return layer;
}

Layer samePlace(Layer layer, int samePlaceAs) {
    layer.samePlaceAs = samePlaceAs;
    return layer;
}

// Sets a field and leaves the layer's kind alone, so a row stays a row; the ADDITIVE_OPACITY
// entries in the lists belong to EFFECT layers instead.
Layer additive(Layer layer, int opacity) {
    layer.additiveOpacity = opacity;
    return layer;
}

// n plain copies at x = x0 + i dx, all at height y.
Layer spaced(const char* frame, int n, float x0, float dx, float y) {
    Layer layer = sprite(frame, {x0, y});
    // Drops the one position set by sprite, otherwise the first copy would be there twice. Five
    // copies from 0.14 with step 0.2 stand at 0.14, 0.34, 0.54, 0.74 and 0.94.
    layer.at.clear();
    for (int i = 0; i < n; ++i) layer.at.emplace_back(x0 + dx * static_cast<float>(i), y);
    return layer;
}

const exsp::FX kRefraction{exsp::REFRACTION_SHADER, 0.1f};
// A tenth of the strength above, used for the layer10 pieces of worlds 1 and 5, while their
// layer07 pieces take the stronger one.
const exsp::FX kFaintRefraction{exsp::REFRACTION_SHADER, 0.01f};
const exsp::FX kSway{exsp::SWAY, 1.0f};
// The negative x scale flips the picture left to right at the usual size of 1.4.
const V kMirrored{-1.4f, 1.4f};

// The first two entries share one position, so the additive picture lies exactly on the plain one;
// move them together. The same holds for pieces that belong to each other further down, such as
// layer07_16 at 0.265 and layer10_01 at 0.27, both at x 0.35.
std::vector<Layer> world1() {
    return {sprite("stage01_layer02_01.png", {0.7f, 0.75f}),
            effect("stage01_layer02_02.png", {0.7f, 0.75f}, 1.0f, {{exsp::ADDITIVE_OPACITY, 220}}),
            sprite("stage01_layer03_01.png", {0.46f, 0.6f}, kMirrored),
            sprite("stage01_layer04_01.png", {0.6f, 0.6f}, 1.4f),
            clouds("stage01_layer05_01.png", {{0.15f, 0.72f}, {0.5f, 0.86f}, {0.85f, 0.77f}}),
            particles("particles_fog.plist", {0.5f, 0.45f}),
            sprite("stage01_layer06_04.png", {0.25f, 0.56f}, 1.4f),
            sprite("stage01_layer06_02.png", {0.8f, 0.67f}, 1.4f),
            sprite("stage01_layer08_01.png", {0.48f, 0.52f}, 1.4f),
            effect("stage01_layer07_01.png", {0.7f, 0.29f}, 1.4f, {kRefraction}),
            effect("stage01_layer07_05.png", {0.25f, 0.34f}, 1.4f, {kRefraction}),
            effect("stage01_layer07_03.png", {0.8f, 0.29f}, 1.4f, {kRefraction}),
            effect("stage01_layer07_11.png", {0.48f, 0.3f}, 1.4f, {kRefraction}),
            effect("stage01_layer07_16.png", {0.35f, 0.265f}, 1.4f, {kRefraction}),
            effect("stage01_layer07_17.png", {0.84f, 0.305f}, 1.4f, {kRefraction}),
            effect("stage01_layer07_12.png", {0.6f, 0.06f}, 1.4f, {kRefraction}),
            effect("stage01_layer10_01.png", {0.35f, 0.27f}, 1.4f, {kFaintRefraction}),
            effect("stage01_layer10_02.png", {0.84f, 0.31f}, 1.4f, {kFaintRefraction}),
            effect("stage01_layer09_01.png", {0.6f, 0.54f}, 1.4f, {kSway}),
            effect("stage01_layer12_01.png", {0.3f, 0.85f}, kMirrored, {kSway}),
            particles("particles_sakura.plist", {0.5f, 1.0f}),
            particles("particles_fireflies.plist", {0.5f, 0.25f})};
}

std::vector<Layer> world2() {
    // All five thunder carriers stand at the same point, and only their value rises from 1 to 5
    // through the list, which spreads them between the cloud and scenery layers.
    auto thunder = [](float every) { return carrier({0.5f, 1.0f}, {{exsp::THUNDER, every}}); };
    // Built by hand because no helper sets the STRETCHED scale kind; it enters the list near the
    // end, just before the rain.
    Layer stretched = sprite("stage02_layer10_08.png", {0.5f, 0.8f});
    stretched.scaleKind = SelectLevelBackdrops::STRETCHED;
    return {thunder(1),
            triple("stage02_layer02_01.png", {0.5f, 0.58f}, 1.4f),
            thunder(2),
            triple("stage02_layer03_01.png", {0.5f, 0.8f}, 1.4f),
            thunder(3),
            triple("stage02_layer04_01.png", {0.5f, 0.3f}, 1.4f),
            triple("stage02_layer05_01.png", {0.5f, 0.95f}, 1.4f),
            thunder(4),
            sprite("stage02_layer06_02.png", {0.12f, 0.2f}, 1.4f),
            sprite("stage02_layer06_04.png", {0.92f, 0.18f}, 1.4f),
            triple("stage02_layer07_01.png", {0.5f, 0.97f}, 1.4f),
            thunder(5),
            withChildren(sprite("stage02_layer08_01.png", {0.43f, 0.23f}, 1.4f), {{"stage02_layer08_03.png"}}),
            triple("stage02_layer09_01.png", {0.5f, 1.0f}, 1.4f),
            withChildren(sprite("stage02_layer10_01.png", {0.19f, 0.3f}),
                         {{"stage02_layer10_02.png"}, {"stage02_layer10_03.png", {0.5f, 0.5f}, 0.5f}}),
            withChildren(sprite("stage02_layer10_05.png", {0.72f, 0.15f}), {{"stage02_layer10_06.png"}}),
            stretched,
            particles("particles_rain.plist", {0.5f, 1.0f})};
}

// Positions are shares of the backdrop and may lie outside 0 to 1: a row starts at -0.1, one
// sprite stands at 1.1 and the sandstorm's carrier at 1.5, beyond the right edge. Two entries use
// the same layer03 frame at equal height, so a change to that picture shows twice.
std::vector<Layer> world3() {
    return {
        sprite("stage03_layer02_01.png", {0.3f, 1.0f}, 2.0f),   sprite("stage03_layer03_01.png", {0.18f, 0.61f}, 1.4f),
        sprite("stage03_layer03_01.png", {0.76f, 0.61f}, 1.4f), sprite("stage03_layer04_01.png", {0.5f, 0.61f}, 1.4f),
        sprite("stage03_layer05_01.png", {0.5f, 0.72f}, 1.4f),  row("stage03_layer06_01.png", {0.0f, 0.58f}, 1.4f, 4),
        sprite("stage03_layer07_02.png", {0.38f, 0.6f}, 1.4f),  sprite("stage03_layer07_03.png", {0.5f, 0.6f}, 1.4f),
        row("stage03_layer07_01.png", {-0.1f, 0.53f}, 1.4f, 2), sprite("stage03_layer08_02.png", {0.7f, 0.75f}, 1.4f),
        row("stage03_layer08_01.png", {0.0f, 0.4f}, 1.4f, 4),   sprite("stage03_layer09_02.png", {0.05f, 0.6f}, 1.4f),
        row("stage03_layer09_01.png", {0.2f, 0.32f}, 1.4f, 2),  sprite("stage03_layer10_03.png", {1.1f, 0.45f}, 1.4f),
        sprite("stage03_layer10_02.png", {0.0f, 0.22f}, 1.4f),  row("stage03_layer10_01.png", {0.0f, 0.29f}, 1.4f, 2),
        carrier({1.5f, 0.35f}, {{exsp::SANDSTORM, 1}})};
}

std::vector<Layer> world4() {
    // The numbers are positions in the list below, counted from 0. Each firefly carrier names the
    // entry directly before it: 8 is layer07_01, 10 is layer07_02, 13 is layer07_04 and 21 is
    // layer09_10. Likewise layer07_06 takes the place of entry 7, layer06_01. Adding or removing
    // an entry shifts all later indices, so these numbers must be changed along with it.
    auto fireflies = [](int samePlaceAs, float density) {
        return carrierAt(samePlaceAs, {{exsp::LITTLE_FIREFLIES, density}});
    };
    return {sprite("stage04_layer01_02.png", {0.34f, 0.82f}),
            plainRow("stage04_layer02_01.png", {0.0f, 0.77f}, 5),
            sprite("stage04_layer02_02.png", {0.29f, 0.79f}),
            sprite("stage04_layer02_02.png", {0.82f, 0.79f}),
            randomClouds("stage04_layer03_01.png", 2, 0.75f, 0.01f, 0.8f, 0.02f),
            plainRow("stage04_layer04_01.png", {0.0f, 0.66f}, 28),
            plainRow("stage04_layer05_01.png", {0.0f, 0.46f}, 8),
            sprite("stage04_layer06_01.png", {0.65f, 0.67f}),
            sprite("stage04_layer07_01.png", {0.37f, 0.59f}, 1.4f),
            fireflies(8, 0.5f),
            sprite("stage04_layer07_02.png", {0.73f, 0.56f}, 1.4f),
            fireflies(10, 0.3f),
            sprite("stage04_layer07_03.png", {0.67f, 0.42f}, 1.4f),
            sprite("stage04_layer07_04.png", {0.12f, 0.43f}, 1.4f),
            fireflies(13, 0.8f),
            sprite("stage04_layer07_05.png", {0.52f, 0.47f}, 1.4f),
            samePlace(sprite("stage04_layer07_06.png", {0, 0}), 7),
            row("stage04_layer08_01.png", {0.2f, 0.2f}, 1.4f, 2),
            sprite("stage04_layer09_08.png", {0.46f, 0.38f}, 1.4f),
            sprite("stage04_layer09_06.png", {0.34f, 0.37f}, 1.4f),
            sprite("stage04_layer09_07.png", {0.57f, 0.36f}, 1.4f),
            sprite("stage04_layer09_10.png", {0.82f, 0.41f}, 1.4f),
            fireflies(21, 1.0f),
            sprite("stage04_layer09_01.png", {0.1f, 0.625f}, 1.4f),
            sprite("stage04_layer09_02.png", {0.85f, 0.49f}, 1.4f),
            sprite("stage04_layer09_05.png", {0.9f, 0.38f}, 1.4f),
            row("stage04_layer10_01.png", {0.0f, 0.62f}, 1.0f, 3)};
}

// Laid out much like world 1, with its own frames and night particles: the three clouds, the fog
// and several layer07 pieces have the same positions there. The lists are separate, so a placement
// changed in one world must be repeated in the other if both are to keep matching.
std::vector<Layer> world5() {
    return {particles("particles_stars.plist", {0.5f, 0.75f}),
            sprite("stage05_layer02_01.png", {0.3f, 0.7f}, 1.4f),
            effect("stage05_layer02_02.png", {0.3f, 0.7f}, 1.4f, {{exsp::ADDITIVE_OPACITY, 1}}),
            sprite("stage05_layer03_01.png", {0.46f, 0.6f}, kMirrored),
            sprite("stage05_layer04_01.png", {0.6f, 0.6f}, 1.4f),
            clouds("stage05_layer05_01.png", {{0.15f, 0.72f}, {0.5f, 0.86f}, {0.85f, 0.77f}}),
            particles("particles_fog.plist", {0.5f, 0.45f}),
            sprite("stage05_layer06_01.png", {0.25f, 0.67f}, 1.4f),
            sprite("stage05_layer06_03.png", {0.9f, 0.52f}, 1.4f),
            sprite("stage05_layer08_01.png", {0.48f, 0.52f}, 1.4f),
            effect("stage05_layer07_01.png", {0.7f, 0.29f}, 1.4f, {kRefraction}),
            effect("stage05_layer07_02.png", {0.25f, 0.28f}, 1.4f, {kRefraction}),
            effect("stage05_layer07_04.png", {0.9f, 0.38f}, 1.4f, {kRefraction}),
            effect("stage05_layer07_11.png", {0.48f, 0.3f}, 1.4f, {kRefraction}),
            effect("stage05_layer07_16.png", {0.55f, 0.265f}, 1.4f, {kRefraction}),
            effect("stage05_layer07_17.png", {0.84f, 0.305f}, 1.4f, {kRefraction}),
            effect("stage05_layer07_12.png", {0.4f, 0.06f}, 1.4f, {kRefraction}),
            effect("stage05_layer10_01.png", {0.55f, 0.27f}, 1.4f, {kFaintRefraction}),
            effect("stage05_layer10_02.png", {0.84f, 0.31f}, 1.4f, {kFaintRefraction}),
            effect("stage05_layer09_01.png", {0.4f, 0.54f}, 1.4f, {kSway}),
            effect("stage05_layer12_01.png", {0.75f, 0.85f}, 1.4f, {kSway}),
            particles("particles_sakura_night.plist", {0.5f, 1.0f}),
            particles("particles_fireflies_night.plist", {0.5f, 0.25f})};
}

// The first two entries use one frame: the additive copy sits at x 0.46 instead of 0.5, a little
// left of the plain one. Four dust layers, with alpha growing from 0.25 to 1.0 in equal steps, are
// spread between the scenery, so the dust gets stronger towards the end of the list.
std::vector<Layer> world6() {
    return {sprite("stage06_layer01_02.png", {0.5f, 0.66f}, 1.4f),
            effect("stage06_layer01_02.png", {0.46f, 0.66f}, 1.4f, {{exsp::ADDITIVE_OPACITY, 1}}),
            triple("stage06_layer02_01.png", {0.5f, 0.58f}, 1.4f),
            randomClouds("stage06_layer03_01.png", 1, 0.75f, 0.02f, 0.85f, 0.04f),
            triple("stage06_layer04_01.png", {0.5f, 0.3f}, 1.4f),
            dust(0.25f),
            sprite("stage06_layer06_02.png", {0.12f, 0.2f}, 1.4f),
            sprite("stage06_layer06_04.png", {0.92f, 0.18f}, 1.4f),
            dust(0.5f),
            sprite("stage06_layer08_01.png", {0.58f, 0.18f}, 1.4f),
            dust(0.75f),
            sprite("stage06_layer10_01.png", {0.87f, 0.3f}),
            sprite("stage06_layer10_05.png", {0.22f, 0.24f}),
            dust(1.0f)};
}

std::vector<Layer> world7() {
    // Built by hand because no helper sets the BASE_SCALE kind.
    Layer sky = sprite("stage07_layer01_01.png", {0.5f, 0.8f});
    sky.scaleKind = SelectLevelBackdrops::BASE_SCALE;
    // Glows grow stronger down the list, from 0.5 to 0.7 to 1.0, and the last two stand below the
    // bottom edge. The five rows of this world repeat the positions, scales and counts of world
    // 3's rows with other frames. The closing carrier holds two effects, ashes and sparks, in one
    // layer.
    auto glow = [](V at, float strength) { return carrier(at, {{exsp::FLICKERING_GLOW, strength}}); };
    return {sky,
            particles("particles_stars.plist", {0.5f, 1.0f}, false, 5.0f),
            sprite("stage07_layer02_01.png", {0.6f, 0.8f}, 2.0f),
            sprite("stage07_layer05_02.png", {0.72f, 0.72f}, 1.4f),
            sprite("stage07_layer05_01.png", {0.25f, 0.68f}, 1.4f),
            row("stage07_layer06_01.png", {0.0f, 0.58f}, 1.4f, 4),
            glow({0.27f, 0.22f}, 0.5f),
            glow({0.62f, 0.22f}, 0.5f),
            sprite("stage07_layer07_02.png", {0.56f, 0.52f}, 1.4f),
            row("stage07_layer07_01.png", {-0.1f, 0.53f}, 1.4f, 2),
            glow({0.91f, 0.18f}, 0.7f),
            sprite("stage07_layer08_02.png", {0.83f, 0.61f}, 1.4f),
            row("stage07_layer08_01.png", {0.0f, 0.4f}, 1.4f, 4),
            glow({0.32f, -0.02f}, 1.0f),
            glow({0.61f, -0.1f}, 1.0f),
            sprite("stage07_layer09_02.png", {0.14f, 0.45f}, 1.4f),
            row("stage07_layer09_01.png", {0.2f, 0.32f}, 1.4f, 2),
            sprite("stage07_layer10_02.png", {0.0f, 0.22f}, 1.4f),
            row("stage07_layer10_01.png", {0.0f, 0.29f}, 1.4f, 2),
            carrier({0.5f, -0.1f}, {{exsp::ASHES, 1}, {exsp::FIRE_SPARKS, 1}})};
}

// The additive strip layer07_01 appears three times, each time lower, larger, with fewer copies
// and fainter: height 0.75, 0.65 and 0.55, scale 1.0, 1.5 and 2.0, count 5, 4 and 3, opacity 220,
// 190 and 160. Change the four values as a series. The evenly placed pieces use spaced, so adding
// a copy means raising its count and perhaps narrowing the step to keep the last one in view: four
// from 0.07 with step 0.3 already end at 0.97.
std::vector<Layer> world8() {
    return {sprite("stage08_layer01_02.png", {0.25f, 0.82f}),
            row("stage08_layer02_01.png", {0.0f, 0.65f}, 1.0f, 8),
            spaced("stage08_layer02_02.png", 5, 0.14f, 0.2f, 0.76f),
            row("stage08_layer03_01.png", {0.0f, 0.62f}, 1.0f, 8),
            spaced("stage08_layer03_02.png", 4, 0.24f, 0.18f, 0.76f),
            additive(row("stage08_layer07_01.png", {0.0f, 0.75f}, 1.0f, 5), 220),
            row("stage08_layer04_01.png", {0.05f, 0.58f}, 1.0f, 6),
            spaced("stage08_layer04_02.png", 4, 0.11f, 0.25f, 0.72f),
            spaced("stage08_layer04_03.png", 3, 0.21f, 0.26f, 0.58f),
            row("stage08_layer05_01.png", {0.1f, 0.51f}, 1.0f, 5),
            spaced("stage08_layer05_02.png", 4, 0.07f, 0.3f, 0.68f),
            spaced("stage08_layer05_03.png", 4, 0.12f, 0.24f, 0.52f),
            additive(row("stage08_layer07_01.png", {0.05f, 0.65f}, 1.5f, 4), 190),
            row("stage08_layer06_01.png", {0.1f, 0.43f}, 1.0f, 4),
            sprite("stage08_layer06_02.png", {0.02f, 0.62f}),
            sprite("stage08_layer06_03.png", {0.51f, 0.62f}),
            sprite("stage08_layer06_02.png", {0.97f, 0.62f}),
            sprite("stage08_layer06_04.png", {0.3f, 0.4f}, 2.0f),
            sprite("stage08_layer06_05.png", {0.74f, 0.4f}),
            sprite("stage08_layer06_04.png", {0.78f, 0.4f}),
            additive(row("stage08_layer07_01.png", {0.05f, 0.55f}, 2.0f, 3), 160),
            carrier({0.5f, 0.25f}, {{exsp::WIND, 0.4f}}),
            row("stage08_layer08_01.png", {0.2f, 0.2f}, 1.4f, 2),
            sprite("stage08_layer09_01.png", {0.14f, 0.415f}),
            sprite("stage08_layer09_02.png", {0.64f, 0.415f}),
            sprite("stage08_layer09_03.png", {0.24f, 0.4f}),
            sprite("stage08_layer09_03.png", {0.76f, 0.4f}),
            sprite("stage08_layer09_05.png", {0.12f, 0.34f}),
            sprite("stage08_layer09_06.png", {0.46f, 0.39f}),
            sprite("stage08_layer09_07.png", {0.51f, 0.37f}),
            gates(row("stage08_layer10_01.png", {0.0f, 0.62f}, 1.0f, 3))};
}

}  // namespace

const std::vector<SelectLevelBackdrops::Layer>& SelectLevelBackdrops::layersOf(int world) {
    // Built once, on the first call, and kept until the program ends, so callers may hold on to
    // the returned reference. The order of the lists is the world number.
    static const std::vector<std::vector<Layer>> worlds = {world1(), world2(), world3(), world4(),
                                                           world5(), world6(), world7(), world8()};
    static const std::vector<Layer> none;
    // Worlds count from 1, so world 1 reads index 0. Zero, negative numbers and numbers above
    // WORLD_COUNT give the shared empty list instead of an error. WORLD_COUNT must not exceed the
    // number of lists above, because the index itself is not checked; a new world needs both
    // changed.
    return world >= 1 && world <= WORLD_COUNT ? worlds[static_cast<size_t>(world - 1)] : none;
}

}  // namespace morvane
