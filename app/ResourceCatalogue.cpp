/*
 * Builds the resource table from constant arrays, once, on the first call of rows(), and hands the
 * same vector to later callers. build() passes one vector through addSoundRows and then
 * addGraphicRows, whose helpers append to its end, so a row's place follows from the order of the
 * calls and of the array entries. Most lists hold bare names and get their context from the call
 * that adds them; sheets and animations carry their own. The last three fields of a row depend on
 * its type: a sound may fill the string with a profile, a skeleton with an atlas suffix, and an
 * animation uses all three.
 */
#include "app/ResourceCatalogue.h"

#include <cstdio>
#include <iterator>

#include "app/AudioManager.h"

namespace morvane {
namespace {

using Row = ResourceCatalogue::Row;
using Type = ResourcesManager::Resource::Type;
using Context = ResourcesManager::Context;

// Sound stems (".ogg" is added), by context; the combo and voice groups are made by loops.
const char* const kSharedSounds[] = {
    "sfx_break_layer_intro",
    "sfx_break_layer_outro",
    "sfx_button_cancel",
    "sfx_button_info",
    "sfx_button_ok",
    "sfx_button_selector",
    "sfx_button_slider",
    "sfx_card_flip",
    "sfx_card_meteor_explosion_common",
    "sfx_card_meteor_explosion_epic",
    "sfx_card_meteor_explosion_legendary",
    "sfx_card_meteor_explosion_mythical",
    "sfx_card_meteor_explosion_rare",
    "sfx_card_meteor",
    "sfx_card_reveal_common",
    "sfx_card_reveal_epic",
    "sfx_card_reveal_legendary",
    "sfx_card_reveal_mythical",
    "sfx_card_reveal_rare",
    "sfx_cards_shuffle",
    "sfx_currency_hard_get",
    "sfx_currency_hard_use",
    "sfx_currency_main_get",
    "sfx_currency_main_rebound",
    "sfx_currency_main_use",
    "sfx_currency_tournament_get",
    "sfx_currency_tournament_use",
    "sfx_door_close",
    "sfx_door_open",
    "sfx_dummy_destroy",
    "sfx_dummy_pop",
    "sfx_land",
    "sfx_modal_intro",
    "sfx_modal_intro_02",
    "sfx_modal_outro",
    "sfx_modal_slash",
    "sfx_modal_title",
    "sfx_modal_wood_explode",
    "sfx_star_fall",
    "sfx_thug_life",
    "sfx_tutorial_ok",
    "sfx_upgrade_character_bar",
};
// Split off from the next list so that the generated combo rows land between "sfx_coin_silver" and
// "sfx_critical". A name added here comes before the combos in the results of every query that
// selects both.
const char* const kGameSoundsBeforeCombos[] = {
    "sfx_annubis_finger",
    "sfx_annubis_hand_close",
    "sfx_annubis_hand_flying",
    "sfx_annubis_hand_get_in_position",
    "sfx_annubis_hand_on_ground",
    "sfx_annubis_laugh",
    "sfx_annubis_stun",
    "sfx_annubis_teleport",
    "sfx_big_combo_extra",
    "sfx_big_combo_intro",
    "sfx_big_combo_outro",
    "sfx_bird_change_lane",
    "sfx_bird_flight",
    "sfx_cannon_charge",
    "sfx_cannon_rebound",
    "sfx_cannon_special",
    "sfx_cannon",
    "sfx_coin_copper",
    "sfx_coin_gold",
    "sfx_coin_silver",
};
// Follows the combo rows and precedes the voice rows. The numbered explosion, slash and step stems
// each need their own entry in kSoundProfiles, since the lookup compares whole names: a new
// "sfx_explosion_05" here would get an empty profile until it is listed there too.
const char* const kGameSoundsBeforeVoices[] = {
    "sfx_critical",
    "sfx_double_jump",
    "sfx_dragon_charge",
    "sfx_dragon_fire",
    "sfx_dragon_roar",
    "sfx_dragon_stun",
    "sfx_draw_weapon_shine",
    "sfx_draw_weapon",
    "sfx_explosion_01",
    "sfx_explosion_02",
    "sfx_explosion_03",
    "sfx_explosion_04",
    "sfx_gem",
    "sfx_go",
    "sfx_great_label_intro",
    "sfx_great_label_outro",
    "sfx_hit",
    "sfx_jump",
    "sfx_life_up",
    "sfx_mission_intro",
    "sfx_power_big",
    "sfx_power_big_off",
    "sfx_rain",
    "sfx_samurai_cast_magic",
    "sfx_samurai_electric_sword",
    "sfx_samurai_high_swing",
    "sfx_samurai_laugh_01",
    "sfx_samurai_laugh_02",
    "sfx_samurai_low_swing",
    "sfx_samurai_magic_charge",
    "sfx_samurai_magic_hit",
    "sfx_samurai_magic",
    "sfx_samurai_mid_swing",
    "sfx_samurai_stun",
    "sfx_samurai_teleport",
    "sfx_sand_wind",
    "sfx_shuriken_hit_metal",
    "sfx_shuriken_hit",
    "sfx_shuriken_throw",
    "sfx_slash_air_01",
    "sfx_slash_air_02",
    "sfx_slash_air_03",
    "sfx_slash_flesh_01",
    "sfx_slash_flesh_02",
    "sfx_slash_flesh_03",
    "sfx_slash_metal_01",
    "sfx_slash_metal_02",
    "sfx_slash_metal_03",
    "sfx_slide",
    "sfx_spawn_reward",
    "sfx_step_01",
    "sfx_step_02",
    "sfx_text",
    "sfx_text_end",
    "sfx_thunder_01",
    "sfx_thunder_02",
    "sfx_thunder_03",
    "sfx_thunder_04",
    "sfx_tower_brake",
    "sfx_tower_engine",
    "sfx_tower_horn",
    "sfx_tower_idling",
    "sfx_victory_kill_01",
    "sfx_victory_kill_02",
    "sfx_victory_skill_intro",
    "sfx_victory_skill",
    "sfx_victory",
};
// Kept apart so that these two rows follow the generated voice rows, the last of the GAME sounds.
const char* const kGameSoundsAfterVoices[] = {
    "sfx_warp_time_off",
    "sfx_warp_time_on",
};
// Read left to right, then down: "sfx_card_double_face" is the second menu row. Keep the comma
// after each name, because C++ joins neighbouring string literals, and a lost comma would turn two
// names into one without an error.
const char* const kMenuSounds[] = {
    "sfx_card_change_tier",  "sfx_card_double_face",
    "sfx_card_upgradeable",  "sfx_challenge_bar",
    "sfx_chest_charge",      "sfx_chest_fall",
    "sfx_chest_flash",       "sfx_chest_open",
    "sfx_christmas",         "sfx_chest_conveyor_belt_half",
    "sfx_levelup_card",      "sfx_levelup_intro",
    "sfx_levelup_wings",     "sfx_lock_open",
    "sfx_lock_shake",        "sfx_set_equipment",
    "sfx_shop_card_sold",    "sfx_shop_change_state",
    "sfx_stat_fail",         "sfx_stat_ok",
    "sfx_trophy_land",       "sfx_trophylayer_hit",
    "sfx_trophylayer_intro", "sfx_trophylayer_morph",
    "sfx_trophylayer_shake", "sfx_unlock_boss_level",
    "sfx_unlock_level",      "sfx_world_name_intro",
};
// Added with the INIT context, so a query for GAME or MENU leaves these out, with or without the
// shared rows.
const char* const kInitSounds[] = {
    "sfx_intro_big_smoke", "sfx_intro_hit", "sfx_intro_nail_shuriken", "sfx_intro_smoke", "sfx_intro_zoom",
};
// Unlike the sound stems, these names carry their extension already; addNamed copies them
// unchanged, so a name written without ".plist" would reach the table that way.
const char* const kSharedParticles[] = {
    "particles_fireflies.plist",
    "particles_fireflies_night.plist",
    "particles_fireflies_death.plist",
    "particles_fog.plist",
    "particles_sakura.plist",
    "particles_sakura_night.plist",
    "particles_collectible_coin_gold.plist",
    "particles_collectible_gem.plist",
    "particles_collectible_tournament_coin.plist",
    "particles_rain.plist",
    "particles_card_meteor_common.plist",
    "particles_card_meteor_rare.plist",
    "particles_card_meteor_epic.plist",
    "particles_card_meteor_legendary.plist",
    "particles_card_meteor_mythical.plist",
    "particles_card_explosion_common.plist",
    "particles_card_explosion_rare.plist",
    "particles_card_explosion_epic.plist",
    "particles_card_explosion_legendary.plist",
    "particles_card_explosion_mythical.plist",
    "particles_card_trail.plist",
    "particles_break.plist",
    "particles_break_flames.plist",
    "particles_break_binary.plist",
    "particles_card_reveal_common.plist",
    "particles_card_reveal_rare.plist",
    "particles_card_reveal_epic.plist",
    "particles_card_reveal_legendary.plist",
    "particles_card_reveal_mythical.plist",
    "particles_card_rare.plist",
    "particles_card_epic.plist",
    "particles_card_legendary.plist",
    "particles_card_mythical.plist",
    "particles_burn_red.plist",
    "particles_burn_yellow.plist",
    "particles_sandstorm_clouds.plist",
    "particles_sandstorm_sand.plist",
    "particles_dust.plist",
    "particles_fire_sparks.plist",
    "particles_fast_fire_sparks.plist",
    "particles_ashes.plist",
    "particles_fast_ashes.plist",
    "particles_little_fireflies.plist",
    "particles_wind.plist",
};
const char* const kGameParticles[] = {
    "particles_collectible_life.plist",
    "particles_collectible_coin_copper.plist",
    "particles_collectible_coin_silver.plist",
    "particles_bomb_dust.plist",
    "particles_rain_splash.plist",
    "particles_blood.plist",
    "particles_bird.plist",
    "particles_stamina_recovery.plist",
    "particles_stamina_explosion.plist",
    "particles_collectible_stamina.plist",
    "particles_collectible_stamina_explosion.plist",
    "particles_cannon_charge.plist",
    "particles_collectible_power_big.plist",
    "particles_annubis_appear.plist",
    "particles_annubis_disappear.plist",
    "particles_samurai_magic.plist",
    "particles_samurai_slash.plist",
    "particles_samurai_trail.plist",
};
const char* const kMenuParticles[] = {
    "particles_stars.plist",
    "particles_shop.plist",
    "particles_chest_fireflies.plist",
    "particles_chest_halo.plist",
    "particles_chest_charge.plist",
    "particles_trophy.plist",
    "particles_last_level_halo.plist",
    "particles_last_level_stars.plist",
    "particles_last_level_boss_halo.plist",
    "particles_last_level_boss_stars.plist",
};
// Names without an extension, stored as they stand. All go in as SHARED, so a query for GAME, MENU
// or INIT returns them only when it asks for the shared rows as well.
const char* const kShaders[] = {
    "shader_refraction",
    "shader_color_blink",
    "shader_overlay",
    "shader_overlay_low",
    "shader_blur_h",
    "shader_blur_v",
    "shader_low_blur_h",
    "shader_low_blur_v",
    "shader_light",
    "shader_hueshift",
    "shader_hueshift_mvp",
    "shader_hueshift_no_texture",
    "shader_menu",
    "shader_menu_low",
    "shader_mask",
    "shader_fuzzy_border",
    "shader_sand_displacement",
    "shader_texture_displacement",
    "shader_vanish",
    "shader_color_adder",
};
// "spine_enemies_big" also has an entry in kAtlasSuffixes that ties it to "spine_enemies". The two
// sushi skeletons have none, so their numbers are plain parts of their names.
const char* const kGameSkeletons[] = {
    "spine_soup", "spine_sushi_01", "spine_sushi_02", "spine_vessel", "spine_box", "spine_enemies", "spine_enemies_big",
};
// The three numbered vegetation skeletons depend on "spine_vegetation" through kAtlasSuffixes, so
// renaming that one means changing its variants and their entries there as well.
const char* const kMenuSkeletons[] = {
    "spine_boss_tower", "spine_boss_dragon",   "spine_boss_annubis",  "spine_boss_samurai",
    "spine_vegetation", "spine_vegetation_02", "spine_vegetation_03", "spine_vegetation_04",
    "spine_dummy",      "spine_shop",          "spine_chests",
};

// Sounds played through a profile; every other sound has none.
struct SoundProfile {
    // The name without ".ogg", as it appears in the sound lists; with the extension it would never
    // match, because profileOf runs before the extension is added.
    const char* stem;
    // Copied into the row's stringValue when the sound is added.
    const char* profile;
};
// Consulted for the listed sounds only. The combo and voice loops set their profile directly, so
// an entry for "sfx_combo_02" or a voice stem would have no effect here.
const SoundProfile kSoundProfiles[] = {
    {"sfx_coin_copper", AudioManager::AUDIO_PROFILE_COIN_COPPER},
    {"sfx_currency_hard_get", AudioManager::AUDIO_PROFILE_CURRENCY_HARD_GET},
    {"sfx_currency_main_get", AudioManager::AUDIO_PROFILE_CURRENCY_MAIN_GET},
    {"sfx_currency_main_rebound", AudioManager::AUDIO_PROFILE_CURRENCY_MAIN_REBOUND},
    {"sfx_explosion_01", AudioManager::AUDIO_PROFILE_EXPLOSION},
    {"sfx_explosion_02", AudioManager::AUDIO_PROFILE_EXPLOSION},
    {"sfx_explosion_03", AudioManager::AUDIO_PROFILE_EXPLOSION},
    {"sfx_explosion_04", AudioManager::AUDIO_PROFILE_EXPLOSION},
    {"sfx_slash_air_01", AudioManager::AUDIO_PROFILE_SLASH},
    {"sfx_slash_air_02", AudioManager::AUDIO_PROFILE_SLASH},
    {"sfx_slash_air_03", AudioManager::AUDIO_PROFILE_SLASH},
    {"sfx_slash_flesh_01", AudioManager::AUDIO_PROFILE_SLASH},
    {"sfx_slash_flesh_02", AudioManager::AUDIO_PROFILE_SLASH},
    {"sfx_slash_flesh_03", AudioManager::AUDIO_PROFILE_SLASH},
    {"sfx_slash_metal_01", AudioManager::AUDIO_PROFILE_SLASH},
    {"sfx_slash_metal_02", AudioManager::AUDIO_PROFILE_SLASH},
    {"sfx_slash_metal_03", AudioManager::AUDIO_PROFILE_SLASH},
    {"sfx_step_01", AudioManager::AUDIO_PROFILE_STEP},
    {"sfx_step_02", AudioManager::AUDIO_PROFILE_STEP},
    {"sfx_text", AudioManager::AUDIO_PROFILE_TEXT},
};

// Each name fills the %s of every format below, so one more voice adds ten rows, and its ten sound
// files must follow the same naming.
const char* const kVoices[] = {"male", "female", "robot"};
// Each voice's rows; all but the death row play through the voice profile.
const char* const kVoiceFormats[] = {
    "sfx_voice_%s_death",    "sfx_voice_%s_hit_01",   "sfx_voice_%s_hit_02",   "sfx_voice_%s_jump_01",
    "sfx_voice_%s_jump_02",  "sfx_voice_%s_slash_01", "sfx_voice_%s_slash_02", "sfx_voice_%s_slash_03",
    "sfx_voice_%s_slash_04", "sfx_voice_%s_slash_05",
};
// Both bounds are included: 2 to 16 gives fifteen rows. Widening the range adds rows for files
// that must exist under the matching two-digit names.
constexpr int kFirstCombo = 2;
constexpr int kLastCombo = 16;

// Sheets in table order: the shared and run sheets come interleaved.
struct Sheet {
    // Becomes the row's name unchanged, with no extension added.
    const char* name;
    // Held per sheet because the table mixes contexts; the other name lists have one context for
    // the whole array.
    Context context;
};
const Sheet kSheets[] = {
    {"texture_misc", ResourcesManager::SHARED},
    {"texture_gui", ResourcesManager::GAME},
    {"texture_refraction", ResourcesManager::SHARED},
    {"texture_characters_fx", ResourcesManager::GAME},
    {"texture_characters_fx_hd", ResourcesManager::GAME},
    {"texture_enemies_fx_common", ResourcesManager::GAME},
    {"texture_cards_01", ResourcesManager::SHARED},
    {"texture_cards_02", ResourcesManager::SHARED},
    {"texture_cardslayer", ResourcesManager::SHARED},
    {"texture_modal", ResourcesManager::SHARED},
    {"texture_flags", ResourcesManager::SHARED},
    {"texture_flares", ResourcesManager::SHARED},
    {"texture_upgrade_character", ResourcesManager::SHARED},
    {"texture_unpolygon", ResourcesManager::SHARED},
    {"texture_objective", ResourcesManager::SHARED},
    {"texture_mission_intro", ResourcesManager::GAME},
    {"texture_cloud", ResourcesManager::SHARED},
    {"texture_menu", ResourcesManager::MENU},
    {"texture_chest_conveyor_belt", ResourcesManager::MENU},
    {"texture_chest_conveyor_belt_displacement", ResourcesManager::MENU},
    {"texture_select_level", ResourcesManager::MENU},
    {"texture_select_character", ResourcesManager::MENU},
    {"texture_shop", ResourcesManager::MENU},
    {"texture_armory", ResourcesManager::MENU},
    {"texture_events", ResourcesManager::MENU},
    {"texture_challenge", ResourcesManager::MENU},
    {"texture_logos", ResourcesManager::INIT},
    {"texture_intro", ResourcesManager::INIT},
};

// One animation, spread over the general fields of a row by addGraphicRows: frames goes to
// intValue, delay to floatValue and framePrefix to stringValue. With nine frames at 0.05 seconds
// each, "animation_coin_copper" takes 0.45 seconds for one pass.
struct FrameAnimation {
    const char* name;
    Context context;
    // Stored apart from the name because the two need not correspond: "animation_characters_slash"
    // takes its frames from "cfx_slash_01", while "menu_trail_diagonal" uses the same text for
    // both.
    const char* framePrefix;
    // Has to agree with the number of frames that exist under the prefix; nothing here checks it
    // against the sheets.
    int frames;
    // Seconds for one frame, not for the whole animation: "animation_chest_smoke" has 14 frames at
    // 0.08, which makes 1.12 seconds.
    float delay;
};
const FrameAnimation kAnimations[] = {
    {"animation_coin_copper", ResourcesManager::GAME, "coin_copper", 9, 0.05f},
    {"animation_coin_silver", ResourcesManager::GAME, "coin_silver", 9, 0.05f},
    {"animation_coin_gold", ResourcesManager::GAME, "coin_gold", 9, 0.05f},
    {"animation_characters_slash", ResourcesManager::GAME, "cfx_slash_01", 9, 0.035f},
    {"animation_characters_slash_02", ResourcesManager::GAME, "cfx_slash_02", 8, 0.035f},
    {"animation_characters_slash_03", ResourcesManager::GAME, "cfx_slash_03", 7, 0.035f},
    {"animation_characters_slash_04", ResourcesManager::GAME, "cfx_slash_04", 8, 0.035f},
    {"animation_characters_slash_04-3", ResourcesManager::GAME, "cfx_slash_04-3", 7, 0.02f},
    {"animation_bomb", ResourcesManager::GAME, "bomb", 10, 0.05f},
    {"animation_bomb_red_dust", ResourcesManager::GAME, "bomb_red_dust", 14, 0.04f},
    {"animation_misc_poison", ResourcesManager::GAME, "misc_poison", 11, 0.05f},
    {"animation_red_bomb", ResourcesManager::GAME, "red_bomb", 10, 0.05f},
    {"animation_characters_dash", ResourcesManager::GAME, "cfx_dash", 11, 0.05f},
    {"animation_characters_slide", ResourcesManager::GAME, "cfx_slide", 8, 0.05f},
    {"animation_characters_jump", ResourcesManager::GAME, "cfx_jump", 8, 0.06f},
    {"animation_characters_double_jump", ResourcesManager::GAME, "cfx_double_jump", 7, 0.04f},
    {"animation_characters_dust_01", ResourcesManager::GAME, "cfx_dust_01", 5, 0.05f},
    {"animation_characters_dust_02", ResourcesManager::GAME, "cfx_dust_02", 5, 0.05f},
    {"animation_characters_dust_03", ResourcesManager::GAME, "cfx_dust_03", 5, 0.05f},
    {"animation_characters_bird_flare", ResourcesManager::GAME, "cfx_bird_flare", 6, 0.05f},
    {"animation_characters_bird_morph", ResourcesManager::GAME, "cfx_bird_morph", 15, 0.05f},
    {"animation_characters_bird_bright", ResourcesManager::GAME, "cfx_bird_bright", 9, 0.05f},
    {"animation_hit", ResourcesManager::GAME, "hit", 6, 0.05f},
    {"animation_characters_land", ResourcesManager::GAME, "cfx_land", 10, 0.04f},
    {"animation_characters_hit", ResourcesManager::GAME, "cfx_hit", 6, 0.05f},
    {"animation_characters_appear_dust", ResourcesManager::GAME, "cfx_appear_dust", 23, 0.02f},
    {"animation_enemies_flash", ResourcesManager::GAME, "efxc_flash", 9, 0.05f},
    {"animation_enemies_dust_01", ResourcesManager::GAME, "efx_dust_01", 4, 0.05f},
    {"animation_enemies_dust_02", ResourcesManager::GAME, "efx_dust_02", 4, 0.05f},
    {"animation_enemies_dust_03", ResourcesManager::GAME, "efx_dust_03", 4, 0.05f},
    {"animation_enemies_jump", ResourcesManager::GAME, "efx_jump", 4, 0.05f},
    {"animation_enemies_land", ResourcesManager::GAME, "efx_land", 4, 0.05f},
    {"animation_enemies_slash", ResourcesManager::GAME, "efx_slash", 4, 0.05f},
    {"animation_enemies_slide", ResourcesManager::GAME, "efx_slide", 4, 0.05f},
    {"animation_enemies_spearman_strike", ResourcesManager::GAME, "efx_spearman_strike", 4, 0.05f},
    {"animation_enemies_spearman_stab", ResourcesManager::GAME, "efx_spearman_stab", 4, 0.05f},
    {"animation_enemies_birdman_bright", ResourcesManager::GAME, "efx_birdman_bright", 4, 0.05f},
    {"animation_enemies_sparks", ResourcesManager::GAME, "efx_sparks", 4, 0.05f},
    {"animation_enemies_wizard_ball", ResourcesManager::GAME, "efx_wizard_ball", 4, 0.05f},
    {"animation_enemies_wizard_ball_explosion", ResourcesManager::GAME, "efx_wizard_ball_explosion", 4, 0.05f},
    {"animation_enemies_wizard_charge", ResourcesManager::GAME, "efx_wizard_charge", 4, 0.05f},
    {"animation_enemies_wizard_dust", ResourcesManager::GAME, "efx_wizard_dust", 4, 0.05f},
    {"menu_trail_horizontal", ResourcesManager::MENU, "menu_trail_horizontal", 4, 0.05f},
    {"menu_trail_diagonal", ResourcesManager::MENU, "menu_trail_diagonal", 6, 0.05f},
    {"menu_trail_vertical", ResourcesManager::MENU, "menu_trail_vertical", 4, 0.05f},
    {"animation_menu_coin", ResourcesManager::MENU, "menu_coin", 9, 0.05f},
    {"animation_upgrade_star_explosion", ResourcesManager::SHARED, "upgrade_character_star_explosion", 6, 0.05f},
    {"animation_modal_transition_air", ResourcesManager::SHARED, "modal_transition_air", 13, 0.05f},
    {"animation_select_character_stand_smoke", ResourcesManager::MENU, "select_character_stand_smoke", 13, 0.03f},
    {"animation_chest_smoke", ResourcesManager::MENU, "shop_chest_smoke", 14, 0.08f},
    {"animation_armory_star_explosion", ResourcesManager::MENU, "armory_star_explosion", 6, 0.05f},
    {"animation_armory_upgrade_armour_card_01", ResourcesManager::MENU, "armory_upgrade_armour_card_01", 6, 0.05f},
    {"animation_armory_upgrade_armour_card_02", ResourcesManager::MENU, "armory_upgrade_armour_card_02", 9, 0.05f},
    {"animation_select_level_name_transition", ResourcesManager::MENU, "select_level_name_transition", 7, 0.05f},
    {"animation_intro_smoke", ResourcesManager::INIT, "intro_smoke", 10, 0.05f},
    {"animation_intro_cloud_smoke", ResourcesManager::INIT, "intro_cloud_smoke", 11, 0.05f},
    {"animation_intro_kanji_smoke", ResourcesManager::INIT, "intro_kanji_smoke", 13, 0.05f},
    {"animation_misc_hit_label", ResourcesManager::SHARED, "misc_hit_label", 6, 0.06f},
    {"animation_misc_arrow", ResourcesManager::SHARED, "misc_arrow", 6, 0.06f},
    {"animation_select_character_land", ResourcesManager::MENU, "select_character_land", 10, 0.04f},
    {"animation_misc_gem", ResourcesManager::SHARED, "misc_gem", 18, 0.04f},
};

// Skeletons that share the atlas of the skeleton named without their suffix.
struct AtlasSuffix {
    // The full skeleton name, matched exactly by atlasSuffixOf.
    const char* skeleton;
    // The ending to take off the skeleton's name to reach the one that owns the atlas:
    // "spine_enemies_big" without "_big" leaves "spine_enemies". It must therefore be the literal
    // end of the name beside it.
    const char* suffix;
};
// Only skeletons that borrow an atlas belong here. "spine_sushi_02" also ends in "_02" but is
// absent, which is why the suffix is looked up and not cut from the name.
const AtlasSuffix kAtlasSuffixes[] = {
    {"spine_enemies_big", "_big"},
    {"spine_vegetation_02", "_02"},
    {"spine_vegetation_03", "_03"},
    {"spine_vegetation_04", "_04"},
};

// Fills a format that must hold exactly one %s and no other conversion, as snprintf cannot check a
// format chosen at run time. "sfx_voice_%s_jump_01" with "robot" gives "sfx_voice_robot_jump_01".
std::string formatted(const char* format, const char* text) {
    char buffer[64];
    // The size passed here limits the result to 63 characters and the closing zero; a longer name
    // would be cut short silently. The longest voice stems, such as "sfx_voice_female_slash_01",
    // have 25.
    std::snprintf(buffer, sizeof buffer, format, text);
    // The return type makes a std::string copy of the text, so nothing points into the local
    // buffer after the return.
    return buffer;
}

// Gives the stem of one combo sound, without its extension, for addComboSounds.
std::string comboStem(int number) {
    char buffer[32];
    // The precision .2 sets a minimum of two digits: 2 becomes "sfx_combo_02" and 16 becomes
    // "sfx_combo_16". A number of three digits would be written in full, not cut.
    std::snprintf(buffer, sizeof buffer, "sfx_combo_%.2d", number);
    return buffer;
}

// Finds the profile by a linear search on the whole stem, and the first match wins. The scan runs
// for each listed sound, but only while the table is being built.
std::string profileOf(const std::string& stem) {
    for (const SoundProfile& entry : kSoundProfiles) {
        // Equality, not a prefix test: "sfx_text" gets the text profile, while "sfx_text_end"
        // falls through and gets none.
        if (stem == entry.stem) return entry.profile;
    }
    // An empty string is the normal result for a sound without a profile, such as "sfx_coin_gold",
    // and not an error.
    return "";
}

// The single place where sound rows are made, so the listed, combo and voice sounds share one
// layout. It expects a stem without an extension: "sfx_hit" is stored as "sfx_hit.ogg".
void addSound(std::vector<Row>& rows, const std::string& stem, Context context, const std::string& profile) {
    // The values are matched to the fields of Row by position, so reordering or inserting fields
    // there means changing this line and the other braced rows in step. The two zeros stand in for
    // the frame count and delay, which a sound does not use.
    rows.push_back({stem + ".ogg", ResourcesManager::Resource::SFX, context, 0, 0.0f, profile});
}

// Taking the array by reference lets the compiler deduce N, so a list can grow without a count
// being kept beside it.
template <size_t N>
void addSounds(std::vector<Row>& rows, const char* const (&stems)[N], Context context) {
    // The profile is looked up with the bare stem, before addSound appends the extension.
    for (const char* stem : stems) addSound(rows, stem, context, profileOf(stem));
}

// Appends "sfx_combo_02.ogg" to "sfx_combo_16.ogg" in rising order.
void addComboSounds(std::vector<Row>& rows) {
    for (int number = kFirstCombo; number <= kLastCombo; ++number) {
        // The empty profile is given outright, without a search in kSoundProfiles.
        addSound(rows, comboStem(number), ResourcesManager::GAME, "");
    }
}

// Goes through the voices on the outside and the formats on the inside, so all ten "male" rows
// come first, then the "female" and the "robot" ones, thirty in all.
void addVoiceSounds(std::vector<Row>& rows) {
    for (const char* voice : kVoices) {
        for (size_t i = 0; i < std::size(kVoiceFormats); ++i) {
            // Depends on the death format staying first in kVoiceFormats. If another format took
            // index 0, that sound would lose the voice profile and the death sound would gain it.
            const bool death = i == 0;
            // For "male", index 0 gives "sfx_voice_male_death.ogg" with no profile, and index 1
            // gives "sfx_voice_male_hit_01.ogg" with the voice profile.
            addSound(rows, formatted(kVoiceFormats[i], voice), ResourcesManager::GAME,
                     death ? "" : AudioManager::AUDIO_PROFILE_VOICE);
        }
    }
}

// Makes a row for the types that need nothing beyond name, type and context: particles, shaders
// and sheets. The name is copied into the row's own string.
Row plainRow(const char* name, Type type, Context context) { return {name, type, context, 0, 0.0f, ""}; }

// The counterpart of addSounds for names that need no extension and no lookup; one type and one
// context apply to the whole list.
template <size_t N>
void addNamed(std::vector<Row>& rows, const char* const (&names)[N], Type type, Context context) {
    for (const char* name : names) rows.push_back(plainRow(name, type, context));
}

// Returns the suffix for a skeleton that borrows an atlas, and an empty string for one that is not
// in the table: "spine_vegetation_03" gives "_03", "spine_vegetation" gives "".
std::string atlasSuffixOf(const std::string& skeleton) {
    for (const AtlasSuffix& entry : kAtlasSuffixes) {
        if (skeleton == entry.skeleton) return entry.suffix;
    }
    return "";
}

template <size_t N>
void addSkeletons(std::vector<Row>& rows, const char* const (&names)[N], Context context) {
    for (const char* name : names) {
        // The name stays whole and the suffix travels beside it in stringValue, so the reader of
        // the row has both the skeleton's own name and the way to its atlas.
        rows.push_back({name, ResourcesManager::Resource::SPINE, context, 0, 0.0f, atlasSuffixOf(name)});
    }
}

// Groups the sounds as SHARED, GAME, MENU and INIT. The five GAME calls must keep their order for
// the generated combo and voice rows to stay in their places among the listed ones.
void addSoundRows(std::vector<Row>& rows) {
    addSounds(rows, kSharedSounds, ResourcesManager::SHARED);
    addSounds(rows, kGameSoundsBeforeCombos, ResourcesManager::GAME);
    addComboSounds(rows);
    addSounds(rows, kGameSoundsBeforeVoices, ResourcesManager::GAME);
    addVoiceSounds(rows);
    addSounds(rows, kGameSoundsAfterVoices, ResourcesManager::GAME);
    addSounds(rows, kMenuSounds, ResourcesManager::MENU);
    addSounds(rows, kInitSounds, ResourcesManager::INIT);
}

// Adds the types one after another, and within particles and skeletons one context after another.
// No BGM row is added here or among the sounds, so a query for that type on this table comes back
// empty.
void addGraphicRows(std::vector<Row>& rows) {
    addNamed(rows, kSharedParticles, ResourcesManager::Resource::PARTICLES, ResourcesManager::SHARED);
    addNamed(rows, kGameParticles, ResourcesManager::Resource::PARTICLES, ResourcesManager::GAME);
    addNamed(rows, kMenuParticles, ResourcesManager::Resource::PARTICLES, ResourcesManager::MENU);
    addNamed(rows, kShaders, ResourcesManager::Resource::SHADER, ResourcesManager::SHARED);
    // Sheets go in ahead of the animations, so a query by context that selects both lists the
    // sheets first.
    for (const Sheet& sheet : kSheets)
        rows.push_back(plainRow(sheet.name, ResourcesManager::Resource::TEXTURE, sheet.context));
    for (const FrameAnimation& animation : kAnimations) {
        // The last three values follow the order of Row: frame count, delay, prefix. For
        // "animation_bomb" they are 10, 0.05 and "bomb".
        rows.push_back({animation.name, ResourcesManager::Resource::ANIMATION, animation.context, animation.frames,
                        animation.delay, animation.framePrefix});
    }
    addSkeletons(rows, kGameSkeletons, ResourcesManager::GAME);
    addSkeletons(rows, kMenuSkeletons, ResourcesManager::MENU);
}

}  // namespace

// Returns a reference to the one table, so callers read it without copying. As the vector is const
// and never rebuilt, references to its rows stay valid until the program's statics are destroyed.
const std::vector<Row>& ResourceCatalogue::rows() {
    // A static local is initialised when control first reaches it, and since C++11 concurrent
    // first calls wait for that single initialisation. If build() throws, the next call tries
    // again.
    static const std::vector<Row> table = build();
    return table;
}

// Makes a complete new table at every call; rows() is what keeps it to one.
std::vector<Row> ResourceCatalogue::build() {
    std::vector<Row> rows;
    // Sounds have to be added before the graphics to keep the documented order of the table.
    addSoundRows(rows);
    addGraphicRows(rows);
    return rows;
}

}  // namespace morvane
