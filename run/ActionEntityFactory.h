#pragma once
#include <vector>

#include "run/ActionEntity.h"

namespace morvane {

// The table that makes every entity from its type: the kind to create and its collider (centre and
// radius in metres, material). A kind that is not built yet has a placeholder in its row.
class ActionEntityFactory {
public:
    using Creator = ActionEntity* (*)(const engine::Vec2& centre, float radius, CollisionNode::Material material);

    struct Row {
        AEClassification::Type type;
        // The kind the row stands for.
        const char* kind;
        Creator create;
        engine::Vec2 centre;
        float radius;
        CollisionNode::Material material;
    };

    // Types 1 to 66 in order.
    static const std::vector<Row>& rows();
    // Null outside 1 to 66.
    static const Row* rowOf(AEClassification::Type type);
    // The entity of the type with its category and type set; null outside 1 to 66.
    static ActionEntity* create(AEClassification::Type type);
};

}  // namespace morvane
