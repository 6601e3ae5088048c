/*
 * Answers two lookups by world from constant tables: colours by position in an array, bosses by id
 * in a map. Both hand out copies and have a neutral answer for a world they don't know.
 */
#include "menus/SelectLevelWorlds.h"

#include <map>

namespace morvane {
namespace {

// The row order is the mapping: world 1 reads row 0 and world 8 reads row 7.
const SelectLevelWorlds::Colours kColours[] = {
    {engine::Color4B(206, 152, 4, 155), false, 0.0f, 1.0f, 255},
    {engine::Color4B(2, 104, 114, 155), true, 3.7699113f, 1.0f, 200},
    {engine::Color4B(176, 117, 67, 155), true, 0.1256637f, 1.19f, 221},
    {engine::Color4B(115, 92, 56, 155), true, 0.069115035f, 1.19f, 196},
    {engine::Color4B(101, 134, 101, 155), true, -0.67858404f, 0.85f, 234},
    {engine::Color4B(188, 109, 53, 155), true, 0.17592919f, 1.25f, 237},
    {engine::Color4B(55, 64, 108, 155), true, 2.3719025f, 0.46f, 186},
    {engine::Color4B(68, 35, 19, 155), true, 0.22619466f, 2.0f, 163},
};

constexpr const char* kTowerIdle = "TOWER RUN IDLE (no cannons)";

// The map is built on the first call and shared after that. Worlds four apart, such as 1 and 5,
// differ in the skin alone.
const std::map<std::string, SelectLevelWorlds::Boss>& bosses() {
    static const std::map<std::string, SelectLevelWorlds::Boss> table = {
        {"1", {"spine_boss_tower", "TAWA", 0.3f, kTowerIdle, false, true, 0, 0, 0}},
        {"5", {"spine_boss_tower", "DENSETSU", 0.3f, kTowerIdle, false, true, 0, 0, 0}},
        {"2", {"spine_boss_dragon", "RAIJIN", 0.3f, "IDLE MAP", false, false, 0, 0, 0}},
        {"6", {"spine_boss_dragon", "SUSANOO", 0.3f, "IDLE MAP", false, false, 0, 0, 0}},
        {"3", {"spine_boss_annubis", "EGYPT", 0.7f, "IDLE", true, true, 0.8f, 0.5f, 0.5f}},
        {"7", {"spine_boss_annubis", "SEVILLA", 0.7f, "IDLE", true, true, 0.8f, 0.5f, 0.5f}},
        {"4", {"spine_boss_samurai", "BIG BOSS ARMOURED", 0.6f, "00 IDLE2", true, true, 0.6f, 0.5f, 0.3f}},
        {"8", {"spine_boss_samurai", "BIG BOSS", 0.6f, "00 IDLE2", true, true, 0.6f, 0.5f, 0.3f}},
    };
    return table;
}

}  // namespace

SelectLevelWorlds::Colours SelectLevelWorlds::coloursOf(int worldNumber) {
    // Counted from the array, so a new row widens the accepted range by itself.
    constexpr int count = static_cast<int>(sizeof(kColours) / sizeof(kColours[0]));
    if (worldNumber < 1 || worldNumber > count) return {engine::Color4B(255, 255, 255, 255), false, 0.0f, 1.0f, 255};
    return kColours[worldNumber - 1];
}

SelectLevelWorlds::Boss SelectLevelWorlds::bossOf(const std::string& worldId) {
    auto found = bosses().find(worldId);
    return found == bosses().end() ? Boss{} : found->second;
}

}  // namespace morvane
