#pragma once
#include <string>

#include "engine/base/Geometry.h"
#include "ui/ExtendedSprite.h"

namespace morvane {

// One ground piece: a scenery sprite whose walkable surface lies at a share of its height chosen by its
// frame, or a gap: an invisible piece of random width made from an empty frame name, which holds no
// ground at all.
class Ground : public ExtendedSprite {
public:
    // What lies under an x: the surface height and how far below it still counts as above ground.
    struct HeightInfo {
        float x = 0.0f;
        // In the ground layer's points.
        float height = 0.0f;
        float tolerance = 0.0f;
        bool noGround = false;

        // y raised to the surface, then kept within the alive window (one point below its bottom
        // at the lowest).
        float clampfToLimits(float y) const;
        bool isAboveGround(float y) const;
        // On the surface within the single-precision epsilon.
        bool isOnGround(float y) const;

        bool operator==(const HeightInfo& other) const {
            return x == other.x && height == other.height && tolerance == other.tolerance && noGround == other.noGround;
        }
    };

    // Null when a named frame is missing.
    static Ground* createWithSpriteFrameName(const std::string& frame);
    // An empty name makes a gap 2.5 to 6.5 m wide (one draw of the shared 48-bit stream).
    bool initWithSpriteFrameName(const std::string& frame) override;

    // Never for a gap; otherwise inside `box` with its edges.
    bool isXInBounds(float x, const engine::Rect& box) const {
        return !_isGap && box.getMinX() <= x && x <= box.getMaxX();
    }
    HeightInfo getHeightForX(float x, const engine::Rect& box) const;
    // The answer where no piece holds x: one window height below the layer's origin.
    static HeightInfo noGroundAt(float x);
    // The share of a piece's height at which its surface lies, by frame name.
    static float surfaceFactor(const std::string& frame);

    bool isGap() const { return _isGap; }
    const std::string& getFrameName() const { return _frameName; }

private:
    bool _isGap = false;
    std::string _frameName;
    // The surface factor of the frame, looked up once.
    float _surface = 0.0f;
};

}  // namespace morvane
