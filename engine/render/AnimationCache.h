#pragma once
#include <string>
#include <unordered_map>

#include "engine/base/RefPtr.h"
#include "engine/render/Animation.h"

namespace engine {

// Frame animations by name.
class AnimationCache {
public:
    static AnimationCache* getInstance();

    // Replaces an animation of the same name.
    void addAnimation(Animation* animation, const std::string& name);
    void removeAnimation(const std::string& name);
    // Null when there is none of that name.
    Animation* getAnimation(const std::string& name) const;

private:
    std::unordered_map<std::string, RefPtr<Animation>> _animations;
};

}  // namespace engine
