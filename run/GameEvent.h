#pragma once
#include <string>

#include "engine/base/Ref.h"

namespace morvane {

// One mission event of a run, made for one dispatch.
class GameEvent : public engine::Ref {
public:
    enum Type : int { KILL = 0, SURVIVE = 1, COLLECTED = 2, DESTROYED = 3 };

    struct Info {
        Info() = default;
        Info(int intValue_, float floatValue_, std::string text_)
            : intValue(intValue_), floatValue(floatValue_), text(std::move(text_)) {}

        // The killed, picked-up or destroyed type.
        int intValue = -1;
        // The run time of a survive event.
        float floatValue = 0.0f;
        std::string text;
    };

    static GameEvent* create(Type type, const Info& info);
    virtual bool init(Type type, const Info& info);

    Type type = KILL;
    Info info;
};

}  // namespace morvane
