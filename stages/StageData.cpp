/*
 * Writes the full record of a stage: scenery entries, ground pieces and the scroll ratio of each
 * parallax index. build() takes the stage's number and whether it is a sky, expands the matching
 * scenery groups, lays out the ground pieces and copies two ratio maps chosen from one table of
 * sixteen rows. The maps are built once, on first use, and shared between stages, so changing a
 * number in one can change several stages. Scenery and maps must agree: a sprite whose index is
 * missing from its map has no scroll step.
 */
#include "stages/StageData.h"

#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "stages/GroundStageScenery.h"
#include "stages/SkyStageScenery.h"

namespace morvane {
namespace {

using RatioMap = std::unordered_map<int, float>;

// Scroll ratio of each parallax index, index 0 never moving.
const RatioMap& mountainsBack() {
    // A ratio is the share of the scroll translation an index moves by. With 0.021 at index 20, a
    // translation of 100 points gives 2.1: the sprites move 2 points and 0.1 is carried to the
    // next step.
    static const RatioMap map = {{0, 0},           {1, 0.0005796f}, {2, 0.001092f},  {3, 0.0018608f}, {4, 0.0016088f},
                                 {5, 0.001676f},   {6, 0.00176f},   {7, 0.0018082f}, {8, 0.0016988f}, {9, 0.00173f},
                                 {10, 0.0018378f}, {11, 0.004872f}, {12, 0.0126f},   {13, 0.01092f},  {14, 0.01176f},
                                 {15, 0.01596f},   {16, 0.01428f},  {17, 0.01764f},  {18, 0.01512f},  {19, 0.01932f},
                                 {20, 0.021f},     {21, 0.0168f},   {22, 0.00924f},  {23, 0.01092f},  {24, 0.01596f},
                                 {25, 0.021f},     {26, 0.02184f},  {27, 0.02352f},  {28, 0.0252f},   {29, 0.02688f},
                                 {30, 0.0294f}};
    return map;
}

const RatioMap& mountainsFront() {
    // Both moving ratios are above the ground's 0.0504, so the front plane passes faster than the
    // ground.
    static const RatioMap map = {{0, 0}, {1, 0.0546f}, {2, 0.0672f}};
    return map;
}

const RatioMap& roofsBack() {
    static const RatioMap map = {{0, 0},         {1, 0.0005796f}, {2, 0.0006461f}, {3, 0.006475f}, {4, 0.003269f},
                                 {5, 0.008068f}, {6, 0.006727f},  {7, 0.01089f},   {8, 0.01092f},  {9, 0.0245f}};
    return map;
}

// Also the front of stages 4, 6 and 8.
const RatioMap& roofsFront() {
    static const RatioMap map = {{0, 0}, {1, 0.0672f}};
    return map;
}

const RatioMap& desertBack() {
    static const RatioMap map = {{0, 0},         {1, 0.005796f}, {2, 0.00892f},  {3, 0.0012804f}, {4, 0.0025872f},
                                 {5, 0.00458f},  {6, 0.00528f},  {7, 0.00854f},  {8, 0.00924f},   {9, 0.01222f},
                                 {10, 0.01292f}, {11, 0.02084f}, {12, 0.02184f}, {13, 0.02284f}};
    return map;
}

const RatioMap& desertFront() {
    static const RatioMap map = {{0, 0}, {1, 0.0541f}, {2, 0.0546f}, {3, 0.0672f}};
    return map;
}

const RatioMap& dojoDayBack() {
    // Index 12 has the ground's own ratio, 0.0504, so its sprites keep pace with the ground under
    // the same translation.
    static const RatioMap map = {{0, 0},          {1, 0.0005796f}, {2, 0.0008255f}, {3, 0.0015258f}, {4, 0.0014852f},
                                 {5, 0.0016254f}, {6, 0.0015756f}, {7, 0.0015654f}, {8, 0.0014952f}, {9, 0.01284f},
                                 {10, 0.01742f},  {11, 0.02236f},  {12, 0.0504f},   {13, 0.02618f},  {14, 0.04644f}};
    return map;
}

const RatioMap& roofsSunsetBack() {
    // An index means nothing across stages: 8 to 11 here hold the ratios roofsBack() keeps at 3,
    // 5, 7 and 9.
    static const RatioMap map = {{0, 0},         {1, 0.0005796f}, {2, 0.005461f}, {3, 0.005861f},
                                 {4, 0.004961f}, {5, 0.006161f},  {6, 0.005761f}, {7, 0.005161f},
                                 {8, 0.006475f}, {9, 0.008068f},  {10, 0.01089f}, {11, 0.0245f}};
    return map;
}

const RatioMap& desertNightBack() {
    // Holds ratios of desertBack() under new numbers: 1 to 8 are its 3 to 10, and 9 and 10 are its
    // 12 and 13.
    static const RatioMap map = {{0, 0},        {1, 0.0012804f}, {2, 0.0025872f}, {3, 0.00458f},
                                 {4, 0.00528f}, {5, 0.00854f},   {6, 0.00924f},   {7, 0.01222f},
                                 {8, 0.01292f}, {9, 0.02184f},   {10, 0.02284f}};
    return map;
}

const RatioMap& desertNightFront() {
    static const RatioMap map = {{0, 0}, {1, 0.0541f}, {2, 0.0546f}};
    return map;
}

const RatioMap& dojoBack() {
    static const RatioMap map = {{0, 0},        {1, 0.0005796f}, {2, 0.0015258f}, {3, 0.00784f},
                                 {4, 0.01284f}, {5, 0.01884f},   {6, 0.0504f},    {7, 0.04284f}};
    return map;
}

const RatioMap& skyBack() {
    // Indexes 1 to 6 serve the distant banks and 7 to 10 the cloud bands, whose ratios grow with
    // their z so that nearer bands pass faster.
    static const RatioMap map = {{0, 0},         {1, 0.005461f}, {2, 0.005861f}, {3, 0.004961f},
                                 {4, 0.006161f}, {5, 0.005761f}, {6, 0.005161f}, {7, 0.0012961f},
                                 {8, 0.006538f}, {9, 0.013454f}, {10, 0.02184f}};
    return map;
}

const RatioMap& skyFront() {
    static const RatioMap map = {{0, 0}, {1, 0.11628f}, {2, 0.12922f}};
    return map;
}

const RatioMap& desertSkyBack() {
    // The lambda runs once and works on a copy, so the three indexes for the desert's cloud
    // details are not added to the map the other skies share.
    static const RatioMap map = [] {
        RatioMap withDetails = skyBack();
        withDetails[11] = 0.003284f;
        withDetails[12] = 0.01084f;
        withDetails[13] = 0.01984f;
        return withDetails;
    }();
    return map;
}

// Also the back of the stage 8 sky.
const RatioMap& dojoSkyBack() {
    // The banks keep the ratios of skyBack(), but this sky has three bands: its indexes 7, 8 and 9
    // hold what skyBack() has at 8, 9 and 10.
    static const RatioMap map = {{0, 0},         {1, 0.005461f}, {2, 0.005861f}, {3, 0.004961f}, {4, 0.006161f},
                                 {5, 0.005761f}, {6, 0.005161f}, {7, 0.006538f}, {8, 0.013454f}, {9, 0.02184f}};
    return map;
}

// Also the front of the stage 5 and stage 8 skies.
const RatioMap& dojoSkyFront() {
    // Index 1 has the ratio skyFront() gives index 2, so the single front cloud moves alike in
    // both kinds of sky.
    static const RatioMap map = {{0, 0}, {1, 0.12922f}};
    return map;
}

const RatioMap& roofsSunsetSkyFront() {
    // The front clouds of this sky use indexes 5 and 6, with the ratios skyFront() has at 1 and 2.
    static const RatioMap map = {{0, 0},         {1, 0.05292f}, {2, 0.0504f}, {3, 0.047879998f},
                                 {4, 0.049392f}, {5, 0.11628f}, {6, 0.12922f}};
    return map;
}

using RatioMapSource = const RatioMap& (*)();

// Back and front maps of ground stages 1 to 8, then of their skies; a shared source repeats another
// stage's map exactly.
const std::pair<RatioMapSource, RatioMapSource> RATIO_MAPS[] = {
    {mountainsBack, mountainsFront},
    {roofsBack, roofsFront},
    {desertBack, desertFront},
    {dojoDayBack, roofsFront},
    {mountainsBack, mountainsFront},
    {roofsSunsetBack, roofsFront},
    {desertNightBack, desertNightFront},
    {dojoBack, roofsFront},
    {skyBack, skyFront},
    {skyBack, skyFront},
    {desertSkyBack, skyFront},
    {dojoSkyBack, dojoSkyFront},
    {skyBack, dojoSkyFront},
    {skyBack, roofsSunsetSkyFront},
    {skyBack, skyFront},
    {dojoSkyBack, dojoSkyFront},
};

// Stage 2, piece 3 gives "stage02_layer11_03.png". Skies pass the same number as their ground
// stage and so use its first piece.
std::string groundFrame(int stage, int piece) {
    char name[32];
    std::snprintf(name, sizeof(name), "stage%.2d_layer11_%.2d.png", stage, piece);
    return name;
}

// A piece that starts a chain at the relative position (x, y), at scale 2 and without height offsets;
// an empty frame makes it a gap.
GroundInfo chainStart(int id, std::string frame, float x, float y) {
    GroundInfo piece;
    piece.id = id;
    piece.frame = std::move(frame);
    piece.scale = 2;
    piece.position = {x, y};
    return piece;
}

// Every stage starts with the zero-width gap 0 (no frame, scale 0); roofs (2 and 6) have three pieces
// and the wide gap 1000, the others one piece; the skies keep their piece below the window.
std::vector<GroundInfo> groundPieces(int stage, bool sky) {
    std::vector<GroundInfo> pieces = {GroundInfo()};
    // Has to be tested first: the skies of stages 2 and 6 carry those numbers too and would
    // otherwise get the roof pieces.
    if (sky) {
        pieces.push_back(chainStart(1, groundFrame(stage, 1), 0, -0.2f));
    } else if (stage == 2 || stage == 6) {
        pieces.push_back(chainStart(1, groundFrame(stage, 1), 0, 0.04f));
        pieces.push_back(chainStart(2, groundFrame(stage, 2), 0, 0.07f));
        pieces.push_back(chainStart(3, groundFrame(stage, 3), 0.5f, 0.07f));
        // The empty frame name is what makes this a gap; a named frame that is missing would give
        // no piece at all.
        pieces.push_back(chainStart(1000, "", 0.5f, 0.07f));
    } else {
        pieces.push_back(chainStart(1, groundFrame(stage, 1), 0, 0.07f));
    }
    return pieces;
}

// Adds to the record's lists in group order and clears nothing, so it expects a fresh record. The
// name passed to expand() is the layer a group goes to unless it names its own: the storm's rain
// stays in the back list while naming the front layer.
void addScenery(StageLoader::StageInfo& info, const StageScenery& scenery) {
    for (const ParallaxGroup& group : scenery.back) {
        const std::vector<ParallaxInfo> entries = group.expand(StageLoader::BACK_PARALLAX);
        info.backParallaxInfo.insert(info.backParallaxInfo.end(), entries.begin(), entries.end());
    }
    for (const ParallaxGroup& group : scenery.front) {
        const std::vector<ParallaxInfo> entries = group.expand(StageLoader::FRONT_PARALLAX);
        info.frontParallaxInfo.insert(info.frontParallaxInfo.end(), entries.begin(), entries.end());
    }
}

}  // namespace

StageLoader::StageInfo StageData::build(const std::string& stage) {
    StageLoader::StageInfo info;
    const int number = StageLoader::getStageNumber(stage);
    // An unknown name ends here with the default record; going on would read the ratio table at
    // place -1.
    if (number == 0) return info;
    const bool sky = StageLoader::isCloudsStage(stage);
    info.groundParallaxIndex = GROUND_PARALLAX_INDEX;
    info.groundParallaxRatio = GROUND_PARALLAX_RATIO;
    addScenery(info, sky ? SkyStageScenery::scenery(number) : GroundStageScenery::scenery(number));
    info.groundInfo = groundPieces(number, sky);
    // Ground stages use rows 0 to 7 and skies rows 8 to 15: stage 3 reads row 2, its sky row 10.
    // The row holds functions, and calling them below copies the shared maps into the record.
    const auto& [back, front] = RATIO_MAPS[number - 1 + (sky ? 8 : 0)];
    info.backIndexRatioMap = back();
    info.frontIndexRatioMap = front();
    return info;
}

}  // namespace morvane
