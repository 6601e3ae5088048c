#pragma once
#include <memory>
#include <string>
#include <vector>

#include "app/InputBlock.h"
#include "dialogs/ModalLayer.h"
#include "engine/base/RefPtr.h"
#include "run/LevelData.h"
#include "run/LevelLoader.h"

namespace engine {
class Menu;
class Node;
class ParticleSystem;
class Sprite;
}  // namespace engine

namespace morvane {

class CharacterData;
class CharacterSkeleton;
class ScalableItem;
class SelectLevelBackground;
class SelectLevelPanel;
class SelectLevelWorldMarker;

// The story map: one world at a time on a sheet of paper, a strip with a button per level (the boss
// standing on the last one, the hero on the level to play next), ranks under graded levels, page
// dots and two arrows that slide to the neighbouring worlds. A freshly opened level plays its unlock
// and an improved rank its rank animation once. A level's tap opens the pre-level panel in this same
// layer. Input is held while a world slides or a level unlocks; the holds go with the layer.
class SelectLevelLayer : public ModalLayer {
public:
    enum Direction : int { PREVIOUS = 0, NEXT = 1, NO_PAGING = 2 };

    static constexpr const char* SHADOW_NAME = "shadow";
    static constexpr const char* VISIBILITY_KEY = "VISIBILITY";
    static constexpr const char* LEFT_ARROW_NAME = "WORLD_LEFT_ARROW";
    static constexpr const char* RIGHT_ARROW_NAME = "WORLD_RIGHT_ARROW";
    static constexpr const char* TITLE_KEY = "WORLD %d";
    static constexpr float PAGE_SECONDS = 0.4f;
    static constexpr float INTRO_SECONDS = 0.5f;
    static constexpr float FADE_OUT_SECONDS = 0.5f;
    static constexpr float UNLOCK_INPUT_SECONDS = 1.0f;
    static constexpr uint8_t SHADOW_OPACITY = 150;

    static SelectLevelLayer* create(bool buildWorld);
    ~SelectLevelLayer() override;
    virtual bool init(bool buildWorld);

    // ---- the modal's stages ----
    void willAddAsModal() override {}
    void didAddAsModal() override {}
    // Fades the map out before the slash dismissal; nothing for the slides.
    float willDismiss() override;
    void didDismiss(bool) override {}
    void addBlur() override;
    void removeBlur() override;
    // Closes the panel when it is open, else the map.
    bool didTapAndroidBackButton() override;

    // ---- worlds ----
    // Duration 0 shows the world at once; more slides it in from the side of `direction`. The rank
    // and unlock animations wait `extraDelay` more.
    void instantiateWorld(const std::string& world, float duration, Direction direction, bool setTitle,
                          float extraDelay);
    void goToPreviousWorld(float duration);
    void goToNextWorld(float duration);
    void setArrowsEnableState(const std::string& world);
    // Keeps the stage pictures of the world (and its neighbours, wrapping at the ends) and lets the
    // others go; answers the world's number (0 for a world that is not a story world, with a log line).
    static int preloadTexturesForWorldId(const std::string& world, bool withNeighbours);
    // The halo and stars on the button of the level the navigation state points at.
    void addLastLevelParticles(const std::string& world, const std::string& level, bool boss, ScalableItem* button);
    void stopLastLevelParticles();
    // The map hero becomes the navigation state's hero.
    void changeCharacter();

    // ---- the pre-level panel ----
    void instantiateSelectCharacter(float duration);
    void instantiateCharacter(CharacterData* hero, bool opening);
    void dismissSelectCharacter();

    // The first world to show: the one holding the level to play next, else the last one.
    static std::string firstWorld();

    const std::string& getCurrentWorld() const { return _currentWorld; }
    // What the title banner says ("" when cleared).
    const std::string& getTitleText() const { return _title; }
    engine::Node* getInnerLayer() const { return _inner; }
    engine::Node* getWorldContainer() const { return _worldContainer; }
    engine::Menu* getLevelMenu() const { return _levelMenu.get(); }
    std::vector<ScalableItem*> getLevelButtons() const;
    ScalableItem* getLeftArrow() const { return _leftArrow; }
    ScalableItem* getRightArrow() const { return _rightArrow; }
    SelectLevelWorldMarker* getWorldMarker() const { return _worldMarker.get(); }
    CharacterSkeleton* getMapHero() const { return _mapHero.get(); }
    engine::ParticleSystem* getHaloParticles() const { return _halo.get(); }
    SelectLevelPanel* getPanel() const { return _panel.get(); }
    SelectLevelBackground* getBackdrop() const { return _backdrop.get(); }
    // The modal layer's title banner, with its text kept for asking.
    void setTitleText(const std::string& text, TitleType type, bool animated) {
        _title = text;
        setTitle(text, type, animated);
    }
    std::string worldTitle() const;

private:
    struct LevelButton {
        LevelData data;
        LevelLoader::Info info;
        bool boss = false;
        int index = 0;
    };

    void buildArrows();
    void buildInner();
    void addWorldPaper(int number);
    void addWorldName(int number, float duration, Direction direction);
    void addLevel(const LevelButton& level, engine::Node* strip);
    ScalableItem* makeLevelButton(const LevelButton& level);
    engine::Sprite* addNumberPlate(const LevelButton& level, ScalableItem* button, engine::Node* strip);
    void addBoss(const LevelButton& level, ScalableItem* button);
    void addRank(const LevelButton& level, engine::Sprite* plate);
    void addMapHero(ScalableItem* button);
    void placeSideBySide(ScalableItem* button);
    // The unlock: a locked look over the button, two slashes, the hero dropping in, the lock breaking.
    void playUnlock(const LevelButton& level, ScalableItem* button, engine::Sprite* plate);
    void slashAndDrop(const LevelButton& level, ScalableItem* button, engine::Sprite* lockedLook,
                      engine::Sprite* lockedPlate);
    void dropHero(const LevelButton& level, ScalableItem* button, engine::Sprite* lockedLook,
                  engine::Sprite* lockedPlate);
    void breakLock(const LevelButton& level, ScalableItem* button, engine::Sprite* lockedLook,
                   engine::Sprite* lockedPlate);
    engine::Vec2 containerCentreOf(engine::Node* node) const;
    // The panel's badges and stand and the backdrop follow the blur.
    void blurChanged();
    void addTutorialPointer(const LevelButton& level, ScalableItem* button);
    void slideWorldIn(float duration, Direction direction);
    void page(float duration, int step);
    engine::Node* shadowOf(engine::Node* owner, float scaleX, float scaleY);

    engine::Node* _inner = nullptr;
    engine::Node* _worldContainer = nullptr;
    engine::WeakRef<engine::Menu> _levelMenu;
    std::vector<engine::WeakRef<ScalableItem>> _levelButtons;
    std::string _currentWorld;
    std::string _title;
    engine::WeakRef<SelectLevelWorldMarker> _worldMarker;
    ScalableItem* _leftArrow = nullptr;
    ScalableItem* _rightArrow = nullptr;
    engine::WeakRef<CharacterSkeleton> _mapHero;
    engine::WeakRef<engine::Node> _bossSkeleton;
    engine::WeakRef<SelectLevelBackground> _backdrop;
    engine::WeakRef<engine::ParticleSystem> _halo;
    engine::WeakRef<engine::ParticleSystem> _stars;
    float _buildDuration = 0.0f;
    float _buildExtraDelay = 0.0f;
    InputBlock _pagingBlock;
    InputBlock _slideBlock;
    InputBlock _unlockBlock;
    std::unique_ptr<SelectLevelPanel> _panel;
};

}  // namespace morvane
