#pragma once
#include <string>

#include "engine/base/Ref.h"
#include "engine/base/RefVector.h"

namespace morvane {

// The catalogue of every file-backed resource the game preloads, one row per resource with its
// type and the scene it belongs to, and the queries over it. The resource services derive from it
// and load or release the rows of a scene context.
class ResourcesManager {
public:
    enum Context : int { SHARED = 0, GAME = 1, MENU = 2, INIT = 3 };

    // One catalogue row.
    class Resource : public engine::Ref {
    public:
        enum Type : int { SFX = 0, BGM = 1, PARTICLES = 2, SHADER = 3, TEXTURE = 4, ANIMATION = 5, SPINE = 6 };

        static Resource* create(const std::string& name, Type type, Context context, int intValue, float floatValue,
                                const std::string& stringValue);
        static Resource* create(const std::string& name, Type type, Context context);

        Resource() = default;
        ~Resource() override = default;
        virtual bool init(const std::string& name, Type type, Context context, int intValue, float floatValue,
                          const std::string& stringValue);

        // The file or cache key, as the type's loader expects it (see the catalogue's table).
        std::string name;
        Type type = SFX;
        Context context = SHARED;
        // Frame count of an animation.
        int intValue = 0;
        // Delay per frame of an animation, in seconds.
        float floatValue = 0.0f;
        // Audio profile name of a sound, frame-name prefix of an animation, atlas suffix of a skeleton.
        std::string stringValue;
    };

    using Resources = engine::RefVector<Resource*>;

    // Every query makes a new list of fresh rows in catalogue order.
    virtual Resources allResources() const;
    virtual Resources resourcesByType(Resource::Type type) const;
    // SHARED selects every row; any other context its own rows, and the shared ones when asked.
    virtual Resources resourcesByContext(Context context, bool withShared) const;
    // SHARED selects every row of the type, like resourcesByType.
    virtual Resources resourcesByTypeAndContext(Resource::Type type, Context context, bool withShared) const;
    virtual void preloadResources(Context context, bool withShared) = 0;
    virtual void unloadResources(Context context) = 0;

    // Replaces the engine's search paths by the game's resource folders. The flag changes nothing.
    static void loadSearchPaths(bool flag);

protected:
    ResourcesManager() = default;
    // Never deleted through this base.
    ~ResourcesManager() = default;

private:
    static bool inContext(const Resource& row, Context context, bool withShared);
};

}  // namespace morvane
