/*
 * Chooses the artwork of the mission card from fixed tables. pieces() looks up the objective's
 * type, except for the samurai hunt, which is chosen by stage, and gives an empty list where
 * nothing fits. Positions are fractions of the card's frame, and aspectShift() supplies the extra
 * x offset for the shape of the window.
 */
#include "runscreens/MissionIntroArt.h"

#include <cmath>

#include "stages/StageLoader.h"

namespace morvane {
namespace {

using Piece = MissionIntroArt::Piece;

// The front piece slides in for 0.7 s, drifts one step to the left and leaves without delay.
Piece mainPiece(const char* frame, float x, float y) { return {frame, {x, y}, 0.7f, -1.0f, 0.0f}; }
// The rear piece arrives sooner, drifts twice as far and leaves 0.04 s later, which sets it apart
// from the front piece in depth.
Piece farPiece(const char* frame, float x, float y) { return {frame, {x, y}, 0.63f, -2.0f, 0.04f}; }

struct Art {
    GameMission::Type type;
    std::vector<Piece> pieces;
};

const std::vector<Art>& table() {
    // Within an entry the rear pieces stand before the main one, so the main piece is added last.
    // The throwers have three layers with values of their own.
    static const std::vector<Art> art = {
        {GameMission::KILL_ENEMIES,
         {farPiece("mission_intro_all_02.png", 0.29f, 0.57f), mainPiece("mission_intro_all_01.png", 0.43f, 0.31f)}},
        {GameMission::SURVIVE, {mainPiece("mission_intro_survive.png", 0.48f, 0.42f)}},
        {GameMission::COLLECT, {mainPiece("mission_intro_collect.png", 0.48f, 0.42f)}},
        {GameMission::DESTROY, {mainPiece("mission_intro_destroy.png", 0.48f, 0.42f)}},
        {GameMission::KILL_BIRDMANS, {mainPiece("mission_intro_birdman.png", 0.48f, 0.42f)}},
        {GameMission::KILL_SPEARMANS,
         {farPiece("mission_intro_spearman_02.png", 0.23f, 0.42f),
          mainPiece("mission_intro_spearman_01.png", 0.48f, 0.42f)}},
        {GameMission::KILL_THROWERS,
         {{"mission_intro_shooter_03.png", {0.42f, 0.63f}, 0.56f, -2.0f, 0.08f},
          {"mission_intro_shooter_02.png", {0.16f, 0.3f}, 0.63f, -1.5f, 0.04f},
          mainPiece("mission_intro_shooter_01.png", 0.61f, 0.26f)}},
        {GameMission::KILL_WIZARDS, {mainPiece("mission_intro_wizard.png", 0.31f, 0.42f)}},
        {GameMission::KILL_BOSS_TOWER, {mainPiece("mission_intro_boss_tower.png", 0.48f, 0.42f)}},
        {GameMission::KILL_BOSS_DRAGON, {mainPiece("mission_intro_boss_dragon.png", 0.3f, 0.33f)}},
        {GameMission::KILL_BOSS_ANNUBIS, {mainPiece("mission_intro_boss_annubis.png", 0.42f, 0.47f)}},
        {GameMission::KILL_BOSS_SAMURAI, {mainPiece("mission_intro_boss_samurai.png", 0.48f, 0.49f)}},
        {GameMission::KILL_BOSS_TOWER_ALTERNATE, {mainPiece("mission_intro_boss_tower_alternate.png", 0.4f, 0.45f)}},
        {GameMission::KILL_BOSS_DRAGON_ALTERNATE, {mainPiece("mission_intro_boss_dragon_alternate.png", 0.3f, 0.33f)}},
        {GameMission::KILL_BOSS_ANNUBIS_ALTERNATE,
         {mainPiece("mission_intro_boss_annubis_alternate.png", 0.42f, 0.47f)}},
        {GameMission::KILL_BOSS_SAMURAI_ALTERNATE,
         {mainPiece("mission_intro_boss_samurai_alternate.png", 0.48f, 0.49f)}},
        {GameMission::TUTORIAL,
         {farPiece("mission_intro_tutorial_02.png", 0.62f, 0.26f),
          mainPiece("mission_intro_tutorial_01.png", 0.25f, 0.36f)}},
    };
    return art;
}

// A stage other than these four has no samurai art, and the card is then shown without any.
std::vector<Piece> samuraiPieces(const std::string& stage) {
    if (stage == StageLoader::STAGE_01) return {mainPiece("mission_intro_samurai.png", 0.48f, 0.42f)};
    if (stage == StageLoader::STAGE_02) return {mainPiece("mission_intro_samurai_roofs.png", 0.48f, 0.42f)};
    if (stage == StageLoader::STAGE_03) return {mainPiece("mission_intro_samurai_desert.png", 0.48f, 0.42f)};
    if (stage == StageLoader::STAGE_04) {
        return {farPiece("mission_intro_samurai_dojo_02.png", 0.22f, 0.46f),
                mainPiece("mission_intro_samurai_dojo_01.png", 0.6f, 0.38f)};
    }
    return {};
}

}  // namespace

std::vector<Piece> MissionIntroArt::pieces(GameMission::Type type, const std::string& skinningStage) {
    // Must be handled before the search, since the table has no entry for this type.
    if (type == GameMission::KILL_SAMURAIS) return samuraiPieces(skinningStage);
    for (const Art& art : table()) {
        // Returns a copy of the list, so a caller may change it without touching the shared table.
        if (art.type == type) return art.pieces;
    }
    return {};
}

float MissionIntroArt::aspectShift(const engine::Size& window) {
    // Guards the division below against a window without width.
    if (window.width <= 0.0f) return 0.0f;
    // The high power keeps the shift near zero on wide windows and lets it grow quickly towards
    // square ones: 16:9 gives about 0.0025 of the frame's width, 4:3 about 0.079.
    return 2.5f * std::pow(window.height / window.width, 12.0f);
}

}  // namespace morvane
