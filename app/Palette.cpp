/*
 * Maps colour names to the constants of the header through one fixed table, which findColor
 * searches and begin and end expose for iteration. The table is built at compile time and does not
 * change.
 */
#include "app/Palette.h"

#include <iterator>

namespace morvane {
namespace {

// A constant can be found by name only if it is listed here: NINJA_DEFAULT_MIDDLE is not, so code
// can use it directly but findColor does not know it. A new label colour needs both the constant
// and an entry.
constexpr Palette::Entry kNamedColors[] = {
    {"STORY_PLAYER_FILL", Palette::STORY_PLAYER_FILL},
    {"STORY_PLAYER_STROKE", Palette::STORY_PLAYER_STROKE},
    {"STORY_NEUTRAL_FILL", Palette::STORY_NEUTRAL_FILL},
    {"STORY_NEUTRAL_STROKE", Palette::STORY_NEUTRAL_STROKE},
    {"STORY_BEEP_FILL", Palette::STORY_BEEP_FILL},
    {"STORY_BEEP_STROKE", Palette::STORY_BEEP_STROKE},
    {"STORY_ENEMY_FILL", Palette::STORY_ENEMY_FILL},
    {"STORY_ENEMY_STROKE", Palette::STORY_ENEMY_STROKE},
    {"NINJA_DEFAULT_LIGHT", Palette::NINJA_DEFAULT_LIGHT},
    {"NINJA_DEFAULT_DARK", Palette::NINJA_DEFAULT_DARK},
    {"CURRENCY_MAIN_FILL", Palette::CURRENCY_MAIN_FILL},
    {"CURRENCY_MAIN_STROKE", Palette::CURRENCY_MAIN_STROKE},
    {"CURRENCY_HARD_FILL", Palette::CURRENCY_HARD_FILL},
    {"CURRENCY_HARD_STROKE", Palette::CURRENCY_HARD_STROKE},
    {"CURRENCY_TOURNAMENT_FILL", Palette::CURRENCY_TOURNAMENT_FILL},
    {"CURRENCY_TOURNAMENT_STROKE", Palette::CURRENCY_TOURNAMENT_STROKE},
    {"STAT_STRENGTH_FILL", Palette::STAT_STRENGTH_FILL},
    {"STAT_STRENGTH_STROKE", Palette::STAT_STRENGTH_STROKE},
    {"STAT_TOUGHNESS_FILL", Palette::STAT_TOUGHNESS_FILL},
    {"STAT_TOUGHNESS_STROKE", Palette::STAT_TOUGHNESS_STROKE},
    {"STAT_DEXTERITY_FILL", Palette::STAT_DEXTERITY_FILL},
    {"STAT_DEXTERITY_STROKE", Palette::STAT_DEXTERITY_STROKE},
    {"SPEECH_OK_FILL", Palette::SPEECH_OK_FILL},
    {"SPEECH_OK_STROKE", Palette::SPEECH_OK_STROKE},
    {"MODAL_LAYER_POPUP_OTHER_FILL", Palette::MODAL_LAYER_POPUP_OTHER_FILL},
    {"MODAL_LAYER_POPUP_OTHER_STROKE", Palette::MODAL_LAYER_POPUP_OTHER_STROKE},
    {"STAT_OK_FILL", Palette::STAT_OK_FILL},
    {"STAT_OK_STROKE", Palette::STAT_OK_STROKE},
    {"RETRIES_FILL", Palette::RETRIES_FILL},
    {"RETRIES_STROKE", Palette::RETRIES_STROKE},
    {"MINIMISSION_HIGHLIGHT_FILL", Palette::MINIMISSION_HIGHLIGHT_FILL},
    {"MINIMISSION_HIGHLIGHT_STROKE", Palette::MINIMISSION_HIGHLIGHT_STROKE},
};

}  // namespace

// The pointers lead into the static table and stay valid for the whole run; end is one past the
// last entry and must not be read.
const Palette::Entry* Palette::begin() { return std::begin(kNamedColors); }
const Palette::Entry* Palette::end() { return std::end(kNamedColors); }

bool Palette::findColor(const std::string& name, engine::Color3B& color) {
    for (const Entry& entry : kNamedColors) {
        // Compares the characters, not the pointers, and case counts: "RETRIES_FILL" gives 111,
        // 255, 71, while "retries_fill" finds nothing.
        if (name == entry.name) {
            color = entry.color;
            return true;
        }
    }
    // `color` is untouched on a miss, so a caller can set a default beforehand.
    return false;
}

}  // namespace morvane
