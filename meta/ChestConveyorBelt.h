#pragma once
#include <string>

#include "app/InputBlock.h"
#include "data/ShopData.h"
#include "engine/actions/ActionTween.h"
#include "engine/scene/Node.h"

namespace engine {
class ProgramState;
class Sprite;
}  // namespace engine

namespace morvane {

class GameLabel;
class PriceLabel;
class RisingHalo;
class ScalableItem;
class SpineSkeleton;

// The menu's belt of free chests: the front chest becomes free after a wait set by its place in the
// shop's sequence and its kind; until then it opens for gems (fewer as time passes), or a video halves
// the wait. The next two chests of the sequence wait behind it. Opening draws the chest's cards,
// reveals them and moves the belt on. The waits, the sequence and the prices belong to the shop data.
class ChestConveyorBelt : public engine::Node, public engine::ActionTweenDelegate {
public:
    // A belt chest by kind: its look, halo, place offsets and the names of its openings.
    struct Kind {
        ShopData::ChestType type;
        const char* skin;
        const char* idle;
        engine::Vec2 haloScale;
        float offsetY;
        float offsetX;
        const char* paidName;
        const char* paidEvent;
        const char* freeName;
        const char* freeEvent;
    };
    static const Kind& kindOf(ShopData::ChestType type);

    static constexpr const char* TWEEN_KEY = "timeToFree";
    static constexpr const char* SPEED_KEY = "SPEED_SCHEDULE";
    static constexpr const char* DISPLACEMENT_PROGRAM = "shader_texture_displacement";
    static constexpr const char* HALF_SFX = "sfx_chest_conveyor_belt_half.ogg";
    static constexpr const char* NO_TIME = "--:--:--";
    static constexpr float MOVE_SECONDS = 2.0f;
    static constexpr float READY_CHECK_SECONDS = 1.0f;
    static constexpr int ARMORY_TUTORIAL = 5;
    static constexpr int CHEST_TUTORIAL = 4;

    static ChestConveyorBelt* create();
    bool init() override;
    ~ChestConveyorBelt() override;

    void recreateChests();
    void tryOpenChest();
    void update(float dt) override;
    void updateTweenAction(float value, const std::string& key) override;
    // The video's outcome: a watched video halves the wait with a two-second move.
    void videoEnded(int state);
    void cleanup() override;

    // Where the front chest button sits for a wait of `left` out of `full` milliseconds; a full wait
    // of 0 counts as passed.
    static engine::Vec2 frontPlace(double left, double full);
    static float waitShare(double left, double full);

    ScalableItem* getFrontChestButton() const { return _frontButton; }
    engine::Sprite* getBackground() const { return _background; }
    ScalableItem* getVideoButton() const { return _videoButton; }
    GameLabel* getTimerLabel() const { return _timerLabel; }
    PriceLabel* getPriceLabel() const { return _priceLabel; }
    engine::Sprite* getTimerPlate() const { return _timerPlate; }
    engine::Sprite* getGemIcon() const { return _gemIcon; }
    float getMoveTime() const { return _moveTime; }
    float getArrowsOffset() const { return _arrowsOffset; }
    bool isMoveBlockingInput() const { return _moveBlock.isHeld(); }

private:
    bool addMovingArt();
    void addTimer();
    void addVideoButton();
    void scrollTextures(float dt);
    SpineSkeleton* addChest(ShopData::ChestType type, engine::Sprite*& shadow);
    void addGetPlate(ShopData::ChestType type);
    void placeChests();
    void showWaiting(ShopData::ChestType type, double left);
    void showReady();
    void askVideoReady();
    bool isCovered() const;
    void openWith(ShopData::ChestType type, int amount);
    void playHalving();

    ScalableItem* _frontButton = nullptr;
    engine::Sprite* _background = nullptr;
    float _arrowsOffset = 0.0f;
    float _beltOffset = 0.0f;
    SpineSkeleton* _front = nullptr;
    SpineSkeleton* _next = nullptr;
    SpineSkeleton* _afterNext = nullptr;
    engine::Sprite* _frontShadow = nullptr;
    engine::Sprite* _nextShadow = nullptr;
    engine::Sprite* _afterNextShadow = nullptr;
    RisingHalo* _halo = nullptr;
    engine::Sprite* _getPlate = nullptr;
    PriceLabel* _priceLabel = nullptr;
    engine::Sprite* _gemIcon = nullptr;
    engine::Sprite* _timerPlate = nullptr;
    GameLabel* _timerLabel = nullptr;
    ScalableItem* _videoButton = nullptr;
    engine::Sprite* _glowArrows = nullptr;
    engine::Sprite* _arrows = nullptr;
    engine::Sprite* _belt = nullptr;
    float _moveTime = 0.0f;
    float _sinceReadyCheck = READY_CHECK_SECONDS;
    // Held while a halving moves the front chest.
    InputBlock _moveBlock;
};

}  // namespace morvane
