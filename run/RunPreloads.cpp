/*
 * Holds the tables of art a run needs and turns a level's limits into load calls. Each table is a
 * static inside its own function, built on the first call and kept until the program ends, so the
 * pointers that setsFor() returns stay valid. preload() walks the sets picked for one level, while
 * unloadAll() walks all six sets and the warp hit's pieces. Both read the same tables, so a piece
 * added to a set is loaded and unloaded without further code.
 */
#include "run/RunPreloads.h"

#include <map>

#include "app/GraphicsManager.h"

namespace morvane {
namespace {

using Set = RunPreloads::Set;

// Looked up in the level's maxCollectibles; enemy types come from maxEnemies and go through
// setOfEnemy().
constexpr AEClassification::Type BIRD = 50;
// The delay handed over with an animation's frame count: 10 frames at 0.05 last 0.5, and 20 frames
// at 0.035 last 0.7.
constexpr float FRAME_TIME = 0.05f;
constexpr float QUICK_FRAME_TIME = 0.035f;

// A skeleton alone: the texture and animation lists are empty, so their loops in preload() and
// unloadAll() do nothing for this set.
const Set& birdSet() {
    static const Set set{{}, {}, {{"spine_bird", ""}}};
    return set;
}

// Returned by reference to one static object, as with the other sets, because setOfEnemy() and
// setsFor() keep its address.
const Set& towerSet() {
    static const Set set{{"texture_enemies_fx_boss_tower"},
                         {{"animation_enemies_bosses_tower_brake_dust", "efxb_tower_brake_dust", 10, FRAME_TIME},
                          {"animation_enemies_bosses_tower_dust", "efxb_tower_dust", 10, FRAME_TIME},
                          {"animation_enemies_bosses_tower_exhaust_smoke", "efxb_tower_exhaust_smoke", 10, FRAME_TIME}},
                         {{"spine_boss_tower", ""}}};
    return set;
}

// The boss has six skeletons, each with a suffix of its own for preloadSpine(); unloading goes by
// the skeleton's name alone.
const Set& dragonSet() {
    static const Set set{
        {"texture_enemies_fx_boss_dragon"},
        {{"animation_enemies_bosses_dragon_fireball", "efxb_dragon_fireball", 12, FRAME_TIME},
         {"animation_enemies_bosses_dragon_fireball_explosion", "efxb_dragon_fireball_explosion", 13, FRAME_TIME},
         {"animation_enemies_bosses_dragon_idle_smoke", "efxb_dragon_idle_smoke", 10, FRAME_TIME},
         {"animation_enemies_bosses_dragon_shot_smoke", "efxb_dragon_shot_smoke", 12, FRAME_TIME},
         {"animation_enemies_bosses_dragon_shielded", "efxb_dragon_shielded", 5, FRAME_TIME}},
        {{"spine_boss_dragon", ""},
         {"spine_boss_dragon_body_01", "_body_01"},
         {"spine_boss_dragon_body_02", "_body_02"},
         {"spine_boss_dragon_body_03", "_body_03"},
         {"spine_boss_dragon_body_04", "_body_04"},
         {"spine_boss_dragon_body_05", "_body_05"}}};
    return set;
}

const Set& annubisSet() {
    static const Set set{
        {"texture_enemies_fx_boss_annubis"},
        {{"animation_enemies_bosses_annubis_fire_smoke", "efxb_annubis_fire_smoke", 14, FRAME_TIME},
         {"animation_enemies_bosses_annubis_fire_sparks", "efxb_annubis_fire_sparks", 7, FRAME_TIME},
         {"animation_enemies_bosses_annubis_hand_explosion", "efxb_annubis_hand_explosion", 13, FRAME_TIME},
         {"animation_enemies_bosses_annubis_hand_dust", "efxb_annubis_hand_dust", 14, FRAME_TIME}},
        {{"spine_boss_annubis", ""}, {"spine_boss_annubis_hand", "_hand"}}};
    return set;
}

const Set& samuraiSet() {
    static const Set set{{"texture_enemies_fx_boss_samurai"},
                         {{"animation_enemies_bosses_samurai_teleport", "efxb_samurai_teleport", 4, FRAME_TIME},
                          {"animation_enemies_bosses_samurai_land", "efxb_samurai_land", 10, FRAME_TIME},
                          {"animation_enemies_bosses_samurai_slash", "efxb_samurai_slash", 6, FRAME_TIME}},
                         {{"spine_boss_samurai", ""}, {"spine_boss_samurai_magic", "_magic"}}};
    return set;
}

// The fallback for enemy types without a boss entry, so it holds the art of many kinds at once and
// can be picked several times for one level.
const Set& ordinarySet() {
    static const Set set{{"texture_enemies_fx"},
                         {{"animation_enemies_birdman_bright", "efx_birdman_bright", 9, FRAME_TIME},
                          {"animation_enemies_spearman_strike", "efx_spearman_strike", 20, QUICK_FRAME_TIME},
                          {"animation_enemies_spearman_stab", "efx_spearman_stab", 8, FRAME_TIME},
                          {"animation_enemies_dust_01", "efx_dust_01", 5, FRAME_TIME},
                          {"animation_enemies_dust_02", "efx_dust_02", 5, FRAME_TIME},
                          {"animation_enemies_dust_03", "efx_dust_03", 5, FRAME_TIME},
                          {"animation_enemies_slash", "efx_slash", 9, QUICK_FRAME_TIME},
                          {"animation_enemies_jump", "efx_jump", 8, 0.06f},
                          {"animation_enemies_land", "efx_land", 12, 0.04f},
                          {"animation_enemies_sparks", "efx_sparks", 8, QUICK_FRAME_TIME},
                          {"animation_enemies_slide", "efx_slide", 17, FRAME_TIME},
                          {"animation_enemies_wizard_ball", "efx_wizard_ball", 8, FRAME_TIME},
                          {"animation_enemies_wizard_ball_explosion", "efx_wizard_ball_explosion", 4, FRAME_TIME},
                          {"animation_enemies_wizard_charge", "efx_wizard_charge", 8, FRAME_TIME},
                          {"animation_enemies_wizard_dust", "efx_wizard_dust", 15, FRAME_TIME}},
                         {{"spine_enemies", ""}, {"spine_enemies_big", "_big"}}};
    return set;
}

// The bosses' sets by type; every other enemy type takes the ordinary set.
const Set& setOfEnemy(AEClassification::Type type) {
    // Two types share each boss set, four apart: 29 and 33 both lead to the tower. The first
    // lookup of any type fills this map and so builds all four boss sets, which costs only the
    // tables, since nothing is loaded until preload().
    static const std::map<AEClassification::Type, const Set*> bosses = {
        {29, &towerSet()},   {33, &towerSet()},   {30, &dragonSet()},  {34, &dragonSet()},
        {31, &annubisSet()}, {35, &annubisSet()}, {32, &samuraiSet()}, {36, &samuraiSet()},
    };
    // A type that is not listed is no error. A new boss must be entered above, or it gets the
    // ordinary art.
    const auto found = bosses.find(type);
    return found == bosses.end() ? ordinarySet() : *found->second;
}

// Whether the map allows at least one of `type`.
bool allows(const LevelLoader::MaxTable& table, AEClassification::Type type) {
    // A type missing from the table counts as not allowed, the same as a count of 0.
    const auto found = table.find(type);
    return found != table.end() && found->second >= 1;
}

}  // namespace

// For a level that does not fly, allows no birds and has enemy counts {1: 3, 2: 0, 29: 1}, the
// result is the ordinary set, then the tower set. With {1: 3, 2: 4} it is the ordinary set twice,
// as repeats are not filtered out.
std::vector<const Set*> RunPreloads::setsFor(const LevelLoader::Info& level) {
    std::vector<const Set*> sets;
    // One condition for both reasons, so a flying level that also has birds still gets the set
    // once.
    if (level.flying || allows(level.maxCollectibles, BIRD)) sets.push_back(&birdSet());
    for (const auto& [type, count] : level.maxEnemies) {
        // An enemy listed with a count of 0 brings no set, which keeps a boss's art out of levels
        // that only name it.
        if (count > 0) sets.push_back(&setOfEnemy(type));
    }
    return sets;
}

// A set that comes twice has its names requested twice. Within a set the textures go first, before
// the animations that are put together from frames named by prefix.
void RunPreloads::preload(const LevelLoader::Info& level) {
    GraphicsManager* graphics = GraphicsManager::getInstance();
    for (const Set* set : setsFor(level)) {
        for (const char* texture : set->textures) graphics->preloadTexture(texture, false);
        for (const Animation& animation : set->animations)
            graphics->preloadAnimation(animation.name, animation.framePrefix, animation.frameCount, animation.delay);
        for (const Skeleton& skeleton : set->skeletons)
            graphics->preloadSpine(skeleton.name, skeleton.atlasSuffix, false);
    }
}

// Takes no level, so the caller need not remember which one was loaded.
void RunPreloads::unloadAll() {
    GraphicsManager* graphics = GraphicsManager::getInstance();
    // These two names are loaded by WarpHit::preload(), not by a set, and must stay equal to
    // WarpHit::TEXTURE and WarpHit::ANIMATION.
    graphics->unloadTexture("texture_warp_fx");
    graphics->unloadAnimation("animation_warp_hit");
    // A new set function has to be added to this list as well, or its pieces stay loaded after the
    // run.
    for (const Set* set : {&birdSet(), &towerSet(), &dragonSet(), &annubisSet(), &samuraiSet(), &ordinarySet()}) {
        for (const char* texture : set->textures) graphics->unloadTexture(texture);
        for (const Animation& animation : set->animations) graphics->unloadAnimation(animation.name);
        for (const Skeleton& skeleton : set->skeletons) graphics->unloadSpine(skeleton.name);
    }
}

}  // namespace morvane
