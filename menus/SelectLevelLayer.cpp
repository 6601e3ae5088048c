/*
 * Runs the story map: it builds one world at a time into a container, pages between worlds and
 * plays the unlocking of a new level. instantiateWorld() is the centre of it: it loads the world's
 * textures, then adds paper, backdrop, name, strip and level buttons, and finally slides them in.
 * page() sends the old nodes out and calls it again when they are gone. An unlock runs as a chain
 * of timed steps, playUnlock(), slashAndDrop(), dropHero() and breakLock(), with one input block
 * held from the first to the last. The panel shown before a level is left to SelectLevelPanel.
 */
#include "menus/SelectLevelLayer.h"

#include <algorithm>
#include <cfloat>

#include "app/AudioManager.h"
#include "app/GraphicsManager.h"
#include "app/LocalizableManager.h"
#include "app/NavigationManager.h"
#include "app/Utilities.h"
#include "app/UtilitiesColor.h"
#include "characters/CharacterSkeleton.h"
#include "characters/SpineSkeleton.h"
#include "dialogs/Popup.h"
#include "engine/actions/ActionComposite.h"
#include "engine/actions/ActionEase.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/base/SafeFormat.h"
#include "engine/render/Animate.h"
#include "engine/render/AnimationCache.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/ProgramCache.h"
#include "engine/render/ProgramState.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Director.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Menu.h"
#include "menus/MenuScene.h"
#include "menus/SelectLevelBackground.h"
#include "menus/SelectLevelPanel.h"
#include "menus/SelectLevelWorldMarker.h"
#include "menus/SelectLevelWorlds.h"
#include "platform/AnalyticsManager.h"
#include "run/GameMission.h"
#include "run/WorldState.h"
#include "runscreens/TutorialManager.h"
#include "ui/ExistingModifiableParticles.h"
#include "ui/GameLabel.h"
#include "ui/NodePlacement.h"
#include "ui/ParticlesCache.h"
#include "ui/ScalableItem.h"
#include "ui/ShaderState.h"

namespace morvane {
namespace {

using Mode = LevelLoader::Info::Mode;
constexpr Mode kStory = LevelLoader::Info::PRIMARY_MODE;
constexpr float kElasticPeriod = 0.6f;
// How many levels of world 1 sendMapSteps() looks at when it reports progress.
constexpr int kFtueLevels = 7;
constexpr int kTutorialPointerLevels = 5;
const engine::Color3B kLockedNumber(73, 58, 39);
const engine::Color3B kOpenNumber(147, 82, 11);
const engine::Color3B kShadowColour(22, 22, 22);

// Negative durations count as zero too, so they take the path without a slide.
bool isZero(float seconds) { return seconds <= FLT_EPSILON; }

std::vector<std::string> storyWorlds() { return LevelLoader::getInstance()->getWorldIdsWithMode(kStory); }

// Gives the position in the list, or -1 for an unknown world. World numbers are this index plus 1,
// so the order of the list decides which stage pictures a world gets.
int indexOf(const std::vector<std::string>& worlds, const std::string& world) {
    auto found = std::find(worlds.begin(), worlds.end(), world);
    return found == worlds.end() ? -1 : static_cast<int>(found - worlds.begin());
}

// An unknown frame yields an empty sprite, so the callers below can name, place and animate the
// result without a null check.
engine::Sprite* sprite(const std::string& frame) {
    engine::Sprite* made = engine::Sprite::createWithSpriteFrameName(frame);
    return made ? made : engine::Sprite::create();
}

std::string numbered(const char* format, int number) {
    return engine::SafeFormat::format(format, {engine::FormatArg(number)}, format);
}

// The number is padded to two digits: world 4 gives "texture_stage_04".
std::string stageTexture(int number) { return numbered("texture_stage_%.2d", number); }

// A second texture that belongs to one world's pictures; preloadTexturesForWorldId() loads and
// unloads it together with that world's stage texture.
constexpr const char* kDisplacementTexture = "texture_stage_04_texture_displacement";
constexpr int kDisplacementWorld = 4;

// The target removes itself after one run. If the animation is not in the cache it is removed
// straight away, so no still frame stays on the map.
void playOnce(engine::Sprite* target, const std::string& animation) {
    engine::Animation* frames = engine::AnimationCache::getInstance()->getAnimation(animation);
    if (!frames) {
        target->runAction(engine::RemoveSelf::create());
        return;
    }
    target->runAction(engine::Sequence::create(engine::Animate::create(frames), engine::RemoveSelf::create()));
}

// A point of `node` in the coordinates of `target`'s parent.
engine::Vec2 pointIn(engine::Node* target, engine::Node* node, const engine::Vec2& local) {
    return target->getParent()->convertToNodeSpace(node->convertToWorldSpace(local));
}

// `target` must already have a parent, because the result is in that parent's coordinates. This is
// why callers add a node first and position it afterwards.
engine::Vec2 centreIn(engine::Node* target, engine::Node* node) {
    const engine::Size size = node->getContentSize();
    return pointIn(target, node, engine::Vec2(size.width * 0.5f, size.height * 0.5f));
}

// Ordinary levels draw one of four open or three locked pictures at random on each build, so the
// same level can look different after paging. Boss buttons have one fixed picture for each state.
std::string buttonFrame(LevelState state, bool boss) {
    const bool open = state != LevelState::LOCKED;
    if (boss) return open ? "select_level_button_boss.png" : "select_level_button_boss_off.png";
    return open ? numbered("select_level_button_%.2d.png", engine::random::uniformInt(1, 4))
                : numbered("select_level_button_off_%.2d.png", engine::random::uniformInt(1, 3));
}

const char* plateFrame(bool open) {
    return open ? "select_level_number_background.png" : "select_level_number_background_off.png";
}

const char* rankFrame(Rank rank) {
    static const char* const frames[] = {"modal_skill_s.png", "modal_skill_a.png", "modal_skill_b.png",
                                         "modal_skill_c.png"};
    // The table is indexed by the numeric value of Rank, so it has to follow the order of that
    // enum. A value outside 0 to 3 means no medal and gives null.
    const int index = static_cast<int>(rank);
    return index >= 0 && index < 4 ? frames[index] : nullptr;
}

GameLabel* numberLabel(const std::string& text, bool open) {
    return GameLabel::create(
        text, GameLabel::Config(open ? kOpenNumber : kLockedNumber, engine::Color3B(255, 255, 255), false, 0.45f));
}

// The dark silhouette of a boss not yet met.
void darken(SpineSkeleton* skeleton) {
    engine::Program* program = engine::ProgramCache::getInstance()->getProgram("shader_color_blink");
    // Without the program, or on a skeleton that has no shader state, the boss simply keeps its
    // normal colours.
    if (!program || !skeleton->getShaderState()) return;
    engine::ProgramState* state = engine::ProgramState::create(program);
    state->setUniformVec4("u_blinkColor", engine::Vec4(0.11f, 0.11f, 0.11f, 1.0f));
    skeleton->getShaderState()->pushShader(program, state);
}

// Runs each time a world is built, not once per visit. The step 0 event is sent unconditionally,
// the others only for levels of world 1 that are completed.
void sendMapSteps() {
    AnalyticsManager* analytics = AnalyticsManager::getInstance();
    analytics->sendFtueEvent("Show_Map_0");
    for (int level = 1; level <= kFtueLevels; ++level) {
        const LevelData data = WorldState::getInstance()->getLevelData(kStory, "1", std::to_string(level));
        if (data.state == LevelState::COMPLETED) analytics->sendFtueEvent("Show_Map_" + std::to_string(level));
    }
}

void sendArrowTap(const char* interactor) {
    AnalyticsManager::getInstance()->sendEvent(
        "useGUI", AnalyticsManager::Parameters{{"guiInteractor", AnalyticsManager::Value::String(interactor)}});
}

// The pieces of a breaking locked button: frame suffix, end, first and second control points in
// content sizes, and the turn.
struct LockPiece {
    const char* suffix;
    engine::Vec2 end;
    engine::Vec2 first;
    engine::Vec2 second;
    float rotation;
};
// The left and right rows mirror each other. For a piece 100 by 80, the bottom left one ends 150
// to the left of the button's centre and 160 below it.
const LockPiece kLockPieces[] = {
    {"bottom_left.png", {-1.5f, -2.0f}, {-0.5f, 0.5f}, {-1.0f, 0.5f}, 30.0f},
    {"bottom_right.png", {1.5f, -2.0f}, {0.5f, 0.5f}, {1.0f, 0.5f}, -30.0f},
    {"top_left.png", {-1.5f, -0.5f}, {-0.5f, 1.5f}, {-1.0f, 1.5f}, 30.0f},
    {"top_right.png", {1.5f, -0.5f}, {0.5f, 1.5f}, {1.0f, 1.5f}, -30.0f},
};

}  // namespace

SelectLevelLayer* SelectLevelLayer::create(bool buildWorld) {
    return engine::createAutoreleasedWith<SelectLevelLayer>(&SelectLevelLayer::init, buildWorld);
}

SelectLevelLayer::~SelectLevelLayer() = default;

// Builds the fixed parts first and the world last. The inner area comes before marker and arrows,
// which are placed against it, and the container must exist before instantiateWorld() fills it.
bool SelectLevelLayer::init(bool buildWorld) {
    if (!ModalLayer::initWithType(CORNER_FRAME)) return false;
    NavigationManager::getInstance()->setScreen("historia");
    enableModalMenu(true, true, 0.0f);
    setIntroDuration(INTRO_SECONDS);
    buildInner();
    const std::string first = firstWorld();
    // The marker gets the number of story worlds, the same list that paging walks through.
    const int count = static_cast<int>(storyWorlds().size());
    SelectLevelWorldMarker* marker = SelectLevelWorldMarker::create(count);
    if (marker) {
        addChild(marker);
        setRelativePositionForNode(marker, engine::Vec2(0.5f, 0.07f), _inner);
        _worldMarker = marker;
    }
    buildArrows();
    _worldContainer = engine::Node::create();
    addChild(_worldContainer);
    _panel = std::make_unique<SelectLevelPanel>(*this);
    // Without `buildWorld` the container stays empty and the title is not set here; the caller
    // then has to call instantiateWorld().
    if (buildWorld) {
        // The title waits for the end of the intro. That is why instantiateWorld() is told below
        // not to set it, and the callback reads the marker, which has the world's number by then.
        runAction(engine::Sequence::create(engine::DelayTime::create(INTRO_SECONDS), engine::CallFunc::create([this] {
                                               setTitleText(worldTitle(), PINK, true);
                                           })));
        instantiateWorld(first, INTRO_SECONDS, NO_PAGING, false, 0.0f);
    }
    return true;
}

// Creates an unseen node that covers the modal's frame and serves as the ruler for everything on
// the map. If there is no separate frame, it covers the whole layer.
void SelectLevelLayer::buildInner() {
    _inner = engine::Node::create();
    engine::Node* frame = getFrameNode();
    const bool framed = frame && frame != this;
    // The bounding box is used because it includes the frame's scale, which the plain content size
    // would miss.
    _inner->setContentSize(framed ? frame->getBoundingBox().size : getContentSize());
    _inner->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    addChild(_inner);
    if (framed) {
        _inner->setPosition(centreIn(_inner, frame));
    } else {
        setRelativePosition(_inner, engine::Vec2(0.5f, 0.5f));
    }
}

// Picks the first world with a level that is open but not completed. If world 1 is finished and a
// level of world 2 is open, the map starts at world 2. With nothing left to play it returns the
// last world, and an empty string when there are no worlds.
std::string SelectLevelLayer::firstWorld() {
    const std::vector<std::string> worlds = storyWorlds();
    for (const std::string& world : worlds) {
        for (const LevelLoader::Info& info : LevelLoader::getInstance()->getLevelsWithModeAndWorld(kStory, world)) {
            if (WorldState::getInstance()->getLevelData(kStory, world, info.name).state == LevelState::UNLOCKED) {
                return world;
            }
        }
    }
    return worlds.empty() ? std::string() : worlds.back();
}

std::string SelectLevelLayer::worldTitle() const {
    // Reads the number from the marker, so the marker has to be updated before the title. When the
    // marker is gone, as after willDismiss(), the number falls back to 1.
    const int number = _worldMarker.get() ? _worldMarker->getWorld() : 1;
    return LocalizableManager::getInstance()->getFormattedStringForKey(TITLE_KEY, {engine::FormatArg(number)});
}

void SelectLevelLayer::buildArrows() {
    engine::Menu* menu = getModalLayerMenu();
    _leftArrow = ScalableItem::create("modal_arrow_left.png", [this](engine::Ref*) {
        sendArrowTap("flecha_izquierda");
        // A tap only starts paging; the new world is built when the old one has slid out.
        goToPreviousWorld(PAGE_SECONDS);
    });
    _rightArrow = ScalableItem::create("modal_arrow_right.png", [this](engine::Ref*) {
        sendArrowTap("flecha_derecha");
        goToNextWorld(PAGE_SECONDS);
    });
    const struct {
        ScalableItem* arrow;
        const char* name;
        float x;
        float sway;
    } arrows[] = {{_leftArrow, LEFT_ARROW_NAME, 0.02f, -0.2f}, {_rightArrow, RIGHT_ARROW_NAME, 0.98f, 0.2f}};
    for (const auto& row : arrows) {
        if (!row.arrow) continue;
        // With no opacity left when disabled, an arrow vanishes at the end of the world list
        // instead of staying there greyed.
        row.arrow->setMaxDisabledOpacity(0);
        row.arrow->setName(row.name);
        ScalableItem::MoveConfig sway;
        // The offsets have opposite signs, so each arrow sways towards its own edge of the screen.
        sway.offset = engine::Vec2(row.sway, 0.0f);
        sway.speed = 1.0f;
        row.arrow->enableMoveAction(sway);
        if (menu) menu->addChild(row.arrow);
        setRelativePositionForNode(row.arrow, engine::Vec2(row.x, 0.5f), _inner);
    }
}

// Leaves out entries whose button no longer exists, so callers can use the pointers directly.
std::vector<ScalableItem*> SelectLevelLayer::getLevelButtons() const {
    std::vector<ScalableItem*> buttons;
    for (const auto& button : _levelButtons) {
        if (button.get()) buttons.push_back(button.get());
    }
    return buttons;
}

// ---- worlds ----

void SelectLevelLayer::instantiateWorld(const std::string& world, float duration, Direction direction, bool setTitle,
                                        float extraDelay) {
    sendMapSteps();
    setArrowsEnableState(world);
    // Without a slide the previous world is removed at once. With one, the old nodes are expected
    // to remove themselves, as page() makes them do.
    if (isZero(duration)) _worldContainer->removeAllChildrenWithCleanup(true);
    // Drops what was remembered of the previous world before the new one fills it in. A world
    // without a boss or an open level would otherwise keep the old references.
    _mapHero.reset();
    _bossSkeleton.reset();
    _levelButtons.clear();
    // Kept for addRank() and playUnlock(), whose animations have to wait until the world has
    // stopped sliding.
    _buildDuration = duration;
    _buildExtraDelay = extraDelay;
    // Must come before the stage pictures are used: this world's texture is loaded synchronously
    // here. The result counts from 1 and is 0 for a world that is not in the story list.
    const int number = preloadTexturesForWorldId(world, true);
    // The marker goes first, because worldTitle() takes its number from it.
    if (_worldMarker.get()) _worldMarker->setWorld(number);
    if (setTitle) setTitleText(worldTitle(), PINK, false);
    addWorldPaper(number);
    if (SelectLevelBackground* backdrop = SelectLevelBackground::create(_inner, number)) {
        _worldContainer->addChild(backdrop);
        // A world can be built while the map is blurred, so the backdrop starts with the right
        // visibility; later changes come through blurChanged().
        backdrop->setVisible(getBlurCount() == 0);
        _backdrop = backdrop;
    }
    addWorldName(number, duration, direction);
    // Finds the sheet that addWorldPaper() has just added under this name; the name must be the
    // same in both places.
    engine::Node* paper = _worldContainer->getChildByName("paper");
    const engine::Rect paperBox = paper->getBoundingBox();
    // The strip is measured from the paper and in turn carries the layout of the buttons. Paper of
    // 1000 by 500 gives a strip of 900 by 60, placed 50 to the right of and 175 above the paper's
    // corner.
    engine::LayerColor* strip = engine::LayerColor::create(SelectLevelWorlds::coloursOf(number).strip,
                                                           paperBox.size.width * 0.9f, paperBox.size.height * 0.12f);
    _worldContainer->addChild(strip);
    strip->setPosition(paperBox.origin + engine::Vec2(paperBox.size.width * 0.05f, paperBox.size.height * 0.35f));
    engine::Menu* menu = engine::Menu::create();
    // With the menu at the origin, positions inside it match those of the container.
    menu->setPosition(engine::Vec2::ZERO);
    _worldContainer->addChild(menu);
    _levelMenu = menu;
    const std::vector<LevelLoader::Info> levels = LevelLoader::getInstance()->getLevelsWithModeAndWorld(kStory, world);
    for (size_t i = 0; i < levels.size(); ++i) {
        // The last level in the list is treated as the boss level, whatever its name. Reordering
        // the list therefore moves the boss.
        LevelButton level{WorldState::getInstance()->getLevelData(kStory, world, levels[i].name), levels[i],
                          i + 1 == levels.size(), static_cast<int>(i)};
        addLevel(level, strip);
    }
    // page() starts from this value when it looks for the next world.
    _currentWorld = world;
    // Has to be last, since it moves only the nodes the container holds at that moment. A node
    // added later would stand still while the rest slides in.
    if (!isZero(duration)) slideWorldIn(duration, direction);
}

void SelectLevelLayer::addWorldPaper(int number) {
    engine::Sprite* paper = sprite("select_level_paper.png");
    paper->setName("paper");
    _worldContainer->addChild(paper);
    setRelativePositionForNode(paper, engine::Vec2(0.5f, 0.27f), _inner);
    const SelectLevelWorlds::Colours colours = SelectLevelWorlds::coloursOf(number);
    if (colours.tintPaper) {
        // Only worlds marked for tinting change the sheet: a hue and saturation shift first, then
        // a grey that darkens it evenly.
        Utilities::Color::nodeColorShift(paper, colours.hue, colours.saturation);
        paper->setColor(engine::Color3B(colours.grey, colours.grey, colours.grey));
    }
}

void SelectLevelLayer::addWorldName(int number, float duration, Direction direction) {
    engine::Sprite* name = sprite(numbered("select_level_name_%.2d.png", number));
    _worldContainer->addChild(name);
    setRelativePositionForNode(name, engine::Vec2(0.75f, 0.82f), _inner);
    // The final place is saved before the name is moved away, as the entrance flies back to it.
    const engine::Vec2 place = name->getPosition();
    const float width = engine::Director::getInstance()->getWinSize().width;
    // Going back, the name waits half a window to the right, otherwise a whole window to the left.
    // In a window 1000 wide with its place at 750, it starts at 1250 or at -250.
    name->setPosition(place + (direction == PREVIOUS ? engine::Vec2(width * 0.5f, 0.0f) : engine::Vec2(-width, 0.0f)));
    name->setVisible(false);
    const float mirror = direction == PREVIOUS ? -1.0f : 1.0f;
    auto entrance = [this, place, mirror] {
        if (isIntroAnimationEnabled()) {
            AudioManager::getInstance()->playSFX("sfx_world_name_intro.ogg");
            engine::Sprite* puff = sprite("select_level_name_transition.png");
            _worldContainer->addChild(puff);
            puff->setPosition(place);
            puff->setScale(2.5f * mirror, 3.5f);
            playOnce(puff, "animation_select_level_name_transition");
        }
        // A disabled intro skips the sound and the puff only once: the switch is turned on again
        // here for the next world.
        enableIntroAnimation(true);
    };
    // The name stays hidden until the slide is over, then flies in with an elastic stop and floats
    // from there on. The floating starts last so that it does not compete with the flight.
    name->runAction(engine::Sequence::create(
        engine::DelayTime::create(duration), engine::Show::create(), engine::CallFunc::create(entrance),
        engine::EaseAction::create(engine::MoveTo::create(0.35f, place), engine::EaseType::ElasticOut, kElasticPeriod),
        engine::CallFuncN::create([](engine::Node* node) { Utilities::floatingAction(node, -5.0f, 2.0f); })));
}

void SelectLevelLayer::addLevel(const LevelButton& level, engine::Node* strip) {
    ScalableItem* button = makeLevelButton(level);
    if (!button) return;
    _levelMenu->addChild(button);
    _levelButtons.emplace_back(button);
    // Ordinary levels stand at even steps along the strip: index 3 lies at 0.02 + 3 * 0.115 =
    // 0.365 of its width. The boss has a fixed place near the right end.
    const engine::Vec2 place = level.boss ? engine::Vec2(0.9f, 0.9f) : engine::Vec2(0.02f + level.index * 0.115f, 0.9f);
    setRelativePositionForNode(button, place, strip);
    // The boss is added before the unlock branch below, which may have to move it aside for the
    // hero.
    if (level.boss) addBoss(level, button);
    engine::Sprite* plate = addNumberPlate(level, button, strip);
    addRank(level, plate);
    addLastLevelParticles(level.info.world, level.info.name, level.boss, button);
    // This state means open but not yet completed, so a finished level neither pulses nor carries
    // the hero.
    if (level.data.state == LevelState::UNLOCKED) {
        Utilities::beatAction(button, 0.97f, 1.03f, 1.0f, 0);
        addMapHero(button);
        if (level.data.unlocked) {
            // A freshly opened level first plays its unlock. The boss is then moved aside by
            // breakLock(), so the side-by-side placement must not also happen here.
            playUnlock(level, button, plate);
        } else if (level.boss) {
            placeSideBySide(button);
        }
    }
    addTutorialPointer(level, button);
}

ScalableItem* SelectLevelLayer::makeLevelButton(const LevelButton& level) {
    const bool open = level.data.state != LevelState::LOCKED;
    // The tap handler outlives `level`, so it captures copies of the strings and not a reference.
    const std::string world = level.info.world;
    const std::string name = level.info.name;
    const bool boss = level.boss;
    ScalableItem* button =
        ScalableItem::create(buttonFrame(level.data.state, boss), [this, world, name, boss](engine::Ref* sender) {
            // The level is selected before the particles are added, because
            // addLastLevelParticles() only accepts the level that NavigationManager currently
            // names.
            NavigationManager::getInstance()->setLevel(kStory, world, name);
            addLastLevelParticles(world, name, boss, static_cast<ScalableItem*>(sender));
            instantiateSelectCharacter(0.3f);
        });
    if (!button) return nullptr;
    if (!open) {
        // Locked buttons have pictures of their own, so the automatic opacity for a disabled item
        // is switched off.
        button->setAutomaticOpacity(false);
        button->setEnabled(false);
    }
    engine::Sprite* icon = sprite(GameMission::selectLevelLayerIconName(level.info.missionType, open));
    button->addChild(icon);
    setRelativePosition(icon, engine::Vec2(0.5f, 0.5f));
    // Flying levels stand out by a stronger saturation with the hue unchanged; addNumberPlate()
    // does the same to the plate so the two match.
    if (open && level.info.flying) Utilities::Color::nodeColorShift(button, 0.0f, 2.0f);
    return button;
}

engine::Sprite* SelectLevelLayer::addNumberPlate(const LevelButton& level, ScalableItem* button, engine::Node* strip) {
    const bool open = level.data.state != LevelState::LOCKED;
    engine::Sprite* plate = sprite(plateFrame(open));
    // The plate belongs to the container and not to the button, so it does not pulse with it, and
    // leaving the button out of an animation does not leave out the plate.
    _worldContainer->addChild(plate);
    const float plateHeight = plate->getBoundingBox().size.height;
    // Puts the plate's top edge a quarter of the strip's height below the strip, whatever its
    // anchor. With the strip at 100 and 60 high, and a plate 40 high anchored at its middle, y is
    // 100 - 20 - 15 = 65 and the top edge is at 85.
    const float y = strip->getPositionY() + (plate->getAnchorPoint().y - 1.0f) * plateHeight -
                    0.25f * strip->getBoundingBox().size.height;
    plate->setPosition(engine::Vec2(centreIn(plate, button).x, y));
    if (GameLabel* number = numberLabel(level.info.name, open)) {
        plate->addChild(number);
        setRelativePosition(number, engine::Vec2(0.5f, 0.5f));
    }
    if (open && level.info.flying) Utilities::Color::nodeColorShift(plate, 0.0f, 2.0f);
    return plate;
}

// The shadow is a child of its owner and takes on the owner's scale, so callers divide by that
// scale to get a fixed size. The negative order draws it behind, and the name lets dropHero() find
// it again.
engine::Node* SelectLevelLayer::shadowOf(engine::Node* owner, float scaleX, float scaleY) {
    engine::Sprite* shadow = sprite("menu_shadow.png");
    shadow->setColor(kShadowColour);
    shadow->setOpacity(SHADOW_OPACITY);
    shadow->setScale(scaleX, scaleY);
    shadow->setName(SHADOW_NAME);
    owner->addChild(shadow, -1);
    return shadow;
}

void SelectLevelLayer::addBoss(const LevelButton& level, ScalableItem* button) {
    const SelectLevelWorlds::Boss boss = SelectLevelWorlds::bossOf(level.info.world);
    SpineSkeleton* skeleton = boss.skeleton ? SpineSkeleton::createWithName(boss.skeleton) : nullptr;
    // A world without a boss skeleton ends here, leaving the remembered boss empty.
    if (!skeleton) return;
    skeleton->setSkin(boss.skin);
    skeleton->setScale(boss.scale);
    button->addChild(skeleton, 1);
    setRelativePosition(skeleton, engine::Vec2(0.5f, 0.5f));
    skeleton->runAnimation(0, boss.animation, true);
    _bossSkeleton = skeleton;
    const float s = boss.scale;
    engine::Node* shadow = boss.shadow ? shadowOf(skeleton, 1.0f, 1.0f) : nullptr;
    // Cancels the skeleton's scale: at 0.5 the shadow gets 2.4, which shows as 1.2 on the button.
    if (shadow && !boss.floats) shadow->setScale(1.2f / s);
    if (boss.floats && shadow) {
        // Height of the hover, a tenth of the button's height. The boss rises by it and sinks back
        // in 0.85 seconds each way.
        const float h = 0.1f * button->getContentSize().height;
        auto swing = [](float distance) {
            return engine::RepeatForever::create(
                engine::Sequence::create(engine::MoveBy::create(0.85f, engine::Vec2(0.0f, distance)),
                                         engine::MoveBy::create(0.85f, engine::Vec2(0.0f, -distance))));
        };
        skeleton->setPositionY(skeleton->getPositionY() + h);
        skeleton->runAction(swing(h));
        // The shadow moves against its parent so that it stays on the ground. With h = 20 and a
        // scale of 0.5 it moves by 40 in the skeleton's units, which is just the 20 the boss
        // moves.
        shadow->setPositionY(shadow->getPositionY() - h / s);
        shadow->runAction(swing(-h / s));
        shadow->setScale(boss.shadowJump / s);
        // Uses the same 0.85 seconds as the hover, so the shadow reaches one size at the top of
        // each rise and the other at the bottom.
        shadow->runAction(engine::RepeatForever::create(engine::Sequence::create(
            engine::ScaleTo::create(0.85f, boss.shadowRest / s), engine::ScaleTo::create(0.85f, boss.shadowLow / s))));
    }
    const LevelData fourEight = WorldState::getInstance()->getLevelData(kStory, "4", "8");
    // The boss of world 8 stays a silhouette until level 8 of world 4 is completed.
    if (level.info.world == "8" && fourEight.state != LevelState::COMPLETED) darken(skeleton);
}

void SelectLevelLayer::addRank(const LevelButton& level, engine::Sprite* plate) {
    const char* frame = rankFrame(level.data.rank);
    engine::Sprite* rank = nullptr;
    if (frame) {
        rank = sprite(frame);
        _worldContainer->addChild(rank);
        rank->setScale(0.3f);
        // The medal sits near the plate's upper right corner. It is already in the container at
        // this point, which pointIn() needs for the conversion.
        rank->setPosition(pointIn(
            rank, plate, engine::Vec2(plate->getContentSize().width * 0.95f, plate->getContentSize().height * 0.75f)));
    }
    if (!level.data.rankUpdated) return;
    // The flag is spent even if there is no medal to show, so the stamp is played at most once for
    // each change of rank.
    WorldState::getInstance()->rankUpdatedFlagUsed(kStory, level.info.world, level.info.name);
    if (!rank) return;
    const float s = rank->getScale();
    rank->setOpacity(0);
    // The medal starts invisible at fifty times its size and lands like a stamp: with s = 0.3 it
    // shrinks from 15 to 0.3 in 0.4 seconds.
    rank->setScale(50.0f * s);
    engine::Node* container = _worldContainer;
    // On landing, a bright copy of the medal grows to ten times its size while it fades, and then
    // removes itself. The medal stays as it is.
    auto flash = [container, s](engine::Node* node) {
        auto* shown = static_cast<engine::Sprite*>(node);
        engine::Sprite* copy = engine::Sprite::createWithSpriteFrame(shown->getSpriteFrame());
        if (!copy) return;
        container->addChild(copy);
        copy->setPosition(shown->getPosition());
        copy->setBlendFunc(engine::BlendFunc::ADDITIVE);
        copy->setScale(s);
        copy->runAction(engine::Sequence::create(
            engine::Spawn::create(engine::ScaleTo::create(0.5f, 10.0f * s), engine::FadeTo::create(0.5f, 0)),
            engine::RemoveSelf::create()));
    };
    rank->runAction(engine::Sequence::create(
        engine::DelayTime::create(_buildExtraDelay + _buildDuration),
        engine::CallFunc::create([] { AudioManager::getInstance()->playSFX("sfx_update_rank.ogg"); }),
        engine::Spawn::create(engine::FadeTo::create(0.4f, 255), engine::ScaleTo::create(0.4f, s)),
        engine::CallFuncN::create(flash)));
}

void SelectLevelLayer::addMapHero(ScalableItem* button) {
    CharacterSkeleton* hero = CharacterSkeleton::create(NavigationManager::getInstance()->character, true);
    // Without a hero the remembered one stays empty, and dropHero() then goes straight on to
    // breaking the lock.
    if (!hero) return;
    hero->setScale(1.0f);
    button->addChild(hero);
    setRelativePosition(hero, engine::Vec2(0.5f, 0.5f));
    hero->runAnimation(hero->spineTrackBody(), hero->spineAnimationIdleMenu(), true);
    hero->runAnimation(hero->spineTrackScarf(), hero->spineAnimationScarfIdle(), true);
    shadowOf(hero, 0.5f / hero->getScale(), 0.8f / hero->getScale());
    // Remembered so that the unlock steps, placeSideBySide() and changeCharacter() work on this
    // same figure.
    _mapHero = hero;
}

// Makes room for boss and hero on one button. Each call shrinks them again, from 1 to 0.9 and then
// to 0.81, so it must run only once per build.
void SelectLevelLayer::placeSideBySide(ScalableItem* button) {
    if (engine::Node* boss = _bossSkeleton.get()) {
        boss->setScale(boss->getScale() * 0.9f);
        setRelativePositionX(boss, 0.7f);
    }
    if (CharacterSkeleton* hero = _mapHero.get()) {
        hero->setScale(hero->getScale() * 0.9f);
        setRelativePosition(hero, engine::Vec2(0.25f, 0.5f));
    }
    (void)button;
}

void SelectLevelLayer::addTutorialPointer(const LevelButton& level, ScalableItem* button) {
    // The pointer appears only in world 1, on an open level with a number from 1 to 5.
    if (level.info.world != "1" || level.data.state != LevelState::UNLOCKED) return;
    const int number = Utilities::stoi(level.info.name);
    if (number < 1 || number > kTutorialPointerLevels) return;
    engine::Sprite* arrow = TutorialManager::addTutorialArrow(_worldContainer, button, TutorialManager::RIGHT);
    if (!arrow) return;
    auto wanted = [] { return !TutorialManager::getInstance()->running && !Popup::getTopPopup(); };
    arrow->setVisible(wanted());
    // The check is repeated by a schedule, so the arrow disappears while a tutorial or popup is up
    // and returns afterwards. The schedule sits on the arrow and ends with it.
    arrow->schedule([arrow, wanted](float) { arrow->setVisible(wanted()); }, VISIBILITY_KEY);
}

// ---- the unlock of the level to play next ----

void SelectLevelLayer::playUnlock(const LevelButton& level, ScalableItem* button, engine::Sprite* plate) {
    // The button has already been built in its open look, so the locked look is laid over it and
    // the hero is hidden until its fall.
    CharacterSkeleton* hero = _mapHero.get();
    if (hero) hero->setVisible(false);
    engine::Sprite* lockedLook =
        sprite(level.boss ? "select_level_button_boss_off.png" : "select_level_button_off_01.png");
    // Order 2 covers the boss as well, which was added at order 1.
    button->addChild(lockedLook, 2);
    setRelativePosition(lockedLook, engine::Vec2(0.5f, 0.5f));
    engine::Sprite* lockedIcon = sprite(GameMission::selectLevelLayerIconName(level.info.missionType, false));
    lockedLook->addChild(lockedIcon);
    setRelativePosition(lockedIcon, engine::Vec2(0.5f, 0.5f));
    // A locked plate with its own number covers the open one in the same way, and fades away in
    // breakLock().
    engine::Sprite* lockedPlate = sprite(plateFrame(false));
    _worldContainer->addChild(lockedPlate);
    lockedPlate->setPosition(plate->getPosition());
    if (GameLabel* number = numberLabel(level.info.name, false)) {
        lockedPlate->addChild(number);
        setRelativePosition(number, engine::Vec2(0.5f, 0.5f));
    }
    // Held through the whole chain. Each later step must either pass it on to the next or release
    // it, otherwise the input stays blocked.
    _unlockBlock.hold();
    const std::string world = level.info.world;
    const std::string name = level.info.name;
    const float duration = _buildDuration;
    // The steps run seconds later, when paging or a rebuild may have removed these nodes, so the
    // callbacks hold weak references and look again.
    engine::WeakRef<ScalableItem> weakButton(button);
    engine::WeakRef<engine::Sprite> weakLook(lockedLook);
    engine::WeakRef<engine::Sprite> weakPlate(lockedPlate);
    const LevelButton copy = level;
    auto slashes = [this, copy, weakButton, weakLook, weakPlate] {
        ScalableItem* target = weakButton.get();
        // If the button is gone the chain ends here, and the block has to be released on this path
        // too.
        if (!target) return _unlockBlock.release();
        slashAndDrop(copy, target, weakLook.get(), weakPlate.get());
    };
    // Runs on the layer and not on the button, so it goes on if the world's nodes are removed. The
    // unlock flag is spent after the extra delay, before the wait for the slide.
    runAction(engine::Sequence::create(
        engine::DelayTime::create(_buildExtraDelay),
        engine::CallFunc::create([world, name] { WorldState::getInstance()->unlockedFlagUsed(kStory, world, name); }),
        engine::DelayTime::create(duration), engine::CallFunc::create(slashes)));
}

void SelectLevelLayer::slashAndDrop(const LevelButton& level, ScalableItem* button, engine::Sprite* lockedLook,
                                    engine::Sprite* lockedPlate) {
    // The slashes lie in the container, so the button's centre is converted to that space once and
    // used for both.
    const engine::Vec2 centre = containerCentreOf(button);
    auto slash = [this, centre](float rotation) {
        engine::Sprite* mark = sprite("modal_slash.png");
        _worldContainer->addChild(mark);
        mark->setPosition(centre);
        mark->setScale(4.0f);
        mark->setRotation(rotation);
        return mark;
    };
    engine::Sprite* first = slash(58.0f);
    // Each slash shrinks to half its width and to no height in 0.15 seconds, which makes it look
    // like a quick cut.
    first->runAction(
        engine::Sequence::create(engine::ScaleTo::create(0.15f, 2.0f, 0.0f), engine::RemoveSelf::create()));
    AudioManager::getInstance()->playSFX("sfx_modal_slash.ogg");
    engine::Sprite* second = slash(170.0f);
    second->setVisible(false);
    engine::WeakRef<ScalableItem> weakButton(button);
    engine::WeakRef<engine::Sprite> weakLook(lockedLook);
    engine::WeakRef<engine::Sprite> weakPlate(lockedPlate);
    const LevelButton copy = level;
    // The second cut starts 0.1 seconds after the first, so the hero is dropped about 0.25 seconds
    // into this step.
    second->runAction(engine::Sequence::create(engine::DelayTime::create(0.1f), engine::Show::create(),
                                               engine::ScaleTo::create(0.15f, 2.0f, 0.0f),
                                               engine::CallFunc::create([this, copy, weakButton, weakLook, weakPlate] {
                                                   if (!weakButton.get()) return _unlockBlock.release();
                                                   dropHero(copy, weakButton.get(), weakLook.get(), weakPlate.get());
                                               }),
                                               engine::RemoveSelf::create()));
}

void SelectLevelLayer::dropHero(const LevelButton& level, ScalableItem* button, engine::Sprite* lockedLook,
                                engine::Sprite* lockedPlate) {
    CharacterSkeleton* hero = _mapHero.get();
    if (!hero) return breakLock(level, button, lockedLook, lockedPlate);
    engine::Node* shadow = hero->getChildByName(SHADOW_NAME);
    // The shadow's opacity is noted before it is set to 0, so it can fade back to exactly that
    // value as the hero lands.
    const uint8_t shadowOpacity = shadow ? shadow->getOpacity() : SHADOW_OPACITY;
    const engine::Vec2 place = hero->getPosition();
    if (shadow) shadow->setOpacity(0);
    hero->setVisible(true);
    // The fall starts half the layer's height above the resting place, which was read beforehand
    // and is the target of the move.
    hero->setPosition(place + engine::Vec2(0.0f, getContentSize().height * 0.5f));
    hero->runAnimation(hero->spineTrackBody(), hero->spineAnimationMenuAppear(), false);
    // The fall takes a tenth of the appear animation, so that animation must be started first: one
    // second of it gives a fall of 0.1 seconds.
    const float t = 0.1f * hero->getTimeToFinish(hero->spineTrackBody());
    if (shadow) shadow->runAction(engine::FadeTo::create(t, shadowOpacity));
    hero->setOpacity(0);
    engine::WeakRef<ScalableItem> weakButton(button);
    engine::WeakRef<engine::Sprite> weakLook(lockedLook);
    engine::WeakRef<engine::Sprite> weakPlate(lockedPlate);
    const LevelButton copy = level;
    hero->runAction(engine::Sequence::create(
        engine::Spawn::create(engine::FadeTo::create(t, 255), engine::MoveTo::create(t, place)),
        engine::CallFunc::create([this, copy, weakButton, weakLook, weakPlate] {
            // The button may have gone during the fall; the block is then released here because
            // breakLock() will not run.
            if (!weakButton.get()) return _unlockBlock.release();
            breakLock(copy, weakButton.get(), weakLook.get(), weakPlate.get());
        })));
}

void SelectLevelLayer::breakLock(const LevelButton& level, ScalableItem* button, engine::Sprite* lockedLook,
                                 engine::Sprite* lockedPlate) {
    if (CharacterSkeleton* hero = _mapHero.get()) {
        // Puts the hero on the same looping animations as addMapHero(), in place of the single
        // appear animation.
        hero->runAnimation(hero->spineTrackBody(), hero->spineAnimationIdleMenu(), true);
        hero->runAnimation(hero->spineTrackScarf(), hero->spineAnimationScarfIdle(), true);
    }
    const engine::Vec2 centre = containerCentreOf(button);
    if (level.boss) {
        AudioManager::getInstance()->playSFX("sfx_unlock_boss_level.ogg");
        engine::Sprite* flash = sprite("modal_hard_flash.png");
        // Order 1 lifts the boss flash above the container's nodes of order 0, so it covers the
        // change beneath it.
        _worldContainer->addChild(flash, 1);
        flash->setPosition(centre);
        flash->setScale(7.0f);
        flash->runAction(engine::Sequence::create(engine::FadeTo::create(0.5f, 0), engine::RemoveSelf::create()));
        // Only now do boss and hero share the button; until here the hero fell onto its middle.
        placeSideBySide(button);
    } else {
        AudioManager::getInstance()->playSFX("sfx_unlock_level.ogg");
    }
    // The prefix and a row's suffix make the frame name, so the ordinary and the boss lock share
    // the same four flight paths.
    const std::string prefix = level.boss ? "select_level_button_boss_off_" : "select_level_button_off_";
    for (const LockPiece& row : kLockPieces) {
        engine::Sprite* piece = sprite(prefix + row.suffix);
        _worldContainer->addChild(piece);
        piece->setPosition(centre);
        const engine::Size size = piece->getContentSize();
        auto scaled = [&size](const engine::Vec2& v) { return engine::Vec2(v.x * size.width, v.y * size.height); };
        // The path uses absolute points, so the centre is added to each. From (300, 200), the
        // bottom left piece of 100 by 80 ends at (150, 40).
        engine::BezierConfig path{centre + scaled(row.first), centre + scaled(row.second), centre + scaled(row.end)};
        piece->runAction(engine::Sequence::create(
            engine::Spawn::create(engine::BezierTo::create(1.0f, path), engine::RotateBy::create(1.0f, row.rotation),
                                  engine::FadeTo::create(1.0f, 0)),
            engine::RemoveSelf::create()));
    }
    // Ends the block held since playUnlock(). The timer runs on the layer, so it does not depend
    // on the button or the pieces still being there.
    runAction(engine::Sequence::create(engine::DelayTime::create(UNLOCK_INPUT_SECONDS),
                                       engine::CallFunc::create([this] { _unlockBlock.release(); })));
    engine::Sprite* flash = sprite("modal_flash.png");
    _worldContainer->addChild(flash);
    flash->setPosition(centre);
    flash->setScale(3.0f);
    flash->runAction(engine::Sequence::create(engine::FadeTo::create(0.5f, 0), engine::RemoveSelf::create()));
    // The cover goes at once, because the flying pieces take its place. It may already be gone, so
    // both parts are checked.
    if (lockedLook) lockedLook->removeFromParentAndCleanup(true);
    if (lockedPlate) {
        // Without the cascade the number on the plate would stay fully visible while the plate
        // fades.
        lockedPlate->setCascadeOpacityEnabled(true);
        lockedPlate->runAction(
            engine::Sequence::create(engine::FadeTo::create(0.25f, 0), engine::RemoveSelf::create()));
    }
}

// Like centreIn(), but measured in the container's space, so it can be worked out before the
// effect nodes exist.
engine::Vec2 SelectLevelLayer::containerCentreOf(engine::Node* node) const {
    const engine::Size size = node->getContentSize();
    return _worldContainer->convertToNodeSpace(node->convertToWorldSpace(engine::Vec2(size.width, size.height) * 0.5f));
}

// ---- paging ----

void SelectLevelLayer::slideWorldIn(float duration, Direction direction) {
    // Worlds enter from the left, except when going back, when they come from the right. This
    // matches page(), which pushes the old world out in the same direction.
    const float w = engine::Director::getInstance()->getWinSize().width * (direction == PREVIOUS ? -1.0f : 1.0f);
    for (engine::Node* child : _worldContainer->getChildren()) {
        // Every node is set off by one window width and moved by the same amount back, so their
        // places relative to each other are kept.
        child->setPositionX(child->getPositionX() - w);
        child->runAction(engine::EaseAction::create(engine::MoveBy::create(duration, engine::Vec2(w, 0.0f)),
                                                    engine::EaseType::ElasticOut, kElasticPeriod));
    }
    // The first build comes in without a page turn and so gets no transition effect.
    if (direction != NO_PAGING) {
        if (MenuScene* menu = MenuScene::searchMenuScene()) {
            menu->addTransitionFX(direction == PREVIOUS ? MenuScene::AIR_MIRRORED : MenuScene::AIR, _inner);
        }
    }
    // Held for exactly as long as the slide. It is a block of its own, so it does not release the
    // one the unlock holds.
    _slideBlock.hold();
    runAction(engine::Sequence::create(engine::DelayTime::create(duration),
                                       engine::CallFunc::create([this] { _slideBlock.release(); })));
}

void SelectLevelLayer::goToPreviousWorld(float duration) { page(duration, -1); }
void SelectLevelLayer::goToNextWorld(float duration) { page(duration, 1); }

// `step` is -1 or 1 and gives both the direction of the slide and the neighbour to open.
void SelectLevelLayer::page(float duration, int step) {
    _pagingBlock.hold();
    const float w = engine::Director::getInstance()->getWinSize().width * static_cast<float>(step);
    for (engine::Node* child : _worldContainer->getChildren()) {
        // Each node removes itself at the end of its slide, which is why instantiateWorld() does
        // not clear the container when it has a duration.
        child->runAction(
            engine::Sequence::create(engine::EaseAction::create(engine::MoveBy::create(duration, engine::Vec2(w, 0.0f)),
                                                                engine::EaseType::ElasticInOut, kElasticPeriod),
                                     engine::RemoveSelf::create()));
    }
    // The particles are stopped before the rebuild, so those already out can finish while the
    // buttons slide away.
    stopLastLevelParticles();
    AudioManager::getInstance()->playSFX("sfx_modal_outro.ogg");
    if (MenuScene* menu = MenuScene::searchMenuScene()) {
        menu->addTransitionFX(step < 0 ? MenuScene::SWEEP_TO_LEFT : MenuScene::SWEEP_TO_RIGHT, this);
    }
    runAction(
        engine::Sequence::create(engine::DelayTime::create(duration), engine::CallFunc::create([this, duration, step] {
                                     // Released before the early return below, so an empty world
                                     // list cannot leave the input blocked. From here
                                     // instantiateWorld() takes over with its own block.
                                     _pagingBlock.release();
                                     const std::vector<std::string> worlds = storyWorlds();
                                     if (worlds.empty()) return;
                                     const int i = indexOf(worlds, _currentWorld);
                                     const int count = static_cast<int>(worlds.size());
                                     // Paging stops at the ends and does not wrap: with 8 worlds,
                                     // a step forward from index 7 stays at 7. An unknown current
                                     // world has index -1 and leads to the first world either way.
                                     const int next = step < 0 ? std::max(i - 1, 0) : std::min(i + 1, count - 1);
                                     AudioManager::getInstance()->playSFX("sfx_modal_intro.ogg");
                                     instantiateWorld(worlds[next], duration, step < 0 ? PREVIOUS : NEXT, true, 0.0f);
                                 })));
}

void SelectLevelLayer::setArrowsEnableState(const std::string& world) {
    const std::vector<std::string> worlds = storyWorlds();
    const int i = indexOf(worlds, world);
    // The left arrow is off in the first world and the right one in the last. An unknown world has
    // index -1 and turns both off.
    if (_leftArrow) _leftArrow->setEnabled(i > 0);
    if (_rightArrow) _rightArrow->setEnabled(i >= 0 && i + 1 < static_cast<int>(worlds.size()));
}

int SelectLevelLayer::preloadTexturesForWorldId(const std::string& world, bool withNeighbours) {
    const std::vector<std::string> worlds = storyWorlds();
    const int i = indexOf(worlds, world);
    // An unknown world changes no textures at all, so what was loaded before stays loaded.
    if (i < 0) {
        engine::Log::line("SelectLevelLayer: world '" + world + "' is not a story world; no stage pictures loaded");
        return 0;
    }
    const int count = static_cast<int>(worlds.size());
    const int number = i + 1;
    // Neighbours wrap around, although paging does not: of 8 worlds, world 1 has 8 and 2 as
    // neighbours, and world 8 has 7 and 1.
    const int previous = i == 0 ? count : i;
    const int next = i == count - 1 ? 1 : i + 2;
    GraphicsManager* graphics = GraphicsManager::getInstance();
    auto kept = [&](int k) { return k == number || (withNeighbours && (k == previous || k == next)); };
    // Unloading comes before loading, so the memory of distant worlds is given back before new
    // pictures are asked for. At most the world and its two neighbours are kept.
    for (int k = 1; k <= count; ++k) {
        if (kept(k)) continue;
        graphics->unloadTexture(stageTexture(k));
        if (k == kDisplacementWorld) graphics->unloadTexture(kDisplacementTexture);
    }
    auto load = [graphics](int k, bool async) {
        graphics->preloadTexture(stageTexture(k), async);
        if (k == kDisplacementWorld) graphics->preloadTexture(kDisplacementTexture, async);
    };
    // This world's pictures are needed as soon as the method returns, so they load synchronously.
    // The neighbours are only likely to be needed next and load in the background.
    load(number, false);
    if (withNeighbours) {
        load(previous, true);
        load(next, true);
    }
    return number;
}

// ---- last-level particles and the hero ----

void SelectLevelLayer::addLastLevelParticles(const std::string& world, const std::string& level, bool boss,
                                             ScalableItem* button) {
    const NavigationManager* navigation = NavigationManager::getInstance();
    // Called for every button during a build and again on a tap; only the level that
    // NavigationManager names gets the particles.
    if (navigation->mode != kStory || navigation->worldId != world || navigation->levelId != level || !button) return;
    // Clears the pair on the former button first, so only one level is marked at a time.
    stopLastLevelParticles();
    ParticlesCache* cache = ParticlesCache::getInstance();
    engine::ParticleSystem* halo =
        cache->getParticlesWithName(boss ? "particles_last_level_boss_halo.plist" : "particles_last_level_halo.plist");
    engine::ParticleSystem* stars = cache->getParticlesWithName(boss ? "particles_last_level_boss_stars.plist"
                                                                     : "particles_last_level_stars.plist");
    if (halo) {
        button->addChild(halo);
        setRelativePosition(halo, boss ? engine::Vec2(0.5f, 0.42f) : engine::Vec2(0.5f, 0.35f));
        // Automatic removal stays off while the particles belong to the button, and is turned on
        // only when they are stopped.
        halo->setAutoRemoveOnFinish(false);
        _halo = halo;
    }
    if (stars) {
        button->addChild(stars);
        setRelativePosition(stars, engine::Vec2(0.5f, 0.5f));
        stars->setAutoRemoveOnFinish(false);
        _stars = stars;
    }
}

void SelectLevelLayer::stopLastLevelParticles() {
    for (engine::WeakRef<engine::ParticleSystem>* slot : {&_halo, &_stars}) {
        engine::ParticleSystem* system = slot->get();
        if (!system) continue;
        if (auto* living = dynamic_cast<ExistingModifiableParticles*>(system))
            living->applyLivingLifetimeReduction(0.15f);
        // Set before the stop, so the system removes itself once its last particles have died out,
        // instead of vanishing at once.
        system->setAutoRemoveOnFinish(true);
        system->stopSystem();
        // Forgetting the system here makes a second call do nothing, even while the last particles
        // are still fading.
        slot->reset();
    }
}

void SelectLevelLayer::changeCharacter() {
    CharacterSkeleton* old = _mapHero.get();
    // Without a hero on the map there is nothing to replace; the next build picks up the new
    // character by itself.
    if (!old || !old->getParent()) return;
    CharacterSkeleton* hero = CharacterSkeleton::create(NavigationManager::getInstance()->character, true);
    if (!hero) return;
    // Takes the old figure's inner scale out, so the new one gets only the scale set from outside.
    // An old scale of 0.45 with an inner 0.5 gives 0.9; an inner scale of 0 or less counts as 1.
    hero->setScale(old->getScale() / (old->getInnerScale() > 0.0f ? old->getInnerScale() : 1.0f));
    hero->setVisible(old->isVisible());
    hero->setOpacity(old->getOpacity());
    // The new hero is added while the old one is still attached, because the parent and the
    // position are read from the old one.
    old->getParent()->addChild(hero);
    hero->setPosition(old->getPosition());
    hero->runAnimation(hero->spineTrackBody(), hero->spineAnimationIdleMenu(), true);
    hero->runAnimation(hero->spineTrackScarf(), hero->spineAnimationScarfIdle(), true);
    // The new hero needs a shadow sized for its own scale; the old shadow leaves with the old
    // hero.
    shadowOf(hero, 0.5f / hero->getScale(), 0.8f / hero->getScale());
    old->removeFromParentAndCleanup(true);
    _mapHero = hero;
}

// ---- the modal's stages ----

float SelectLevelLayer::willDismiss() {
    // Only this way of closing is faded here, and the return value is the time that takes. Any
    // other kind needs no time and leaves the nodes alone.
    if (getDismissType() != SLASH_AND_BREAK) return 0.0f;
    // Makes a new sequence on each call, since every node needs an action of its own.
    auto fade = [] {
        return engine::Sequence::create(engine::FadeTo::create(FADE_OUT_SECONDS, 0), engine::Hide::create());
    };
    if (engine::Menu* menu = getModalLayerMenu()) {
        for (engine::Node* child : menu->getChildren()) child->runAction(fade());
    }
    // The buttons are children of the level menu and not of the container, so the loop over the
    // container does not address them directly.
    for (ScalableItem* button : getLevelButtons()) button->runAction(fade());
    for (engine::Node* child : _worldContainer->getChildren()) child->runAction(fade());
    if (ModalLayer* child = getChildModal()) child->dismiss(false);
    stopLastLevelParticles();
    // The marker is removed at once without a fade. worldTitle() and instantiateWorld() both check
    // for it.
    if (SelectLevelWorldMarker* marker = _worldMarker.get()) marker->removeFromParentAndCleanup(true);
    return FADE_OUT_SECONDS;
}

void SelectLevelLayer::addBlur() {
    // The base class runs first, so that the count read by blurChanged() already includes this
    // blur.
    ModalLayer::addBlur();
    blurChanged();
}

void SelectLevelLayer::removeBlur() {
    ModalLayer::removeBlur();
    blurChanged();
}

// Blurs can be nested, so panel and backdrop count as clear only when the last one is gone. The
// hidden backdrop then skips its offscreen drawing.
void SelectLevelLayer::blurChanged() {
    const bool clear = getBlurCount() == 0;
    _panel->blurChanged(clear);
    if (SelectLevelBackground* backdrop = _backdrop.get()) backdrop->setVisible(clear);
}

bool SelectLevelLayer::didTapAndroidBackButton() {
    engine::Menu* menu = getModalLayerMenu();
    // An enabled modal menu means the map itself is in front and gets closed. Otherwise the button
    // closes the panel for choosing a character and the map stays.
    if (menu && menu->isEnabled()) {
        dismiss(false);
    } else {
        dismissSelectCharacter();
    }
    return true;
}

// ---- the pre-level panel ----

void SelectLevelLayer::instantiateSelectCharacter(float duration) { _panel->open(duration); }
void SelectLevelLayer::instantiateCharacter(CharacterData* hero, bool opening) { _panel->showHero(hero, opening); }
void SelectLevelLayer::dismissSelectCharacter() { _panel->close(); }

}  // namespace morvane
