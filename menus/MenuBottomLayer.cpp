/*
 * Draws the menu's animated backdrop with the hero, up to four dummies and the bottom bar, and
 * keeps a looping show running on it. The loop is driven by actions: popDummies raises the
 * dummies, the last one to pop starts slashDummies, slashChain strikes them one at a time, and
 * goIdle drops the hero back in and calls popDummies again. Drawing is separate: visit picks a
 * plain, bloom or blurred path on each frame, and strikeFlash feeds the bloom path through tweened
 * members. The build order matters, since dummies are placed against _sky and scenery against
 * _firstFloor.
 */
#include "menus/MenuBottomLayer.h"

#include <algorithm>

#include "app/AudioManager.h"
#include "app/GraphicsManager.h"
#include "app/NavigationManager.h"
#include "app/Utilities.h"
#include "app/UtilitiesColor.h"
#include "characters/CharacterSkeleton.h"
#include "characters/SpineSkeleton.h"
#include "data/IdleData.h"
#include "data/PlayerData.h"
#include "dialogs/Popup.h"
#include "engine/actions/ActionComposite.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/base/Random.h"
#include "engine/base/SafeFormat.h"
#include "engine/render/Animate.h"
#include "engine/render/AnimationCache.h"
#include "engine/render/ProgramCache.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Director.h"
#include "engine/scene/Menu.h"
#include "menus/MenuBottomLayerDummy.h"
#include "menus/MenuCoin.h"
#include "menus/MenuScene.h"
#include "menus/MenuTopLayer.h"
#include "meta/BottomBar.h"
#include "meta/ChestConveyorBelt.h"
#include "meta/UpgradeNotificator.h"
#include "ui/NodePlacement.h"
#include "ui/ParticlesCache.h"
#include "ui/ScalableItem.h"

namespace morvane {
namespace {

using Dummy = MenuBottomLayer::Dummy;
// On a layer 1000 wide this is 8 units a second, before the random factor in driftCloud.
constexpr float kCloudDrift = 0.008f;  // of the layer's width per second
const engine::Color3B kShadowColour(22, 22, 22);
constexpr uint8_t kShadowOpacity = 100;
// The hero rests at kHeroSpot. goIdle puts it at kHeroDrop, straight above, and lets it fall from
// there.
const engine::Vec2 kHeroSpot(0.5f, 0.08f);
const engine::Vec2 kHeroDrop(0.5f, 0.6f);

// Never null: an unknown frame gives an empty sprite, so callers can place and scale the result
// unchecked. Its size may be zero, which is why widths are tested before they are divided by.
engine::Sprite* sprite(const std::string& frame) {
    engine::Sprite* made = engine::Sprite::createWithSpriteFrameName(frame);
    return made ? made : engine::Sprite::create();
}

// Pads the number to two digits with the formats used here: "menu_cloud_%.2d.png" with 1 gives
// "menu_cloud_01.png".
std::string numbered(const char* format, int number) {
    return engine::SafeFormat::format(format, {engine::FormatArg(number)}, format);
}

// The sprite removes itself when the animation ends, so callers add it and forget it. With an
// unknown animation it is removed without playing, or it would stay on the layer for good.
void playOnce(engine::Sprite* target, const char* animation) {
    engine::Animation* frames = engine::AnimationCache::getInstance()->getAnimation(animation);
    if (!frames) return (void)target->runAction(engine::RemoveSelf::create());
    target->runAction(engine::Sequence::create(engine::Animate::create(frames), engine::RemoveSelf::create()));
}

// The scarf waves slower than the body moves.
void idleScarf(CharacterSkeleton* hero) {
    // The time scale belongs to the track entry that runAnimation has just started, so it has to
    // be set afterwards and again on every restart of the idle pose.
    hero->runAnimation(hero->spineTrackScarf(), hero->spineAnimationScarfIdle(), true);
    if (auto entry = hero->getCurrent(hero->spineTrackScarf())) entry->setTimeScale(MenuBottomLayer::SCARF_TIME_SCALE);
}

// Where a dummy stands (and the hero lands to slash it), by orientation.
const engine::Vec2 kDummySpots[4] = {{0.82f, 0.09f}, {0.18f, 0.09f}, {0.82f, 0.51f}, {0.18f, 0.51f}};

// From the orientation of the last slashed dummy (row 0: none) to the next one's.
const MenuBottomLayer::Slash kSlashes[5][4] = {
    {{"horizontal", 0, 1.5f, {4, -4}},
     {"horizontal", 0, -1.5f, {-4, -4}},
     {"diagonal", -60, 1.5f, {4, -4}},
     {"diagonal", 60, -1.5f, {-4, -4}}},
    {{nullptr, 0, 0, {0, 0}},
     {"horizontal", 0, -1.5f, {-4, -4}},
     {"vertical", 90, -1.5f, {-4, 4}},
     {"diagonal", 60, -1.5f, {-4, -4}}},
    {{"horizontal", 0, 1.5f, {4, -4}},
     {nullptr, 0, 0, {0, 0}},
     {"diagonal", -60, 1.5f, {4, -4}},
     {"vertical", -90, 1.5f, {4, 4}}},
    {{"vertical", -90, -1.5f, {-4, -4}},
     {"diagonal", -60, -1.5f, {-4, 4}},
     {nullptr, 0, 0, {0, 0}},
     {"horizontal", 0, -1.5f, {-4, 4}}},
    {{"diagonal", 60, 1.5f, {4, 4}},
     {"vertical", 90, 1.5f, {4, -4}},
     {"horizontal", 0, 1.5f, {4, 4}},
     {nullptr, 0, 0, {0, 0}}},
};

// A fresh program state of `program` on the sprite, or nothing when the program is unknown.
engine::ProgramState* useProgram(engine::Sprite* target, const char* program) {
    // When the program is unknown the sprite keeps the state it had, and callers skip their
    // uniforms. The drawing paths call this on each frame, so uniforms are always set on a new
    // state.
    engine::Program* found = engine::ProgramCache::getInstance()->getProgram(program);
    if (!found) return nullptr;
    engine::ProgramState* state = engine::ProgramState::create(found);
    target->setProgramState(state);
    return state;
}

engine::RenderTexture* target(const engine::Size& size, float scale, engine::RenderTexture::PixelFormat format,
                              uint32_t depthStencil) {
    // Sizes are cut to whole pixels and kept at 1 or more, so an empty layer still asks for a
    // valid texture.
    engine::RenderTexture* made =
        engine::RenderTexture::create(std::max(1, static_cast<int>(size.width * scale)),
                                      std::max(1, static_cast<int>(size.height * scale)), format, depthStencil);
    if (!made) return nullptr;
    engine::Sprite* shown = made->getSprite();
    // The corner anchor and zero position make the sprite cover its area from the origin when it
    // is visited with an identity transform. With blending disabled each pass replaces the pixels
    // below instead of mixing with them.
    shown->setAnchorPoint(engine::Vec2::ZERO);
    shown->setPosition(engine::Vec2::ZERO);
    shown->setBlendFunc(engine::BlendFunc::DISABLE);
    return made;
}

}  // namespace

MenuBottomLayer* MenuBottomLayer::create() { return engine::createAutoreleased<MenuBottomLayer>(); }

// Pairs with addObserver in init, so that PlayerData doesn't go on notifying a destroyed layer.
MenuBottomLayer::~MenuBottomLayer() { PlayerData::getInstance()->removeObserver(this); }

bool MenuBottomLayer::init() {
    if (!engine::Layer::init()) return false;
    // The backdrop must precede the dummies, which are placed against _sky, and the hero is added
    // before the first pop is scheduled.
    buildTargets();
    buildBackdrop();
    buildHero();
    buildDummies();
    if (engine::ParticleSystem* fireflies =
            ParticlesCache::getInstance()->getParticlesWithName("particles_fireflies.plist")) {
        addChild(fireflies);
        setRelativePosition(fireflies, engine::Vec2(0.5f, 0.25f));
    }
    buildBar();
    PlayerData::getInstance()->addObserver(this);
    _blurCount = 0;
    return true;
}

void MenuBottomLayer::buildTargets() {
    const engine::Size size = getContentSize();
    // On low performance this target stays null and visit draws the layer directly. The two
    // smaller targets are made in any case, since the blurred path doesn't depend on the
    // performance setting.
    if (GraphicsManager::getInstance()->getPerformance() != GraphicsManager::LOW) {
        _sceneTarget = target(size, 1.0f, engine::RenderTexture::PixelFormat::RGBA8888, 0);
    }
    // Only this target gets depth and stencil. drawBlurred fills it with the whole layer, bar
    // included, whereas _blurB only ever receives the sprite of _blurA.
    _blurA = target(size, RENDER_SCALE, engine::RenderTexture::PixelFormat::RGBA8888, engine::gl::DEPTH24_STENCIL8);
    _blurB = target(size, RENDER_SCALE, engine::RenderTexture::PixelFormat::RGBA8888, 0);
}

// ---- the backdrop ----

engine::Sprite* MenuBottomLayer::tiledRow(const char* frame, float startX, std::vector<engine::Sprite*>* tiles) {
    engine::Sprite* first = sprite(frame);
    addChild(first);
    // The other tiles reuse the scale returned here, so all have the width that the spacing is
    // based on.
    const float scale = Utilities::scaleToIntSize(first, 2.0f);
    const float width = first->getContentSize().width * scale;
    // One tile more than fits whole, so a row from 0 reaches the right edge: 1000 / 300 gives 3 +
    // 1 = 4 tiles, or 1200. A tile without width counts as one, which avoids dividing by zero and
    // leaves the list with at least one entry.
    const int count = width > 0.0f ? static_cast<int>(getContentSize().width / width) + 1 : 1;
    // With this anchor x is the tile's left edge and y its middle; stackRow and the floor loop
    // rely on the latter when they add half the height.
    first->setAnchorPoint(engine::Vec2(0.0f, 0.5f));
    first->setPositionX(startX);
    if (tiles) tiles->push_back(first);
    for (int i = 1; i < count; ++i) {
        engine::Sprite* tile = sprite(frame);
        addChild(tile);
        tile->setScale(scale);
        tile->setAnchorPoint(engine::Vec2(0.0f, 0.5f));
        tile->setPositionX(startX + width * static_cast<float>(i));
        if (tiles) tiles->push_back(tile);
    }
    return first;
}

void MenuBottomLayer::buildBackdrop() {
    // Added in drawing order first, placed bottom-up afterwards so each row can sit on the one below.
    _sky = sprite("menu_sky.png");
    addChild(_sky);
    engine::Sprite* sun = sprite("menu_sun.png");
    addChild(sun);
    for (int i = 0; i < 5; ++i) {
        _clouds.push_back(sprite(numbered("menu_cloud_%.2d.png", engine::random::uniformInt(1, 2))));
        addChild(_clouds.back());
    }
    std::vector<engine::Sprite*> mountains;
    for (int i = 0; i < 7; ++i) {
        // The first five are picked at random from pictures 2 and 3, and the last two always use
        // picture 1. The order matches mountainPlaces below, where the last two stand lowest.
        mountains.push_back(sprite(numbered("menu_mountain_%.2d.png", i < 5 ? engine::random::uniformInt(2, 3) : 1)));
        addChild(mountains.back());
    }
    engine::Sprite* filter = sprite("menu_sky_filter.png");
    addChild(filter);
    std::vector<engine::Sprite*> walls, sands, floors, structures;
    tiledRow("menu_wall.png", 0.0f, &walls);
    tiledRow("menu_sand.png", 0.0f, &sands);
    // Switches the sand texture to unsmoothed sampling, which keeps pixel edges hard when it is
    // enlarged. An empty sprite may have no texture.
    for (engine::Sprite* sand : sands) {
        if (sand->getTexture()) sand->getTexture()->setAliasTexParameters();
    }
    engine::Sprite* door = sprite("menu_door.png");
    engine::Sprite* stone = sprite("menu_stone.png");
    std::vector<engine::Sprite*> grass, bushes;
    for (int n = 1; n <= 6; ++n) grass.push_back(sprite(numbered("menu_grass_%.2d.png", n)));
    for (int n = 1; n <= 2; ++n) bushes.push_back(sprite(numbered("menu_bush_%.2d.png", n)));
    for (engine::Sprite* piece : {door, stone}) addChild(piece);
    for (engine::Sprite* piece : grass) addChild(piece);
    for (engine::Sprite* piece : bushes) addChild(piece);
    // Everything that stands on the ground is placed against this tile, so it must exist before
    // stackRow, onFloor and the structures use it.
    _firstFloor = tiledRow("menu_floor.png", 0.0f, &floors);
    std::vector<SpineSkeleton*> plants = addPlants();
    // Made only to be measured and never added. At 100 wide it counts as 200 after scaling, so the
    // row starts at -40 and its first piece is cut by the left edge.
    engine::Sprite* structure = sprite("menu_structure.png");
    const float structureWidth = structure->getContentSize().width * 2.0f;
    tiledRow("menu_structure.png", -0.2f * structureWidth, &structures);

    for (engine::Sprite* piece : {sun, filter, door, stone}) piece->setScale(2.0f);
    for (engine::Sprite* piece : grass) piece->setScale(2.0f);
    for (engine::Sprite* piece : bushes) piece->setScale(2.0f);
    for (engine::Sprite* piece : _clouds) piece->setScale(2.0f);
    for (engine::Sprite* piece : mountains) piece->setScale(2.0f);
    filter->setScale(4.0f);
    // The heights build on each other from here: floor at the bottom edge, sand on the floor,
    // walls on the sand, then the sky against the walls. Scales must be final by now, because the
    // bounding boxes are read.
    for (engine::Sprite* floor : floors) floor->setPositionY(floor->getBoundingBox().size.height * 0.5f);
    stackRow(sands, _firstFloor);
    stackRow(walls, sands.front());
    const float skyWidth = _sky->getContentSize().width;
    // Stretched to the layer's full width, while the height is just doubled. An empty sprite keeps
    // a width scale of 1.
    _sky->setScale(skyWidth > 0.0f ? getContentSize().width / skyWidth : 1.0f, 2.0f);
    setPositionWithMarginForNode(_sky, engine::Vec2(0.0f, -0.5f), MarginRelative::TOP, walls.front());
    setRelativePositionX(_sky, 0.5f);
    setRelativePositionForNode(sun, engine::Vec2(0.3f, 0.5f), _sky);
    // One place per cloud, as shares of the sky. The last one starts beyond the right edge at 1.12
    // and drifts into view.
    const engine::Vec2 cloudPlaces[5] = {{0.2f, 0.73f}, {0.4f, 0.56f}, {0.75f, 0.69f}, {0.91f, 0.57f}, {1.12f, 0.64f}};
    for (size_t i = 0; i < _clouds.size(); ++i) {
        engine::Sprite* cloud = _clouds[i];
        setRelativePositionForNode(cloud, cloudPlaces[i], _sky);
        // Scheduled on the cloud itself, so every cloud has its own update and the shared key
        // doesn't clash.
        cloud->schedule([this, cloud](float dt) { driftCloud(cloud, dt); }, CLOUD_UPDATE_KEY);
    }
    const engine::Vec2 mountainPlaces[7] = {{0.15f, 0.4f}, {0.25f, 0.35f}, {0.5f, 0.4f}, {0.6f, 0.35f},
                                            {0.85f, 0.4f}, {0.35f, 0.32f}, {0.9f, 0.32f}};
    for (size_t i = 0; i < mountains.size(); ++i) setRelativePositionForNode(mountains[i], mountainPlaces[i], _sky);
    setRelativePositionForNode(filter, engine::Vec2(0.5f, 0.5f), _sky);
    // Picks the tile two thirds along the row: with 4 walls 8 / 3 = 2, the third tile; with a
    // single wall index 0.
    setRelativePositionForNode(door, engine::Vec2(0.0f, 0.6f), walls[(2 * walls.size()) / 3]);
    setPositionWithMarginForNode(stone, engine::Vec2(0.0f, -0.1f), MarginRelative::BOTTOM, door);
    stone->setPositionX(stone->getPositionX() + 0.3f * stone->getBoundingBox().size.width);
    // These tables are read by index, so they need an entry for every piece made above.
    const float grassMargins[6] = {0.0f, 0.0f, 0.0f, 0.36f, 0.32f, -0.1f};
    const float grassX[6] = {0.0f, 0.82f, 0.2f, 0.9f, 0.5f, 0.03f};
    for (size_t i = 0; i < grass.size(); ++i) onFloor(grass[i], grassMargins[i], grassX[i]);
    const float bushX[2] = {0.18f, 0.94f};
    for (size_t i = 0; i < bushes.size(); ++i) onFloor(bushes[i], 0.0f, bushX[i]);
    const float plantX[4] = {0.0f, 0.75f, 0.1f, 0.84f};
    // addPlants leaves out plants that can't be created, so places go by the order of those made,
    // and there may be fewer than four.
    for (size_t i = 0; i < plants.size(); ++i) onFloor(plants[i], 0.0f, plantX[i]);
    for (engine::Sprite* piece : structures) {
        // The margin helper sets x as well, so the tile's place in the row is saved and put back.
        const float x = piece->getPositionX();
        setPositionWithMarginForNode(piece, engine::Vec2(0.0f, -1.0f), MarginRelative::TOP, _firstFloor);
        piece->setPositionX(x);
    }
}

std::vector<SpineSkeleton*> MenuBottomLayer::addPlants() {
    const char* plants[4][2] = {{"spine_vegetation", "TREE 01"},
                                {"spine_vegetation_02", "TREE 02"},
                                {"spine_vegetation_03", "BAMBOOLEO"},
                                {"spine_vegetation_04", "TREE 02"}};
    std::vector<SpineSkeleton*> made;
    for (const auto& row : plants) {
        SpineSkeleton* plant = SpineSkeleton::createWithName(row[0]);
        if (!plant) continue;
        addChild(plant);
        plant->runAnimation(0, row[1], true);
        made.push_back(plant);
    }
    return made;
}

// Puts the bottom edge of each tile on the top edge of `below`: with that top at 120 and a tile 80
// high, y becomes 160. `below` must already be in its final place.
void MenuBottomLayer::stackRow(const std::vector<engine::Sprite*>& row, engine::Node* below) {
    const float y = below->getBoundingBox().getMaxY();
    for (engine::Sprite* tile : row) tile->setPositionY(y + tile->getBoundingBox().size.height * 0.5f);
}

// The margin call comes first because it sets both coordinates; the second call then replaces only
// x.
void MenuBottomLayer::onFloor(engine::Node* node, float margin, float relativeX) {
    setPositionWithMarginForNode(node, engine::Vec2(0.0f, margin), MarginRelative::TOP, _firstFloor);
    setRelativePositionX(node, relativeX);
}

void MenuBottomLayer::driftCloud(engine::Sprite* cloud, float dt) {
    const float width = getContentSize().width;
    // Drawn anew for each cloud and step, so the clouds don't move in lockstep. With width 1000
    // and dt 0.5 the step lies between 3.8 and 4.2.
    const float factor = engine::random::uniformFloat(0.95f, 1.05f);
    cloud->setPositionX(cloud->getPositionX() - width * kCloudDrift * dt * factor);
    const float half = cloud->getBoundingBox().size.width * 0.5f;
    // Only when its right edge has passed 0 does the cloud jump, and it lands just outside the
    // right edge, so neither end of the jump is seen.
    if (cloud->getPositionX() + half < 0.0f) cloud->setPositionX(width + half);
}

// ---- the hero and the bar ----

void MenuBottomLayer::buildHero() {
    // Also called from goIdle when the hero has changed, so the old skeleton goes first. The
    // shadow is made once and then only moved.
    if (_hero.get()) _hero->removeFromParentAndCleanup(true);
    CharacterSkeleton* hero = CharacterSkeleton::create(NavigationManager::getInstance()->character, true);
    if (!hero) return;
    hero->runAnimation(hero->spineTrackBody(), hero->spineAnimationIdleWeapon(), true);
    idleScarf(hero);
    addChild(hero, 1);
    setRelativePosition(hero, kHeroSpot);
    hero->setScale(HERO_SCALE);
    _hero = hero;
    if (!_heroShadow) {
        _heroShadow = sprite("menu_shadow.png");
        _heroShadow->setColor(kShadowColour);
        _heroShadow->setOpacity(kShadowOpacity);
        _heroShadow->setScale(1.2f);
        addChild(_heroShadow, 1);
    }
    _heroShadow->setPosition(hero->getPosition());
}

void MenuBottomLayer::buildBar() {
    // Holds the bar, buttons and belt in one node, so that drawBloom can hide them during its
    // passes and draw them afterwards without effects.
    _barHost = engine::Node::create();
    addChild(_barHost, 1);
    engine::Sprite* bar = sprite("menu_bar.png");
    _barHost->addChild(bar);
    setPositionWithPaddingForNode(bar, engine::Vec2(-0.2f, 0.0f), true, PaddingRelative::BOTTOM_LEFT, this);
    // Both the popup and the menu scene are needed. The layers to blur are handed over before the
    // popup is added.
    auto openDialog = [this](Popup::Type type) {
        Popup* popup = Popup::create(Popup::Config(type, nullptr));
        MenuScene* menu = MenuScene::searchMenuScene();
        if (!popup || !menu) return;
        popup->setMenuBottomLayerBlurred(this);
        if (menu->getTopLayer()) popup->addModalBlurable(menu->getTopLayer());
        popup->addAsModal(menu);
    };
    ScalableItem* options =
        ScalableItem::create("menu_options_button.png", [openDialog](engine::Ref*) { openDialog(Popup::OPTIONS); });
    ScalableItem* chest = ScalableItem::create("menu_chest_button.png", [](engine::Ref*) {
        if (MenuScene* menu = MenuScene::searchMenuScene()) menu->goToShopChests(false, 0);
    });
    _dailyButton =
        ScalableItem::create("menu_daily_button.png", [openDialog](engine::Ref*) { openDialog(Popup::DAILY_MISSION); });
    engine::Menu* menu = engine::Menu::create();
    menu->setPosition(engine::Vec2::ZERO);
    _barHost->addChild(menu);
    ScalableItem* row[3] = {options, chest, _dailyButton};
    engine::Node* left = nullptr;
    // The first button that exists is placed from the corner and each later one to the right of
    // its neighbour, so a button that couldn't be made leaves no gap.
    for (ScalableItem* button : row) {
        if (!button) continue;
        menu->addChild(button);
        if (!left) {
            setPositionWithPaddingForNode(button, engine::Vec2(0.12f, -0.02f), true, PaddingRelative::BOTTOM_LEFT,
                                          this);
        } else {
            setPositionWithMarginForNode(button, engine::Vec2(0.1f, 0.0f), MarginRelative::RIGHT, left);
        }
        left = button;
    }
    addChestBelt();
    if (_dailyButton) {
        UpgradeNotificator::Config badge;
        badge.kind = 7;
        _dailyBadge = UpgradeNotificator::create(badge);
        if (_dailyBadge) {
            _dailyButton->addChild(_dailyBadge);
            setRelativePosition(_dailyBadge, engine::Vec2(0.8f, 0.9f));
        }
    }
}

// At the layer's right edge, above the currency bar.
void MenuBottomLayer::addChestBelt() {
    _chestBelt = ChestConveyorBelt::create();
    if (!_chestBelt) return;
    _barHost->addChild(_chestBelt);
    setPositionWithPaddingForNode(_chestBelt, engine::Vec2::ZERO, true, PaddingRelative::RIGHT, this);
    BottomBar* currencies = BottomBar::getInstance();
    if (!currencies) return;
    // The margin call above the currency bar would also change x, so the right-aligned x is kept
    // and restored. Without a currency bar the belt stays where the padding put it.
    const float x = _chestBelt->getPositionX();
    setPositionWithMarginForNode(_chestBelt, engine::Vec2(0.0f, 0.25f), MarginRelative::TOP, currencies);
    _chestBelt->setPositionX(x);
}

// Belt and badge are hidden, but the daily button stays visible and is only disabled. Each of them
// may be missing.
void MenuBottomLayer::enableChestConveyorBelt(bool enabled) {
    if (_chestBelt) _chestBelt->setVisible(enabled);
    if (_dailyButton) _dailyButton->setEnabled(enabled);
    if (_dailyBadge) _dailyBadge->setVisible(enabled);
}

void MenuBottomLayer::playerDataDidUpdate(PlayerData*) {
    // Refreshes the equipment of the present hero only; a different character is swapped in by
    // goIdle through _heroChanged.
    if (CharacterSkeleton* hero = _hero.get()) hero->setEquipment();
}

// Receives the values of the tweens that strikeFlash starts, so these keys must match the ones
// used there. drawBloom reads the members on its next run.
void MenuBottomLayer::updateTweenAction(float value, const std::string& key) {
    if (key == "_radialBlurDist") _radialBlurDistance = value;
    if (key == "_radialBlurStrength") _radialBlurStrength = value;
    if (key == "_bloomIntensity") _bloomIntensity = value;
    if (key == "_lightThreshold") _lightThreshold = value;
}

// ---- drawing ----

void MenuBottomLayer::visit(engine::Renderer* renderer, const engine::AffineTransform& parentTransform,
                            uint32_t flags) {
    if (!isVisible()) return;
    // drawBlurred overwrites scale, position and anchor for its pass into the texture, so they are
    // saved here and restored after whichever path was taken.
    const float scaleX = getScaleX();
    const float scaleY = getScaleY();
    const engine::Vec2 position = getPosition();
    const engine::Vec2 anchor = getAnchorPoint();
    // Tested first, so a blur request wins on every performance setting.
    if (_blurCount >= 1 && _blurA && _blurB) {
        drawBlurred(renderer, parentTransform, flags);
    } else if (GraphicsManager::getInstance()->getPerformance() == GraphicsManager::LOW || !_sceneTarget) {
        engine::Layer::visit(renderer, parentTransform, flags);
    } else {
        drawBloom(renderer, parentTransform, flags);
    }
    setScale(scaleX, scaleY);
    setPosition(position);
    setAnchorPoint(anchor);
}

void MenuBottomLayer::drawBlurred(engine::Renderer* renderer, const engine::AffineTransform& parentTransform,
                                  uint32_t flags) {
    // Shrinks the layer to fit the smaller target. It is drawn with an identity transform, because
    // the texture has its own origin.
    setScale(RENDER_SCALE);
    setPosition(engine::Vec2::ZERO);
    setAnchorPoint(engine::Vec2::ZERO);
    _blurA->beginWithClear(0, 0, 0, 1);
    engine::Layer::visit(renderer, engine::AffineTransform::identity(), flags);
    _blurA->end();
    engine::Sprite* a = _blurA->getSprite();
    // A program acts when its sprite is next visited, so it is set after the target is filled: the
    // horizontal blur happens on the way into _blurB, the vertical one on the way to the screen.
    if (engine::ProgramState* state = useProgram(a, "shader_low_blur_h")) {
        // One pixel as a share of the width: 200 pixels give 0.005. The lower bound of 1 avoids
        // dividing by zero.
        state->setUniformFloat("u_widthUnit", 1.0f / std::max(1.0f, a->getContentSize().width));
    }
    _blurB->beginWithClear(0, 0, 0, 1);
    a->visit(renderer, engine::AffineTransform::identity(), 0);
    _blurB->end();
    engine::Sprite* b = _blurB->getSprite();
    if (engine::ProgramState* state = useProgram(b, "shader_low_blur_v")) {
        state->setUniformFloat("u_heightUnit", 1.0f / std::max(1.0f, b->getContentSize().height));
    }
    // Darkens the picture to 100 / 255, about 39 percent. drawBloom uses the same sprite and sets
    // it back to white.
    b->setColor(engine::Color3B(100, 100, 100));
    // Undoes the reduction for the draw to the screen, then returns to 1 because drawBloom visits
    // this sprite unscaled.
    b->setScale(1.0f / RENDER_SCALE);
    b->visit(renderer, parentTransform, flags);
    b->setScale(1.0f);
}

void MenuBottomLayer::drawBloom(engine::Renderer* renderer, const engine::AffineTransform& parentTransform,
                                uint32_t flags) {
    _barHost->setVisible(false);
    _sceneTarget->beginWithClear(0, 0, 0, 1);
    engine::Layer::visit(renderer, parentTransform, flags);
    _sceneTarget->end();
    engine::Sprite* scene = _sceneTarget->getSprite();
    // Scaled down to fit _blurA and stripped of the menu program that the last frame left on it,
    // so the first pass is a plain copy.
    scene->setScale(RENDER_SCALE);
    scene->setProgramState(nullptr);
    engine::Sprite* a = _blurA->getSprite();
    engine::Sprite* b = _blurB->getSprite();
    _blurA->beginWithClear(0, 0, 0, 1);
    scene->visit(renderer, engine::AffineTransform::identity(), 0);
    _blurA->end();
    // From here the picture goes back and forth: light filter from A into B, horizontal blur from
    // B into A, vertical blur from A into B. No pass reads the target it writes, and each program
    // is set just before its sprite is drawn.
    if (engine::ProgramState* state = useProgram(a, "shader_light"))
        state->setUniformFloat("u_threshold", _lightThreshold);
    _blurB->beginWithClear(0, 0, 0, 1);
    a->visit(renderer, engine::AffineTransform::identity(), 0);
    _blurB->end();
    if (engine::ProgramState* state = useProgram(b, "shader_blur_h")) {
        state->setUniformFloat("u_widthUnit", 1.0f / std::max(1.0f, b->getContentSize().width));
    }
    b->setColor(engine::Color3B(255, 255, 255));
    _blurA->beginWithClear(0, 0, 0, 1);
    b->visit(renderer, engine::AffineTransform::identity(), 0);
    _blurA->end();
    if (engine::ProgramState* state = useProgram(a, "shader_blur_v")) {
        state->setUniformFloat("u_heightUnit", 1.0f / std::max(1.0f, a->getContentSize().height));
    }
    _blurB->beginWithClear(0, 0, 0, 1);
    a->visit(renderer, engine::AffineTransform::identity(), 0);
    _blurB->end();
    scene->setScale(1.0f);
    // Low performance never reaches this method, so the simpler program serves whatever lies below
    // HIGH.
    const bool high = GraphicsManager::getInstance()->getPerformance() == GraphicsManager::HIGH;
    if (engine::ProgramState* state = useProgram(scene, high ? "shader_menu" : "shader_menu_low")) {
        state->setUniformFloat("u_bloomIntensity", _bloomIntensity);
        // _blurB holds the finished glow, so it must not be drawn into again before the scene is
        // visited.
        state->setUniformTexture("u_bloomTexture", _blurB->getTexture());
        state->setUniformFloat("u_sampleDist", _radialBlurDistance);
        state->setUniformFloat("u_sampleStrength", _radialBlurStrength);
        state->setUniformVec2("u_center", _radialBlurCentre);
    }
    scene->visit(renderer, parentTransform, flags);
    _barHost->setVisible(true);
    // Visited directly rather than through the layer, so the layer's own transform has to be
    // multiplied in here.
    _barHost->visit(renderer, parentTransform * getNodeToParentTransform(), flags);
}

// ---- the dummies' show ----

void MenuBottomLayer::playUnlessBlurred(const char* sound) {
    if (_blurCount == 0) AudioManager::getInstance()->playSFX(sound);
}

void MenuBottomLayer::buildDummies() {
    // Only the responder, which starts to pop last, moves the show on. Otherwise every dummy would
    // start its own chain of slashes.
    auto popFinished = [this](Dummy* dummy) {
        if (dummy->isResponder()) slashDummies();
    };
    auto breaking = [this](Dummy* dummy) { spillCoins(dummy); };
    const engine::Vec2 places[4] = {{0.82f, 0.09f}, {0.18f, 0.09f}, {0.82f, 1.2f}, {0.18f, 1.2f}};
    for (int orientation = 0; orientation < 4; ++orientation) {
        Dummy* dummy =
            Dummy::create(static_cast<Dummy::Orientation>(orientation), nullptr, popFinished, breaking, nullptr);
        if (!dummy) continue;
        addChild(dummy, 0);
        if (orientation < 2) {
            setRelativePosition(dummy, places[orientation]);
        } else {
            // The upper two take only their height from the sky, at 1.2 of it, and their x from
            // the layer; the second call overwrites the 0 given first.
            setRelativePositionForNode(dummy, engine::Vec2(0.0f, places[orientation].y), _sky);
            setRelativePositionX(dummy, places[orientation].x);
        }
        _dummies.push_back(dummy);
    }
    popDummies();
}

void MenuBottomLayer::popDummies() {
    // Also keeps order.back() below from being called on an empty list.
    if (_dummies.empty()) return;
    std::vector<Dummy*> order = _dummies;
    engine::random::MinStd shuffler = engine::random::MinStd::fromSeedSource();
    engine::random::shuffle(order, shuffler);
    // Set on every dummy, so the role given in the previous round is taken back.
    for (Dummy* dummy : order) dummy->becomeResponder(dummy == order.back());
    for (size_t i = 0; i < order.size(); ++i) {
        Dummy* dummy = order[i];
        // All the delays start together, so dummy i pops i steps after the first and the responder
        // comes last.
        runAction(engine::Sequence::create(engine::DelayTime::create(POP_STEP_SECONDS * static_cast<float>(i)),
                                           engine::CallFunc::create([this, dummy] {
                                               playUnlessBlurred("sfx_dummy_pop.ogg");
                                               dummy->pop();
                                           })));
    }
}

// The order is shuffled again, so the responder can be struck at any point in the chain. The hero
// vanishes behind smoke and the shadow is hidden until goIdle.
void MenuBottomLayer::slashDummies() {
    std::vector<Dummy*> order = _dummies;
    engine::random::MinStd shuffler = engine::random::MinStd::fromSeedSource();
    engine::random::shuffle(order, shuffler);
    CharacterSkeleton* hero = _hero.get();
    if (hero) {
        engine::Sprite* smoke = sprite("select_character_stand_smoke.png");
        Utilities::Color::nodeColorShift(smoke, NavigationManager::getInstance()->character);
        smoke->setScale(3.0f);
        addChild(smoke, 2);
        smoke->setPosition(hero->getPosition() + engine::Vec2(0.0f, 0.35f * smoke->getBoundingBox().size.height));
        playOnce(smoke, "animation_select_character_stand_smoke");
        hero->setVisible(false);
    }
    if (_heroShadow) _heroShadow->setOpacity(0);
    slashChain(order, 0);
}

// Strikes one dummy and schedules itself for the next, with `order` captured by value so that it
// survives between the steps. The first strike has no dummy before it, which selects row 0 of the
// table.
void MenuBottomLayer::slashChain(std::vector<Dummy*> order, size_t next) {
    if (next >= order.size()) return goIdle();
    const float wait = slashDummy(next == 0 ? nullptr : order[next - 1], order[next]);
    runAction(engine::Sequence::create(engine::DelayTime::create(wait),
                                       engine::CallFunc::create([this, order, next] { slashChain(order, next + 1); })));
}

MenuBottomLayer::Slash MenuBottomLayer::slashBetween(int from, int to) {
    // Allows -1 as `from` for "none", which the + 1 turns into row 0. From 2 to 3 reads row 3,
    // column 3: a horizontal trail scaled -4 by 4. Values out of range give a slash without a
    // trail.
    if (to < 0 || to > 3 || from < -1 || from > 3) return {nullptr, 0, 0, {0, 0}};
    return kSlashes[from + 1][to];
}

float MenuBottomLayer::slashDummy(Dummy* from, Dummy* to) {
    const Slash slash = slashBetween(from ? from->getOrientation() : -1, to->getOrientation());
    const Card::Id heroId = NavigationManager::getInstance()->character;
    const engine::Vec2 point = convertToNodeSpace(to->getRefPoint());
    engine::Sprite* mark = sprite("modal_slash.png");
    Utilities::Color::nodeColorShift(mark, heroId);
    mark->setRotation(static_cast<float>(engine::random::rand48().nextUnit() * 360.0));
    mark->setScale(12.0f);
    addChild(mark, 3);
    mark->setPosition(point);
    // The mark shrinks to a line of no height within 0.2 seconds, while the flash brightens and
    // fades over 0.8; both then remove themselves.
    mark->runAction(engine::Sequence::create(engine::ScaleTo::create(0.2f, 6.0f, 0.0f), engine::RemoveSelf::create()));
    engine::Sprite* flash = sprite("modal_flash.png");
    flash->setScale(8.0f);
    flash->setBlendFunc(engine::BlendFunc::ADDITIVE);
    flash->setOpacity(0);
    addChild(flash, 3);
    flash->setPosition(point);
    flash->runAction(engine::Sequence::create(engine::FadeTo::create(0.2f, 200), engine::FadeTo::create(0.6f, 0),
                                              engine::RemoveSelf::create()));
    const engine::Vec2 spot = kDummySpots[to->getOrientation()];
    if (CharacterSkeleton* hero = _hero.get()) {
        hero->setVisible(false);
        // The sign of the scale turns the hero left or right. goIdle resets both scale and
        // rotation.
        hero->setScaleX(slash.heroScaleX);
        hero->setRotation(slash.rotation);
        hero->runAction(engine::MoveTo::create(0.1f, getAbsolutePositionFromRelativePosition(hero, spot)));
    }
    // Kept as shares of the layer, not as a position; drawBloom passes it on as the centre of the
    // radial blur.
    _radialBlurCentre = spot;
    strikeFlash();
    if (slash.trail) {
        // The trail names both a picture and its animation: "diagonal" gives
        // "menu_trail_diagonal.png" and "menu_trail_diagonal".
        const std::string name = std::string("menu_trail_") + slash.trail;
        engine::Sprite* trail = sprite(name + ".png");
        Utilities::Color::nodeColorShift(trail, heroId);
        trail->setScale(slash.trailScale.x, slash.trailScale.y);
        addChild(trail, 3);
        setRelativePosition(trail, engine::Vec2(0.5f, 0.5f));
        playOnce(trail, name.c_str());
    }
    playUnlessBlurred("sfx_dummy_destroy.ogg");
    to->destroy();
    return SLASH_SECONDS;
}

void MenuBottomLayer::strikeFlash() {
    // A flash still running would write the same members as the new one, so it is stopped first.
    stopActionByTag(FLASH_ACTION_TAG);
    auto tweens = [](float distance0, float distance1, float bloom0, float bloom1, float light0, float light1) {
        return engine::Spawn::create(engine::ActionTween::create(0.1f, "_radialBlurDist", distance0, distance1),
                                     engine::ActionTween::create(0.1f, "_radialBlurStrength", distance0, distance1),
                                     engine::ActionTween::create(0.1f, "_bloomIntensity", bloom0, bloom1),
                                     engine::ActionTween::create(0.1f, "_lightThreshold", light0, light1));
    };
    // Up in 0.1 seconds and back in another 0.1. The end values 0, 1 and 0.95 are the resting
    // ones, and the blur strength shares the range of the distance.
    engine::Action* flash = engine::Sequence::create(tweens(0.0f, 1.0f, 1.0f, 2.0f, 0.95f, 0.9f),
                                                     tweens(1.0f, 0.0f, 2.0f, 1.0f, 0.9f, 0.95f));
    flash->setTag(FLASH_ACTION_TAG);
    runAction(flash);
}

void MenuBottomLayer::spillCoins(Dummy* dummy) {
    const engine::Size window = engine::Director::getInstance()->getWinSize();
    const float bottom = _hero.get() ? _hero->getPositionY() : 0.0f;
    const engine::Vec2 point = convertToNodeSpace(dummy->getRefPoint());
    for (int i = 0; i < COINS_PER_DUMMY; ++i) {
        MenuCoin* coin = MenuCoin::create(this, COIN_LIFETIME, window.height, bottom, 0.0f, window.width);
        if (!coin) continue;
        addChild(coin, COIN_Z_ORDER);
        coin->setPosition(point);
    }
    // Every dummy spills coins, but only the responder's leads to a payment, so a round pays once.
    // The amount is read when the delay has passed.
    if (!dummy->isResponder()) return;
    runAction(engine::Sequence::create(engine::DelayTime::create(PAY_DELAY_SECONDS), engine::CallFunc::create([] {
                                           PlayerData::getInstance()->addMainCurrency(
                                               IdleData::getInstance()->getMainCurrencyPerDummies());
                                       })));
}

void MenuBottomLayer::goIdle() {
    // The swap waits until the hero is hidden after the last slash, so it isn't seen.
    if (_heroChanged) {
        buildHero();
        _heroChanged = false;
    }
    CharacterSkeleton* hero = _hero.get();
    // Without a hero there is no landing to wait for, so the next round starts at once.
    if (!hero) return popDummies();
    hero->setVisible(true);
    hero->setRotation(0.0f);
    hero->setScaleX(HERO_SCALE);
    setRelativePosition(hero, kHeroDrop);
    hero->runAnimation(hero->spineTrackBody(), hero->spineAnimationMenuAppear(), false);
    // Read after runAnimation, as it concerns the animation now on the track. The fall takes a
    // tenth of it: 2 seconds give 0.2. The shadow fades in over the same time.
    const float t = hero->getTimeToFinish(hero->spineTrackBody()) * 0.1f;
    const engine::Vec2 spot = getAbsolutePositionFromRelativePosition(hero, kHeroSpot);
    hero->runAction(engine::Sequence::create(
        engine::MoveTo::create(t, spot), engine::CallFunc::create([this] {
            CharacterSkeleton* landed = _hero.get();
            if (!landed) return;
            engine::Sprite* dust = sprite("select_character_land.png");
            Utilities::Color::nodeColorShift(dust, NavigationManager::getInstance()->character);
            dust->setScale(2.0f);
            addChild(dust, 2);
            dust->setPosition(landed->getPosition() + engine::Vec2(0.0f, 0.35f * dust->getBoundingBox().size.height));
            playOnce(dust, "animation_select_character_land");
            playUnlessBlurred("sfx_land.ogg");
        })));
    if (_heroShadow) _heroShadow->runAction(engine::FadeTo::create(t, kShadowOpacity));
    // The callback is handed to the hero itself; a strong reference in it could keep the hero
    // alive through its own callback.
    engine::WeakRef<CharacterSkeleton> weak(hero);
    hero->executeBlockOnCompletion(
        hero->spineTrackBody(),
        [this, weak] {
            CharacterSkeleton* landed = weak.get();
            if (!landed) return;
            landed->runAnimation(landed->spineTrackBody(), landed->spineAnimationIdleWeapon(), true);
            idleScarf(landed);
            // Closes the loop: the next round begins only when the landing animation has finished.
            popDummies();
        },
        false);
}

}  // namespace morvane
