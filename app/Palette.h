#pragma once
#include <string>

#include "engine/base/Color.h"

namespace morvane {

// The named fill and stroke colours of text. Labels look them up by name; screens also read them
// directly. Several names share a value on purpose: each name is its own constant.
class Palette {
public:
    struct Entry {
        const char* name;
        engine::Color3B color;
    };

    static constexpr engine::Color3B STORY_PLAYER_FILL{68, 167, 255};
    static constexpr engine::Color3B STORY_PLAYER_STROKE{9, 80, 138};
    static constexpr engine::Color3B STORY_NEUTRAL_FILL{6, 212, 169};
    static constexpr engine::Color3B STORY_NEUTRAL_STROKE{2, 63, 50};
    static constexpr engine::Color3B STORY_BEEP_FILL{255, 223, 55};
    static constexpr engine::Color3B STORY_BEEP_STROKE{121, 102, 6};
    static constexpr engine::Color3B STORY_ENEMY_FILL{233, 21, 21};
    static constexpr engine::Color3B STORY_ENEMY_STROKE{73, 7, 7};
    static constexpr engine::Color3B NINJA_DEFAULT_LIGHT{68, 167, 255};
    static constexpr engine::Color3B NINJA_DEFAULT_MIDDLE{41, 97, 148};
    static constexpr engine::Color3B NINJA_DEFAULT_DARK{9, 80, 138};
    static constexpr engine::Color3B CURRENCY_MAIN_FILL{255, 209, 26};
    static constexpr engine::Color3B CURRENCY_MAIN_STROKE{135, 90, 15};
    static constexpr engine::Color3B CURRENCY_HARD_FILL{28, 169, 255};
    static constexpr engine::Color3B CURRENCY_HARD_STROKE{14, 83, 125};
    static constexpr engine::Color3B CURRENCY_TOURNAMENT_FILL{213, 133, 62};
    static constexpr engine::Color3B CURRENCY_TOURNAMENT_STROKE{86, 35, 8};
    static constexpr engine::Color3B STAT_STRENGTH_FILL{255, 124, 124};
    static constexpr engine::Color3B STAT_STRENGTH_STROKE{123, 19, 8};
    static constexpr engine::Color3B STAT_TOUGHNESS_FILL{154, 186, 253};
    static constexpr engine::Color3B STAT_TOUGHNESS_STROKE{0, 44, 117};
    static constexpr engine::Color3B STAT_DEXTERITY_FILL{0, 234, 142};
    static constexpr engine::Color3B STAT_DEXTERITY_STROKE{0, 87, 49};
    static constexpr engine::Color3B SPEECH_OK_FILL{27, 194, 27};
    static constexpr engine::Color3B SPEECH_OK_STROKE{7, 63, 7};
    static constexpr engine::Color3B MODAL_LAYER_POPUP_OTHER_FILL{255, 209, 26};
    static constexpr engine::Color3B MODAL_LAYER_POPUP_OTHER_STROKE{135, 90, 15};
    static constexpr engine::Color3B STAT_OK_FILL{82, 255, 26};
    static constexpr engine::Color3B STAT_OK_STROKE{30, 111, 6};
    static constexpr engine::Color3B RETRIES_FILL{111, 255, 71};
    static constexpr engine::Color3B RETRIES_STROKE{75, 110, 18};
    static constexpr engine::Color3B MINIMISSION_HIGHLIGHT_FILL{66, 255, 41};
    static constexpr engine::Color3B MINIMISSION_HIGHLIGHT_STROKE{30, 96, 32};

    // The 32 named label colours (16 fill/stroke pairs), fill before stroke.
    static const Entry* begin();
    static const Entry* end();

    // True and the colour when `name` is one of the named label colours.
    static bool findColor(const std::string& name, engine::Color3B& color);
};

}  // namespace morvane
