#pragma once

namespace morvane {

class ExtendedSprite;

// The dragon boss's body drawn into the scenery: eleven parts, each a skeleton that drifts into its
// place once and then stays, animating. Each part keeps, as its user object, the move back out to
// where it started, for the dragon to run when it dies.
class DragonBodyParts {
public:
    static constexpr int PART_COUNT = 11;

    // Part `part` (0 to 10; any other adds nothing) in the given skin.
    static void add(ExtendedSprite& sprite, float part, const char* skin);
};

}  // namespace morvane
