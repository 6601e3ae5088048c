#pragma once
#include <string>
#include <unordered_map>
#include <vector>

#include "stages/GroundInfo.h"
#include "stages/ParallaxInfo.h"

namespace morvane {

// The catalogue of the sixteen stage sceneries (eight stages, each on the ground and in the sky),
// built in code at start-up and read when a run is set up. Every lookup answers a copy; an unknown
// stage answers empty lists and maps, ground index 0 and ratio 0.
class StageLoader {
public:
    struct StageInfo {
        std::vector<ParallaxInfo> backParallaxInfo;
        std::vector<ParallaxInfo> frontParallaxInfo;
        std::vector<GroundInfo> groundInfo;
        std::unordered_map<int, float> backIndexRatioMap;
        std::unordered_map<int, float> frontIndexRatioMap;
        int groundParallaxIndex = 0;
        float groundParallaxRatio = 0.0f;
    };

    static const std::string BACK_PARALLAX;
    static const std::string FRONT_PARALLAX;
    static const std::string STAGE_01;
    static const std::string STAGE_02;
    static const std::string STAGE_03;
    static const std::string STAGE_04;
    static const std::string STAGE_05;
    static const std::string STAGE_06;
    static const std::string STAGE_07;
    static const std::string STAGE_08;
    static const std::string STAGE_01_CLOUDS;
    static const std::string STAGE_02_CLOUDS;
    static const std::string STAGE_03_CLOUDS;
    static const std::string STAGE_04_CLOUDS;
    static const std::string STAGE_05_CLOUDS;
    static const std::string STAGE_06_CLOUDS;
    static const std::string STAGE_07_CLOUDS;
    static const std::string STAGE_08_CLOUDS;

    static StageLoader* getInstance();

    // Empties the catalogue and builds the sixteen stages again.
    void loadStages();
    void unload();

    StageInfo getStageInfoWithStage(const std::string& stage) const;
    std::vector<ParallaxInfo> getBackParallaxInfoWithStage(const std::string& stage) const;
    std::vector<ParallaxInfo> getFrontParallaxInfoWithStage(const std::string& stage) const;
    std::unordered_map<int, float> getBackParallaxIndexRatioMapWithStage(const std::string& stage) const;
    std::unordered_map<int, float> getFrontParallaxIndexRatioMapWithStage(const std::string& stage) const;
    std::vector<GroundInfo> getGroundInfoWithStage(const std::string& stage) const;
    int getGroundParallaxIndexRatioWithStage(const std::string& stage) const;
    float getGroundParallaxRatioWithStage(const std::string& stage) const;

    // Stages 5 to 8 dress their enemies as stages 1 to 4; a sky stage as its ground stage. "" for
    // any name outside the sixteen.
    static std::string getStageForSkinning(const std::string& stage);
    // Every stage has its own boss skin; a sky stage the one of its ground stage.
    static std::string getStageForBossSkinning(const std::string& stage);

    // The sixteen names, ground stages first, in building order.
    static const std::vector<std::string>& stageNames();
    // 1 to 8 for a stage or its sky variant; 0 for any other name.
    static int getStageNumber(const std::string& stage);
    static bool isCloudsStage(const std::string& stage);

private:
    StageLoader() = default;

    std::unordered_map<std::string, StageInfo> _stages;
};

}  // namespace morvane
