/*
 * Holds the sixteen stage records by name and answers questions about stage names. loadStages()
 * has StageData build every record, the getters hand out copies, and unload() empties the store;
 * before loading, or after unloading, each getter answers from a default record. The name
 * functions need no loading, as they work only from the fixed order of stageNames(): eight ground
 * stages, then their skies in the same order.
 */
#include "stages/StageLoader.h"

#include "engine/base/ResetRegistry.h"
#include "stages/StageData.h"

namespace morvane {
namespace {

StageLoader* instance = nullptr;

// Ground stages, and likewise skies; the position arithmetic below relies on both halves of the
// name list having this length.
constexpr int STAGE_COUNT = 8;

}  // namespace

const std::string StageLoader::BACK_PARALLAX = "backParallax";
const std::string StageLoader::FRONT_PARALLAX = "frontParallax";
const std::string StageLoader::STAGE_01 = "stage01";
const std::string StageLoader::STAGE_02 = "stage02";
const std::string StageLoader::STAGE_03 = "stage03";
const std::string StageLoader::STAGE_04 = "stage04";
const std::string StageLoader::STAGE_05 = "stage05";
const std::string StageLoader::STAGE_06 = "stage06";
const std::string StageLoader::STAGE_07 = "stage07";
const std::string StageLoader::STAGE_08 = "stage08";
const std::string StageLoader::STAGE_01_CLOUDS = "stage01_clouds";
const std::string StageLoader::STAGE_02_CLOUDS = "stage02_clouds";
const std::string StageLoader::STAGE_03_CLOUDS = "stage03_clouds";
const std::string StageLoader::STAGE_04_CLOUDS = "stage04_clouds";
const std::string StageLoader::STAGE_05_CLOUDS = "stage05_clouds";
const std::string StageLoader::STAGE_06_CLOUDS = "stage06_clouds";
const std::string StageLoader::STAGE_07_CLOUDS = "stage07_clouds";
const std::string StageLoader::STAGE_08_CLOUDS = "stage08_clouds";

StageLoader* StageLoader::getInstance() {
    if (!instance) {
        instance = new StageLoader();
        engine::registerSingleton(instance, "StageLoader");
    }
    return instance;
}

// The order is part of the contract: a name's position gives its number and whether it is a sky,
// so a new name cannot simply be added at the end.
const std::vector<std::string>& StageLoader::stageNames() {
    static const std::vector<std::string> names = {STAGE_01,        STAGE_02,        STAGE_03,        STAGE_04,
                                                   STAGE_05,        STAGE_06,        STAGE_07,        STAGE_08,
                                                   STAGE_01_CLOUDS, STAGE_02_CLOUDS, STAGE_03_CLOUDS, STAGE_04_CLOUDS,
                                                   STAGE_05_CLOUDS, STAGE_06_CLOUDS, STAGE_07_CLOUDS, STAGE_08_CLOUDS};
    return names;
}

int StageLoader::getStageNumber(const std::string& stage) {
    const std::vector<std::string>& names = stageNames();
    for (size_t position = 0; position < names.size(); ++position) {
        // "stage03_clouds" is at position 10, and 10 % 8 + 1 gives 3, the same number as "stage03"
        // at position 2.
        if (names[position] == stage) return static_cast<int>(position % STAGE_COUNT) + 1;
    }
    // Real numbers start at 1, so 0 is free to mean an unknown name; callers test for it before
    // using the number as a position.
    return 0;
}

bool StageLoader::isCloudsStage(const std::string& stage) {
    const std::vector<std::string>& names = stageNames();
    // Starting at 8 skips the ground names, so they and unknown names both give false.
    for (size_t position = STAGE_COUNT; position < names.size(); ++position) {
        if (names[position] == stage) return true;
    }
    return false;
}

std::string StageLoader::getStageForSkinning(const std::string& stage) {
    const int number = getStageNumber(stage);
    // Stages 5 to 8 fall back on the names of 1 to 4: 7 gives (7 - 1) % 4 = 2, "stage03". A sky
    // gives a ground name too.
    return number == 0 ? "" : stageNames()[(number - 1) % 4];
}

std::string StageLoader::getStageForBossSkinning(const std::string& stage) {
    const int number = getStageNumber(stage);
    // Unlike the method above, all eight numbers stay distinct: "stage07_clouds" gives "stage07".
    return number == 0 ? "" : stageNames()[number - 1];
}

void StageLoader::loadStages() {
    unload();
    for (const std::string& stage : stageNames()) _stages[stage] = StageData::build(stage);
}

void StageLoader::unload() { _stages.clear(); }

// Uses find() because operator[] would add a record for an unknown name, and cannot be called on a
// const map. The result is a copy, so it outlives a reload or unload.
StageLoader::StageInfo StageLoader::getStageInfoWithStage(const std::string& stage) const {
    auto found = _stages.find(stage);
    return found == _stages.end() ? StageInfo() : found->second;
}

// Copies the whole record to return one part, as do the getters below; a caller that needs several
// parts can take the record once instead.
std::vector<ParallaxInfo> StageLoader::getBackParallaxInfoWithStage(const std::string& stage) const {
    return getStageInfoWithStage(stage).backParallaxInfo;
}

std::vector<ParallaxInfo> StageLoader::getFrontParallaxInfoWithStage(const std::string& stage) const {
    return getStageInfoWithStage(stage).frontParallaxInfo;
}

std::unordered_map<int, float> StageLoader::getBackParallaxIndexRatioMapWithStage(const std::string& stage) const {
    return getStageInfoWithStage(stage).backIndexRatioMap;
}

std::unordered_map<int, float> StageLoader::getFrontParallaxIndexRatioMapWithStage(const std::string& stage) const {
    return getStageInfoWithStage(stage).frontIndexRatioMap;
}

std::vector<GroundInfo> StageLoader::getGroundInfoWithStage(const std::string& stage) const {
    return getStageInfoWithStage(stage).groundInfo;
}

// Returns the ground's parallax index, not a ratio; the ratio comes from
// getGroundParallaxRatioWithStage().
int StageLoader::getGroundParallaxIndexRatioWithStage(const std::string& stage) const {
    return getStageInfoWithStage(stage).groundParallaxIndex;
}

float StageLoader::getGroundParallaxRatioWithStage(const std::string& stage) const {
    return getStageInfoWithStage(stage).groundParallaxRatio;
}

}  // namespace morvane
