#pragma once
#include <string>
#include <vector>

#include "app/ResourcesManager.h"

namespace morvane {

// The fixed table behind the resources manager's queries: sound effects, particles, shaders,
// sprite sheets, frame animations and skeletons, in that order, 391 rows.
class ResourceCatalogue {
public:
    struct Row {
        std::string name;
        ResourcesManager::Resource::Type type;
        ResourcesManager::Context context;
        int intValue = 0;
        float floatValue = 0.0f;
        std::string stringValue;
    };

    // Built on first use and kept.
    static const std::vector<Row>& rows();

private:
    static std::vector<Row> build();
};

}  // namespace morvane
