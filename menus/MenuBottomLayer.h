#pragma once
#include <string>
#include <vector>

#include "data/PlayerDataObserver.h"
#include "engine/actions/ActionTween.h"
#include "engine/base/RefPtr.h"
#include "engine/render/RenderTexture.h"
#include "engine/scene/Layer.h"

namespace engine {
class Sprite;
}  // namespace engine

namespace morvane {

class CharacterSkeleton;
class ChestConveyorBelt;
class ScalableItem;
class SpineSkeleton;
class UpgradeNotificator;

// Everything of the main menu below the mode buttons: the pixel-art backdrop with drifting clouds,
// the current hero on its spot, the training dummies' endless show, and the bar with the options,
// chest and daily buttons and the belt of free chests on the host node the currency bar sits on.
// While any screen blurs the menu it draws itself small, blurred and darkened and the show goes
// silent; otherwise it draws plainly at the lowest effects level and through its bloom chain above it.
class MenuBottomLayer : public engine::Layer, public PlayerDataObserver, public engine::ActionTweenDelegate {
public:
    class Dummy;

    static constexpr float RENDER_SCALE = 0.125f;
    static constexpr float HERO_SCALE = 1.5f;
    static constexpr float SCARF_TIME_SCALE = 0.4f;
    static constexpr float POP_STEP_SECONDS = 0.2f;
    static constexpr float SLASH_SECONDS = 0.2f;
    static constexpr float PAY_DELAY_SECONDS = 2.0f;
    static constexpr float COIN_LIFETIME = 2.0f;
    static constexpr int COINS_PER_DUMMY = 3;
    static constexpr int COIN_Z_ORDER = 4;
    static constexpr int FLASH_ACTION_TAG = 0;
    static constexpr const char* CLOUD_UPDATE_KEY = "UPDATE";

    static MenuBottomLayer* create();
    bool init() override;
    ~MenuBottomLayer() override;

    void visit(engine::Renderer* renderer, const engine::AffineTransform& parentTransform, uint32_t flags) override;
    void updateTweenAction(float value, const std::string& key) override;
    void playerDataDidUpdate(PlayerData* playerData) override;

    void addBlur() { ++_blurCount; }
    void removeBlur() { --_blurCount; }
    int getBlurCount() const { return _blurCount; }

    // The new hero shows at the next landing.
    void changeCharacter() { _heroChanged = true; }
    void enableChestConveyorBelt(bool enabled);
    // Lands the hero back on its spot, then pops the dummies again.
    void goIdle();

    // ---- the dummies' show ----
    void popDummies();
    void slashDummies();
    // Answers the wait before the next slash.
    float slashDummy(Dummy* from, Dummy* to);

    engine::Node* getBarHost() const { return _barHost; }
    ChestConveyorBelt* getChestBelt() const { return _chestBelt; }
    CharacterSkeleton* getHero() const { return _hero.get(); }
    const std::vector<Dummy*>& getDummies() const { return _dummies; }
    const std::vector<engine::Sprite*>& getClouds() const { return _clouds; }
    ScalableItem* getDailyButton() const { return _dailyButton; }
    UpgradeNotificator* getDailyBadge() const { return _dailyBadge; }
    engine::RenderTexture* getSceneTarget() const { return _sceneTarget.get(); }
    engine::RenderTexture* getBlurTargetA() const { return _blurA.get(); }
    engine::RenderTexture* getBlurTargetB() const { return _blurB.get(); }
    float getRadialBlurDistance() const { return _radialBlurDistance; }
    float getRadialBlurStrength() const { return _radialBlurStrength; }
    float getBloomIntensity() const { return _bloomIntensity; }
    float getLightThreshold() const { return _lightThreshold; }
    const engine::Vec2& getRadialBlurCentre() const { return _radialBlurCentre; }

    // The hero's rotation, horizontal scale and trail of a slash between two orientations (-1: none).
    struct Slash {
        const char* trail;
        float rotation;
        float heroScaleX;
        engine::Vec2 trailScale;
    };
    static Slash slashBetween(int from, int to);

private:
    void buildTargets();
    void buildBackdrop();
    engine::Sprite* tiledRow(const char* frame, float startX, std::vector<engine::Sprite*>* tiles);
    std::vector<SpineSkeleton*> addPlants();
    void stackRow(const std::vector<engine::Sprite*>& row, engine::Node* below);
    void onFloor(engine::Node* node, float margin, float relativeX);
    void buildHero();
    void buildDummies();
    void buildBar();
    void addChestBelt();
    void driftCloud(engine::Sprite* cloud, float dt);
    void spillCoins(Dummy* dummy);
    void strikeFlash();
    void drawBlurred(engine::Renderer* renderer, const engine::AffineTransform& parentTransform, uint32_t flags);
    void drawBloom(engine::Renderer* renderer, const engine::AffineTransform& parentTransform, uint32_t flags);
    void playUnlessBlurred(const char* sound);
    void slashChain(std::vector<Dummy*> order, size_t next);

    int _blurCount = 0;
    engine::Node* _barHost = nullptr;
    engine::RefPtr<engine::RenderTexture> _sceneTarget;
    engine::RefPtr<engine::RenderTexture> _blurA;
    engine::RefPtr<engine::RenderTexture> _blurB;
    float _radialBlurDistance = 0.0f;
    float _radialBlurStrength = 0.0f;
    engine::Vec2 _radialBlurCentre{0.5f, 0.5f};
    float _bloomIntensity = 1.0f;
    float _lightThreshold = 0.95f;
    engine::WeakRef<CharacterSkeleton> _hero;
    engine::Sprite* _heroShadow = nullptr;
    bool _heroChanged = false;
    std::vector<Dummy*> _dummies;
    std::vector<engine::Sprite*> _clouds;
    engine::Sprite* _firstFloor = nullptr;
    engine::Sprite* _sky = nullptr;
    ChestConveyorBelt* _chestBelt = nullptr;
    ScalableItem* _dailyButton = nullptr;
    UpgradeNotificator* _dailyBadge = nullptr;
};

}  // namespace morvane
