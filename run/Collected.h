#pragma once
#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"
#include "run/AEClassification.h"

namespace morvane {

// A pick-up the hero took; `value` is a coin's value (0 for other pick-ups).
class Collected : public engine::Ref {
public:
    static Collected* create(AEClassification::Type type, const engine::Vec2& position, int value);
    virtual bool init(AEClassification::Type type, const engine::Vec2& position, int value);

    AEClassification::Type type = AEClassification::NONE;
    engine::Vec2 position;
    int value = 0;
};

}  // namespace morvane
