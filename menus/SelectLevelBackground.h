#pragma once
#include <vector>

#include "engine/base/RefPtr.h"
#include "engine/render/RenderTexture.h"
#include "engine/scene/Node.h"
#include "menus/SelectLevelBackdrops.h"

namespace engine {
class ClippingNode;
class Sprite;
}  // namespace engine

namespace morvane {

// The animated picture of a world's scenery on the story map's page: the world's stage pictures in
// a fixed composition with drifting clouds, ambient effects and particles, clipped to the world's
// base picture, drawn each frame into a texture of its own and shown with a fuzzy border. Hidden, it
// draws nothing at all.
class SelectLevelBackground : public engine::Node {
public:
    static constexpr const char* CLOUD_KEY = "MOVE";
    static constexpr const char* BORDER_PROGRAM = "shader_fuzzy_border";
    static constexpr float WIDTH_SHARE = 0.9f;
    static constexpr float HEIGHT_SHARE = 0.7f;
    static constexpr float ULTRA_WIDE_SCALE = 1.1111112f;

    static SelectLevelBackground* create(engine::Node* reference, int world);
    virtual bool init(engine::Node* reference, int world);
    ~SelectLevelBackground() override;

    void visit(engine::Renderer* renderer, const engine::AffineTransform& parentTransform, uint32_t flags) override;
    void setOpacity(uint8_t opacity) override;

    engine::RenderTexture* getRenderTexture() const { return _texture.get(); }
    engine::Sprite* getBase() const { return _base; }
    engine::ClippingNode* getClipper() const { return _clipper; }
    const std::vector<engine::Sprite*>& getClouds() const { return _clouds; }

private:
    void addLayer(const SelectLevelBackdrops::Layer& layer, std::vector<engine::Vec2>& places);
    engine::Sprite* makeSprite(const SelectLevelBackdrops::Layer& layer);
    void scaleSprite(engine::Sprite* sprite, const SelectLevelBackdrops::Layer& layer);
    void addCopies(engine::Sprite* first, const SelectLevelBackdrops::Layer& layer);
    void addParticles(const SelectLevelBackdrops::Layer& layer);
    void addGates(engine::Sprite* holder);
    void addCloud(const char* frame, const engine::Vec2& at);
    void addDust(float alpha);
    void driftCloud(engine::Sprite* cloud, float speed, float dt);

    engine::RefPtr<engine::RenderTexture> _texture;
    engine::Sprite* _base = nullptr;
    engine::ClippingNode* _clipper = nullptr;
    std::vector<engine::Sprite*> _clouds;
};

}  // namespace morvane
