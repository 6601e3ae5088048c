/*
 * Turns a run's list of kills and its rank into the icons, count texts and durations of the
 * stage-clear panel. The functions keep no state: group() folds the kills into kinds, iconFrame()
 * and countText() dress one kind, and the timing functions build on gradeBonus(). Ranks count from
 * 0 for the best grade, and a rank outside the tables gives no bonus and no frame.
 */
#include "runscreens/KillTally.h"

#include <algorithm>

#include "engine/base/SafeFormat.h"

namespace morvane {
namespace {

// A kind whose icon depends on the skin: the default frame and the frames of three skins.
struct SkinnedIcon {
    int type;
    const char* defaultFrame;
    // Runs parallel to frames: the skin at index i uses the frame at index i. A null skin marks an
    // unused slot.
    const char* skins[3];
    const char* frames[3];
};
const SkinnedIcon kSkinnedIcons[] = {
    {16,
     "finish_swordman_icon.png",
     {"NEKO CHAN", "MUMMY SOLDIER", "SKULL"},
     {"finish_swordman_dojo_icon.png", "finish_swordman_desert_icon.png", "finish_swordman_roofs_icon.png"}},
    {20,
     "finish_armoured_icon.png",
     {"RAIDEN CHAN", "MUMMY", "SKULL2"},
     {"finish_armoured_dojo_icon.png", "finish_armoured_desert_icon.png", "finish_armoured_roofs_icon.png"}},
    {25,
     "finish_big_icon.png",
     {"NEKO CHAN", "MUMMY", "SKULL2"},
     {"finish_big_dojo_icon.png", "finish_big_desert_icon.png", "finish_big_roofs_icon.png"}},
    {37,
     "finish_asimo_icon.png",
     {"TOURNAMENT ROBOTTO 01", "TOURNAMENT ROBOTTO 02", nullptr},
     {"finish_kanchi_icon.png", "finish_ginje_icon.png", nullptr}},
};

struct PlainIcon {
    int type;
    const char* frame;
};
const PlainIcon kPlainIcons[] = {
    {15, "finish_birdo_icon.png"},
    {17, "finish_spearman_icon.png"},
    {18, "finish_birdman_icon.png"},
    {19, "finish_spearjumper_icon.png"},
    {21, "finish_archer_icon.png"},
    {22, "finish_musketeer_icon.png"},
    {23, "finish_wizard_icon.png"},
    {24, "finish_bomber_icon.png"},
    {26, "finish_kiterider_icon.png"},
    {27, "finish_kitebomber_icon.png"},
    {28, "finish_kiteslasher_icon.png"},
    {29, "finish_boss_tower_icon.png"},
    {30, "finish_boss_dragon_icon.png"},
    {31, "finish_boss_annubis_icon.png"},
    {32, "finish_boss_samurai_icon.png"},
    {33, "finish_boss_tower_alternate_icon.png"},
    {34, "finish_boss_dragon_alternate_icon.png"},
    {35, "finish_boss_annubis_alternate_icon.png"},
    {36, "finish_boss_samurai_alternate_icon.png"},
};

const char* const kGradeFrames[] = {"modal_skill_s.png", "modal_skill_a.png", "modal_skill_b.png", "modal_skill_c.png"};
// Shorter than kGradeFrames: ranks 2 and 3 have a frame but no bonus, so the two tables need
// separate bounds.
const float kGradeBonus[] = {1.0f, 0.5f};

std::string skinnedFrame(const SkinnedIcon& icon, const std::string& skin) {
    for (int i = 0; i < 3; ++i) {
        // The null test must come first, as comparing a std::string with a null pointer is
        // undefined; type 37 has such an empty slot.
        if (icon.skins[i] && skin == icon.skins[i]) return icon.frames[i];
    }
    // An unknown skin still gets an icon, the default of its type.
    return icon.defaultFrame;
}

}  // namespace

std::vector<KillTally::Group> KillTally::group(const std::vector<Kill>& kills) {
    std::vector<Group> groups;
    for (const Kill& kill : kills) {
        // Type and skin must both match. Kills 16/"SKULL", 20/"MUMMY", 16/"SKULL" give two groups:
        // 16/"SKULL" with count 2, then 20/"MUMMY" with count 1.
        auto same = std::find_if(groups.begin(), groups.end(),
                                 [&](const Group& g) { return g.type == kill.type && g.skin == kill.skin; });
        if (same != groups.end()) {
            ++same->count;
        } else {
            groups.push_back({kill.type, kill.skin, 1});
        }
    }
    return groups;
}

std::string KillTally::iconFrame(int type, const std::string& skin) {
    // No type stands in both tables, so the order of the two searches does not affect the result.
    for (const SkinnedIcon& icon : kSkinnedIcons) {
        if (icon.type == type) return skinnedFrame(icon, skin);
    }
    for (const PlainIcon& icon : kPlainIcons) {
        if (icon.type == type) return icon.frame;
    }
    return "";
}

std::string KillTally::countText(int count) {
    // The precision pads to two digits without cutting longer numbers: 3 gives "x03" and 120 gives
    // "x120".
    return engine::SafeFormat::format("x%.2d", {count}, "x" + std::to_string(count));
}

float KillTally::gradeBonus(int rank) { return rank >= 0 && rank < 2 ? kGradeBonus[rank] : 0.0f; }

std::string KillTally::gradeFrame(int rank) { return rank >= 0 && rank < 4 ? kGradeFrames[rank] : ""; }

float KillTally::panelSeconds(size_t miniMissions, size_t kinds, int rank) {
    // Mini-missions and kinds share the same steps, so the longer list sets the time. With 3
    // mini-missions, 5 kinds and rank 1: 0.6 + 5 x 0.2 + 0.3 + 0.5 = 2.4 s.
    return ENTRY_SECONDS + float(std::max(miniMissions, kinds)) * STEP_SECONDS + GRADE_SECONDS + gradeBonus(rank);
}

float KillTally::multiplierSeconds(int rank, bool gemMultiplierActive) {
    const float bonus = gradeBonus(rank);
    // Rank 0 gives 1 s, or 0.5 s with the gem multiplier; from rank 2 on the result is 0 either
    // way.
    return gemMultiplierActive ? bonus / 2.0f : bonus;
}

}  // namespace morvane
