#pragma once
#include <string>

#include "engine/base/Ref.h"

namespace morvane {

// One side-objective event of a run: what the hero did or suffered, made for one dispatch.
class MiniEvent : public engine::Ref {
public:
    enum Type : int {
        NONE = 0,
        KILL = 1,
        DESTROYED = 2,
        PLAYER_HIT = 3,
        HIT_BY_SHOT = 4,
        COMBO_ENDED = 5,
        COLLECTED = 6,
        GONE = 7,
        VICTORY = 8,
        BOSS_ENCOUNTER = 9,
        JUMP = 10,
        DOUBLE_JUMP = 11,
        SLIDE = 12,
        WEAPON = 13,
    };

    struct Info {
        Info() = default;
        Info(Type type_, int intValue_, float floatValue_, std::string text_)
            : type(type_), intValue(intValue_), floatValue(floatValue_), text(std::move(text_)) {}

        Type type = NONE;
        // A type, a damage or the combo reached.
        int intValue = -1;
        // A coin's value.
        float floatValue = 0.0f;
        std::string text;
    };

    static MiniEvent* create(const Info& info);
    virtual bool init(const Info& info);

    Info info;
};

}  // namespace morvane
