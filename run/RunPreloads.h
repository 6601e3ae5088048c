#pragma once
#include <string>
#include <vector>

#include "run/LevelLoader.h"

namespace morvane {

// What a run loads for its level beyond the game context: the bird skeleton for flying levels or
// levels with birds to catch, and one set per enemy kind (each boss its own, every other enemy the
// ordinary set). The run scene loads them before its first frame and unloads every set's pieces when
// it goes, loaded or not, so nothing of one run stays cached into the next.
class RunPreloads {
public:
    struct Animation {
        const char* name;
        const char* framePrefix;
        int frameCount;
        float delay;
    };
    struct Skeleton {
        const char* name;
        const char* atlasSuffix;
    };
    struct Set {
        std::vector<const char*> textures;
        std::vector<Animation> animations;
        std::vector<Skeleton> skeletons;
    };

    // The sets `level` needs, in loading order; a set may come more than once.
    static std::vector<const Set*> setsFor(const LevelLoader::Info& level);
    static void preload(const LevelLoader::Info& level);
    // The textures, animations and skeleton textures of every set.
    static void unloadAll();
};

}  // namespace morvane
