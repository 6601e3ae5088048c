/*
 * Defines the id that marks no level and the equality of ids and progress records.
 */
#include "run/LevelData.h"

namespace morvane {
namespace {
const char* const NOT_EXISTS_NAME = "NOT_EXISTS";
}

const LevelData::Id LevelData::Id::NOT_EXISTS = {LevelLoader::Info::TUTORIAL_MODE, NOT_EXISTS_NAME, NOT_EXISTS_NAME};

// One marked name is enough and the mode is ignored, so this accepts more ids than a comparison
// with NOT_EXISTS does.
bool LevelData::Id::notExists() const { return world == NOT_EXISTS_NAME || level == NOT_EXISTS_NAME; }

bool LevelData::Id::operator==(const Id& other) const {
    return mode == other.mode && world == other.world && level == other.level;
}

LevelData LevelData::invalidLevel() {
    LevelData data;
    data.id = Id::NOT_EXISTS;
    data.state = LevelState::COMPLETED;
    return data;
}

// The one-shot flags count too: records that differ only in rankUpdated are unequal.
bool LevelData::operator==(const LevelData& other) const {
    return id == other.id && state == other.state && unlocked == other.unlocked && completed == other.completed &&
           rank == other.rank && rankUpdated == other.rankUpdated;
}

}  // namespace morvane
