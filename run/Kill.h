#pragma once
#include <string>

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"
#include "run/AEClassification.h"

namespace morvane {

// An enemy the hero killed: what, where, its skin for the results screen's tally, and whether a jump
// did it.
class Kill : public engine::Ref {
public:
    static Kill* create(AEClassification::Type type, const engine::Vec2& position, bool killedByJump);
    virtual bool init(AEClassification::Type type, const engine::Vec2& position, bool killedByJump);
    virtual void setSkin(std::string skin) { this->skin = std::move(skin); }

    AEClassification::Type type = AEClassification::NONE;
    engine::Vec2 position;
    std::string skin;
    bool killedByJump = false;
};

}  // namespace morvane
