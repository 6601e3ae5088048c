/*
 * Records what was broken and where, as a reference-counted object; until init has run, the type
 * is NONE.
 */
#pragma once
#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"
#include "run/AEClassification.h"

namespace morvane {

// A prop the hero broke.
class Destroyed : public engine::Ref {
public:
    static Destroyed* create(AEClassification::Type type, const engine::Vec2& position);
    virtual bool init(AEClassification::Type type, const engine::Vec2& position);

    AEClassification::Type type = AEClassification::NONE;
    engine::Vec2 position;
};

}  // namespace morvane
