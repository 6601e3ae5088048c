#pragma once
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/scene/Node.h"

namespace morvane {

// A lens flare for a sun node: twenty soft "sun_flare.png" sprites strung along the line from the
// sun through the window's centre, in random sizes, faint opacities and warm colours. Every frame
// they follow the sun and dim as scenery covers it, down to nothing when about two thirds of the
// sun's box is covered. The sun, the occluders and the flare share one unscaled space at the world
// origin.
class SunFlare : public engine::Node {
public:
    // The user object of a sprite that never dims the flare.
    class UnaffectsSunFlare : public engine::Node {
    public:
        static UnaffectsSunFlare* create();
    };

    static constexpr int FLARE_COUNT = 20;
    // The share of the sun's box whose cover hides the flare.
    static constexpr float FULL_COVER = 0.65f;

    // Neither the sun nor the occluders are retained: they must outlive the flare. Every descendant
    // of an occluder (not the occluder itself) can cover the sun.
    static SunFlare* create(engine::Node* sun, const std::vector<engine::Node*>& occluders);
    bool init(engine::Node* sun, const std::vector<engine::Node*>& occluders);
    using engine::Node::init;

    void update(float dt) override;

    // The line the flares run along: its start and its vector.
    struct Line {
        engine::Vec2 start;
        engine::Vec2 direction;
    };
    Line flareLine() const;
    // The opacity factor (0-255) of the most covering node.
    uint8_t coverOpacity() const;
    float placeOf(engine::Node* flare) const;
    uint8_t baseOpacityOf(engine::Node* flare) const;

private:
    void addFlare(int index);

    engine::Node* _sun = nullptr;
    std::vector<engine::Node*> _occluders;
    uint8_t _strength = 255;
    std::unordered_map<engine::Node*, float> _places;
    std::unordered_map<engine::Node*, uint8_t> _baseOpacities;
};

}  // namespace morvane
