/*
 * Builds and runs the display over the run: avatar, life bar, counters, pause button, objective,
 * entity bars, combo label, damage numbers and mini-mission notices. init builds the parts, parks
 * them outside their places and schedules the intro card; closing that card slides them in and
 * moves the run to INTRO. From then on, changes in the run arrive through the slots set in
 * fillSlots. _interfaceVisible decides whether entity bars update and notices may start, and
 * notices pass through a queue, one at a time.
 */
#include "run/GUILayer.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "app/AudioManager.h"
#include "app/GraphicsManager.h"
#include "app/NavigationManager.h"
#include "app/UtilitiesColor.h"
#include "characters/Character.h"
#include "engine/actions/ActionComposite.h"
#include "engine/actions/ActionEase.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/base/Random.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/Menu.h"
#include "run/ActionEntity.h"
#include "run/BigCombo.h"
#include "run/Critical.h"
#include "run/GameMission.h"
#include "run/GameScene.h"
#include "run/GameState.h"
#include "run/GreatLabel.h"
#include "run/MiniMission.h"
#include "runscreens/MissionIntroLayer.h"
#include "stages/StageLoader.h"
#include "ui/ClippingBar.h"
#include "ui/ComboLabel.h"
#include "ui/GameLabel.h"
#include "ui/MultiCallFunc.h"
#include "ui/NodePlacement.h"
#include "ui/ScalableItem.h"
#include "ui/ScoreLabel.h"

namespace morvane {

namespace {

using engine::Color3B;
using engine::Vec2;

const Color3B COUNTER_GREY{95, 95, 95};
const Color3B COIN_ORANGE{245, 138, 22};
const Color3B POINTS_SAND{190, 159, 108};
const Color3B POINTS_YELLOW{247, 209, 58};
const Color3B POINTS_BROWN{112, 38, 14};
const Color3B OBJECTIVE_RED{201, 25, 12};
const Color3B NOTICE_BROWN{108, 42, 18};

constexpr float AVATAR_SCALE = 0.7f;
constexpr float COUNTER_SPACING = 0.4f;
constexpr float COUNTER_SCALE = 0.32f;
constexpr int COUNTER_DIGITS = 4;
constexpr float OBJECTIVE_ICON_SCALE = 0.7f;
constexpr float OBJECTIVE_TEXT_SCALE = 0.41f;
constexpr float NOTICE_TEXT_SCALE = 0.25f;
constexpr float NOTICE_TEXT_WIDTH = 0.75f;  // of the notice's width
constexpr float NOTICE_LINE_HEIGHT = 0.55f;
constexpr float NOTICE_ICON_SCALE = 5.0f;
constexpr float NOTICE_ICON_TIME = 0.5f;
constexpr float NOTICE_STAY = 1.0f;
constexpr float NOTICE_MOVE = 1.0f;
constexpr float NOTICE_LEAVE_PERIOD = 0.3f;
constexpr float COMBO_Y = 0.8f;

// By hero card from 3: the avatar pictures.
const char* const AVATARS[] = {
    "gui_avatar_c1_01.png", "gui_avatar_c1_02.png", "gui_avatar_c1_03.png", "gui_avatar_c2_01.png",
    "gui_avatar_c2_02.png", "gui_avatar_c2_03.png", "gui_avatar_c3_01.png", "gui_avatar_c3_02.png",
    "gui_avatar_c3_03.png", "gui_avatar_c4_01.png", "gui_avatar_c4_02.png", "gui_avatar_c4_03.png",
    "gui_avatar_t_01.png",  "gui_avatar_t_02.png",  "gui_avatar_t_03.png",
};
constexpr int FIRST_AVATAR_CARD = 3;

int currentHero() { return static_cast<int>(NavigationManager::getInstance()->getCharacterBasedOnMode()); }

// The node placed so that the point at `fraction` of its unscaled content lies on `point`.
void putPointOn(engine::Node* node, const Vec2& fraction, const Vec2& point) {
    const engine::Size& size = node->getContentSize();
    const Vec2& anchor = node->getAnchorPoint();
    // With the anchor at (0.5, 0.5), putting the corner (1, 1) of a 100 by 40 node on (800, 600)
    // gives 800 - 50 = 750 and 600 - 20 = 580. The node's scale is left out, so a node scaled
    // about its middle no longer touches the point.
    node->setPosition(point.x + (anchor.x - fraction.x) * size.width, point.y + (anchor.y - fraction.y) * size.height);
}

engine::ActionInterval* elastic(engine::ActionInterval* inner, bool out, float period) {
    return engine::EaseAction::create(inner, out ? engine::EaseType::ElasticOut : engine::EaseType::ElasticIn, period);
}

}  // namespace

GUILayer* GUILayer::create(float delay, float introDelay) {
    return engine::createAutoreleased<GUILayer>(delay, introDelay);
}

// The 15 pictures cover cards 3 to 17: card 3 is index 0, card 17 index 14. Cards outside that
// range have no picture.
std::string GUILayer::avatarFrameOf(int cardId) {
    const int index = cardId - FIRST_AVATAR_CARD;
    if (index < 0 || index >= static_cast<int>(std::size(AVATARS))) return "";
    return AVATARS[index];
}

// The order of the builders matters: the life bar is placed against the avatar frame, the counters
// against the life bar and avatar, and the objective box against the pause button. The slots are
// filled before the layer registers, so a change reported from then on finds its handler.
bool GUILayer::init(float delay, float introDelay) {
    if (!Layer::init()) return false;
    buildAvatar();
    buildLifeBar();
    buildCounters();
    buildPauseButton();
    buildObjectiveBox();
    fillSlots();
    scheduleIntro(delay, introDelay);
    // Set to true first because changeInterfaceVisibility returns at once when the state is
    // unchanged. The parts stand in their shown places here, and the call must really move them
    // out so that the later slide in brings them back.
    _interfaceVisible = true;
    changeInterfaceVisibility(false, false);
    changeEntityBarsVisibility(true, false);
    registerWithRun();
    scheduleUpdate();
    return true;
}

// Unregisters so that the scene does not go on reporting to a destroyed layer.
GUILayer::~GUILayer() { GameScene::removeObserver(this); }

// ---- building ----

void GUILayer::buildAvatar() {
    _avatarFrame = engine::Sprite::createWithSpriteFrameName("gui_avatar_frame.png");
    _avatar = engine::Sprite::createWithSpriteFrameName(avatarFrameOf(currentHero()));
    // An empty sprite stands in for a missing picture, since later code places other parts against
    // the frame and avatar without testing for null.
    if (!_avatarFrame) _avatarFrame = engine::Sprite::create();
    if (!_avatar) _avatar = engine::Sprite::create();
    addChild(_avatarFrame, 1);
    putPointOn(_avatarFrame, Vec2(0, 1), Vec2(0, getContentSize().height));
    const engine::Size& size = _avatarFrame->getContentSize();
    // Worked out on the unscaled size. For a frame 100 wide with its anchor in the middle, the
    // centre moves from 50 to 40; scaled to 0.7 below, the frame then spans 5 to 75, near the
    // display's edge but inside it.
    _avatarFrame->setPosition(_avatarFrame->getPosition() + Vec2(-0.1f * size.width, 0.1f * size.height));
    addChild(_avatar, 1);
    _avatar->setPosition(_avatarFrame->getPosition());
    Utilities::Color::nodeColorShift(_avatar, currentHero());
    _avatarFrame->setScale(AVATAR_SCALE);
    _avatar->setScale(AVATAR_SCALE);
}

void GUILayer::buildLifeBar() {
    _lifeBarFrame = engine::Sprite::createWithSpriteFrameName("gui_lifebar_frame.png");
    if (!_lifeBarFrame) _lifeBarFrame = engine::Sprite::create();
    addChild(_lifeBarFrame);
    setRelativePositionForNode(_lifeBarFrame, Vec2(0.9f, 0.56f), _avatarFrame);
    // For a frame anchored in its middle, half a width to the right puts its left edge, not its
    // centre, on the point just chosen.
    _lifeBarFrame->setPositionX(_lifeBarFrame->getPositionX() + _lifeBarFrame->getContentSize().width / 2);

    const Vec2 centre = _lifeBarFrame->getPosition();
    _lifeBar = ClippingBar::create("gui_lifebar.png");
    if (_lifeBar) {
        _lifeBar->setPercentage(0);
        Utilities::Color::nodeColorShift(_lifeBar, currentHero());
        _lifeBar->setPosition(centre);
        addChild(_lifeBar);
    }
    GameLabel::Config config(Color3B::WHITE, 0.4f);
    _lifeNumber = GameLabel::create("0", config);
    if (_lifeNumber) {
        _lifeNumber->setPosition(centre);
        // Hidden, but animateLife still writes the current value into it, so it is up to date
        // whenever it is shown.
        _lifeNumber->setVisible(false);
        addChild(_lifeNumber);
    }
}

void GUILayer::buildCounters() {
    _coinCounter =
        ScoreLabel::create(COUNTER_DIGITS, COUNTER_SPACING, COUNTER_GREY, COIN_ORANGE, Color3B::WHITE, COUNTER_SCALE);
    _pointsCounter =
        ScoreLabel::create(COUNTER_DIGITS, COUNTER_SPACING, POINTS_SAND, POINTS_YELLOW, POINTS_BROWN, COUNTER_SCALE);
    if (!_coinCounter || !_pointsCounter) return;
    addChild(_coinCounter);
    const engine::Rect frame = _lifeBarFrame->getBoundingBox();
    const engine::Rect avatar = _avatar->getBoundingBox();
    const engine::Rect box = _coinCounter->getBoundingBox();
    const float top = frame.getMinY() + 0.05f * frame.size.height;
    // Moves the counter by the distance between edges, so its anchor does not matter: a left edge
    // at -30 and an avatar ending at 120 give a shift of 150. The top edge goes a twentieth of the
    // frame's height above the frame's bottom, so the two overlap slightly.
    _coinCounter->setPosition(_coinCounter->getPosition() +
                              Vec2(avatar.getMaxX() - box.getMinX(), top - box.getMaxY()));

    _coinIcon = engine::Sprite::createWithSpriteFrameName("gui_coin.png");
    if (!_coinIcon) _coinIcon = engine::Sprite::create();
    addChild(_coinIcon);
    _coinIcon->setPosition(_coinCounter->getPosition() +
                           Vec2(box.size.width * 0.5f + _coinIcon->getContentSize().width * 0.75f, 0));
    _coinIcon->setScale(AVATAR_SCALE);

    addChild(_pointsCounter);
    // Both counters share one place, and the mode decides which is seen: points in a tournament,
    // otherwise coins with their icon. Both go on receiving their scores.
    _pointsCounter->setPosition(_coinCounter->getPosition());
    const bool tournament = NavigationManager::getInstance()->mode == LevelLoader::Info::TOURNAMENT_MODE;
    _pointsCounter->setVisible(tournament);
    _coinCounter->setVisible(!tournament);
    _coinIcon->setVisible(!tournament);
}

void GUILayer::buildPauseButton() {
    // The scene is looked up at the press, not captured, so the button keeps no pointer to it.
    _pauseButton = ScalableItem::create("gui_pause_button.png", [](engine::Ref*) {
        if (GameScene* scene = GameScene::searchGameScene()) scene->pauseGame();
    });
    _pauseMenu = engine::Menu::create();
    _pauseMenu->setPosition(Vec2::ZERO);
    addChild(_pauseMenu);
    if (!_pauseButton) return;
    _pauseMenu->addChild(_pauseButton);
    putPointOn(_pauseButton, Vec2(1, 1), Vec2(getContentSize().width, getContentSize().height));
    const engine::Size& size = _pauseButton->getContentSize();
    _pauseButton->setPosition(_pauseButton->getPosition() + Vec2(-0.2f * size.width, -0.4f * size.height));
}

void GUILayer::buildObjectiveBox() {
    _objectiveBox = engine::Node::create();
    addChild(_objectiveBox);
    const GameState* state = getGameState();
    GameMission* mission = state ? state->getMission() : nullptr;
    engine::Sprite* background = engine::Sprite::createWithSpriteFrameName("gui_objective_background.png");
    engine::Sprite* icon = mission ? engine::Sprite::createWithSpriteFrameName(mission->getIconName()) : nullptr;
    if (!background) background = engine::Sprite::create();
    if (!icon) icon = engine::Sprite::create();
    icon->setScale(OBJECTIVE_ICON_SCALE);
    _objectiveText = GameLabel::create(mission ? mission->getMissionMessage() : "",
                                       GameLabel::Config(OBJECTIVE_RED, Color3B::WHITE, false, OBJECTIVE_TEXT_SCALE));
    // With a height of 0, the vertical fraction passed to putPointOn below has no effect: the
    // box's own y lands on the button's middle. The width is the icon's before scaling.
    _objectiveBox->setContentSize(engine::Size(icon->getContentSize().width, 0));
    _objectiveBox->addChild(background);
    background->setPosition(0, -0.2f * background->getContentSize().height);
    _objectiveBox->addChild(icon);
    icon->setPosition(background->getPosition());
    if (_objectiveText) {
        _objectiveBox->addChild(_objectiveText);
        setRelativePositionForNode(_objectiveText, Vec2(0.5f, -0.1f), background);
    }
    // Its right edge on the pause button's left middle.
    Vec2 target(getContentSize().width, getContentSize().height / 2);
    if (_pauseButton) {
        const engine::Rect button = _pauseButton->getBoundingBox();
        target = Vec2(button.getMinX(), button.getMidY());
    }
    putPointOn(_objectiveBox, Vec2(1, 0.5f), target);
}

void GUILayer::fillSlots() {
    setSlot(PHASE, IntChange([this](int, int phase) {
                // The button works in the RUNNING phase only, so the run cannot be paused from
                // here during its intro or after its end.
                if (_pauseButton) _pauseButton->setEnabled(phase == RUNNING);
            }));
    setSlot(DISTANCE, FloatChange([](float, float) {}));
    setSlot(POINTS, IntChange([this](int, int points) {
                if (_pointsCounter) _pointsCounter->setScore(points);
            }));
    setSlot(MAIN_CURRENCY, IntChange([this](int, int coins) {
                if (_coinCounter) _coinCounter->setScore(coins);
            }));
    setSlot(LIFE, IntChange([this](int oldLife, int newLife) { animateLife(oldLife, newLife); }));
    // Nothing is drawn for a new maximum by itself. animateLife reads the maximum from the game
    // state, so the bar takes it into account at the next change of life.
    setSlot(MAX_LIFE, IntChange([](int, int) {}));
    setSlot(COMBO, IntChange([this](int oldCombo, int newCombo) { onComboChanged(oldCombo, newCombo); }));
    setMissionSlot([this](GameMission*) { pulseObjective(); });
}

// Both waits start now and run side by side: with a delay of 1 and an introDelay of 2, the card
// opens after 3 s whatever the music does. The actions belong to this layer, so the captured
// pointer is used only while the layer runs them.
void GUILayer::scheduleIntro(float delay, float introDelay) {
    runAction(engine::Sequence::create(engine::DelayTime::create(delay + MUSIC_DELAY), engine::CallFunc::create([]() {
                                           AudioManager::getInstance()->playBGM(MUSIC, false, nullptr, true);
                                       })));
    runAction(engine::Sequence::create(engine::DelayTime::create(delay + introDelay),
                                       engine::CallFunc::create([this]() { openMissionIntro(); })));
}

// Gathers what the card shows from the current game state; without a state the card gets default
// content, and without a mission its type and objective stay at their defaults.
MissionIntroLayer::Content GUILayer::missionIntroContent() const {
    MissionIntroLayer::Content content;
    const GameState* state = getGameState();
    if (!state) return content;
    if (const GameMission* mission = state->getMission()) {
        content.missionType = mission->type;
        content.objective = mission->getIntroMessage();
    }
    for (const MiniMission* mission : state->getMiniMissions())
        content.miniMissions.push_back(mission->getDescription());
    content.stage = StageLoader::getStageForSkinning(state->getStage());
    content.mode = state->getLevelInfo().mode;
    return content;
}

void GUILayer::openMissionIntro() {
    // The card calls back when it closes, which may be after this layer is gone; the weak
    // reference then turns the callback into nothing.
    engine::WeakRef<GUILayer> self(this);
    MissionIntroLayer* card = MissionIntroLayer::create(missionIntroContent(), [self]() {
        if (GUILayer* hud = self.get()) hud->onMissionIntroClosed();
    });
    // Without its card the run still has to start.
    if (!card) {
        onMissionIntroClosed();
        return;
    }
    _missionIntro = card;
    card->addAsModal(this);
}

void GUILayer::registerWithRun() {
    GameScene::addObserver(this, false);
    const GameState* state = getGameState();
    if (!state) return;
    for (MiniMission* mission : state->getMiniMissions()) mission->setGUILayer(this);
}

// ---- victory ----

void GUILayer::addVictoryLines(Character* hero, float duration, float timeScale) {
    // Rounded down: a duration too short for one whole line gives none.
    const int count = static_cast<int>(duration * static_cast<float>(VICTORY_LINES_PER_SECOND));
    const engine::Size window = engine::Director::getInstance()->getWinSize();
    const float life = VICTORY_LINE_LIFE * timeScale;
    const engine::WeakRef<Character> target(hero);
    for (int i = 0; i < count; ++i) {
        engine::Node* holder = engine::Node::create();
        if (!holder) return;
        holder->setRotation(engine::random::uniformFloat(0.0f, 360.0f));
        holder->setPosition(window.width / 2, window.height / 2);
        addChild(holder);
        // The latest start leaves room for a full line life: with a duration of 3 and a life of
        // 0.5, waits run from 0 to 2.5. A duration shorter than the life gives a wait of 0 instead
        // of a negative range. Waits and lives take the same timeScale, so their proportions hold
        // at any speed.
        const float wait = engine::random::uniformFloat(0.0f, std::max(0.0f, duration - VICTORY_LINE_LIFE)) * timeScale;
        holder->runAction(engine::Sequence::create(
            engine::DelayTime::create(wait),
            engine::CallFunc::create([this, holder, target, life] { addVictoryStreak(holder, target, life); }),
            engine::DelayTime::create(life), engine::RemoveSelf::create()));
    }
}

void GUILayer::addVictoryStreak(engine::Node* holder, const engine::WeakRef<Character>& hero, float life) {
    // The hero is located when the streak appears, not when it was scheduled, so late streaks
    // follow a hero who has moved. If the hero is gone or has no parent, the holder stays at the
    // window's centre.
    if (const Character* shining = hero.get(); shining && shining->getParent())
        holder->setPosition(
            convertToNodeSpace(shining->getParent()->convertToWorldSpace(shining->getWorldCollisionCenter())));
    engine::Sprite* streak = engine::Sprite::createWithSpriteFrameName(VICTORY_LINE);
    // The holder needs no cleaning up here; its own sequence still removes it after the line's
    // life.
    if (!streak) return;
    Utilities::Color::nodeColorShift(streak, currentHero());
    streak->setBlendFunc(engine::BlendFunc::ADDITIVE);
    streak->setOpacity(150);
    streak->setScale(engine::random::uniformFloat(0.7f, 1.0f));
    // The holder is turned by a random angle, so an offset along its x axis alone spreads the
    // streaks around the hero. The 0.8 to 1.1 widths keep them off its centre.
    streak->setPosition(-streak->getContentSize().width * engine::random::uniformFloat(0.8f, 1.1f), 0);
    holder->addChild(streak);
    // The wait and the fade add up to the life, so the streak is fully faded just as the holder's
    // sequence removes it.
    streak->runAction(
        engine::Sequence::create(engine::DelayTime::create(0.8f * life), engine::FadeTo::create(0.2f * life, 0)));
}

// ---- showing ----

void GUILayer::onMissionIntroClosed() {
    GraphicsManager::getInstance()->unloadTexture(MISSION_INTRO_TEXTURE);
    changeInterfaceVisibility(true, true);
    if (GameState* state = getGameState()) state->setState(INTRO);
}

// The pause button and the parts of the objective box are absent because they move with their
// parents; listing them too would move them twice. Entries may be null, so the caller tests them.
std::vector<engine::Node*> GUILayer::slidingNodes() const {
    return {_coinIcon, _pauseMenu,  _avatarFrame, _avatar,        _lifeBarFrame,
            _lifeBar,  _lifeNumber, _coinCounter, _pointsCounter, _objectiveBox};
}

void GUILayer::changeInterfaceVisibility(bool visible, bool animated) {
    const GameState* state = getGameState();
    if (visible && state && state->getLevelInfo().mode == LevelLoader::Info::TUTORIAL_MODE) return;
    // The slide is relative, so repeating it would push the parts a second step away from their
    // places.
    if (_interfaceVisible == visible) return;
    // Must come before the notice is started, because runMiniMissionNotification shows nothing
    // while this flag is false.
    _interfaceVisible = visible;
    if (visible) runMiniMissionNotification();
    const float height = engine::Director::getInstance()->getWinSize().height;
    // Hiding moves up and showing moves down by the same amount, so a hide and a show cancel out.
    const float dy = height * SLIDE * (visible ? -1.0f : 1.0f);
    for (engine::Node* node : slidingNodes())
        if (node) slide(node, dy, visible, animated);
    changeEntityBarsVisibility(visible, animated);
}

void GUILayer::slide(engine::Node* node, float dy, bool visible, bool animated) {
    if (!animated) {
        node->setPosition(node->getPosition() + Vec2(0, dy));
        return;
    }
    if (visible) {
        node->runAction(elastic(engine::MoveBy::create(SHOW_DURATION, Vec2(0, dy)), true, ELASTIC_PERIOD));
        return;
    }
    // The elastic move covers HIDE_FIRST_PART of the way and an instant move covers the rest. With
    // a part of 0.6 and a dy of 200 that is 120 + 80 = 200: the sum must stay dy, or the next show
    // would miss the original place.
    node->runAction(engine::Sequence::create(
        elastic(engine::MoveBy::create(HIDE_DURATION, Vec2(0, HIDE_FIRST_PART * dy)), false, ELASTIC_PERIOD),
        engine::MoveBy::create(0, Vec2(0, (1 - HIDE_FIRST_PART) * dy))));
}

// Bars switch at once; the animated flag plays no part.
void GUILayer::changeEntityBarsVisibility(bool visible, bool) {
    for (EntityBar* bar : _entityBars) bar->setVisible(visible);
}

void GUILayer::update(float dt) {
    if (!_interfaceVisible) return;
    for (EntityBar* bar : _entityBars) bar->update(dt);
}

// A change of life runs the bar at one full bar per 0.5 s; a run without maximum life sets it at
// once instead of dividing by zero.
void GUILayer::animateLife(int oldLife, int newLife) {
    if (!_lifeBar) return;
    // Stops a fill still under way, or both would set the percentage in turn. The new one starts
    // from oldLife, wherever the old one had got to.
    _lifeBar->stopActionByTag(LIFE_BAR_ACTION_TAG);
    const GameState* state = getGameState();
    const int maxLife = state ? state->getMaxLife() : 0;
    // Going from 80 to 60 with a maximum of 100 takes 20 * 0.5 / 100 = 0.1 s. The absolute
    // difference makes healing and damage run at the same speed.
    const float duration =
        maxLife > 0 ? std::fabs(static_cast<float>(newLife - oldLife)) * LIFE_BAR_SECONDS / static_cast<float>(maxLife)
                    : 0.0f;
    MultiCallFunc* fill = MultiCallFunc::create(duration, [this, oldLife, newLife, maxLife](float t) {
        const float value = static_cast<float>(oldLife) + static_cast<float>(newLife - oldLife) * t;
        _lifeBar->setPercentage(maxLife > 0 ? value * 100.0f / static_cast<float>(maxLife) : 0.0f);
        // The fraction is cut off, so at 79.6 the number reads 79.
        if (_lifeNumber) _lifeNumber->setString(std::to_string(static_cast<int>(value)));
    });
    fill->setTag(LIFE_BAR_ACTION_TAG);
    _lifeBar->runAction(fill);
}

void GUILayer::pulseObjective() {
    if (!_objectiveText) return;
    const GameState* state = getGameState();
    if (state && state->getMission()) _objectiveText->setString(state->getMission()->getMissionMessage());
    // Both scales are absolute, so a pulse cut short by the next one still ends at 1 and the text
    // does not grow from pulse to pulse.
    _objectiveText->stopAllActions();
    _objectiveText->runAction(engine::Sequence::create(elastic(engine::ScaleTo::create(0.3f, 1.5f), true, 0.3f),
                                                       elastic(engine::ScaleTo::create(0.8f, 1.0f), true, 0.6f)));
}

// ---- entity bars ----

void GUILayer::addEntityBar(ActionEntity* entity, EntityBar::Type type) {
    EntityBar* bar = EntityBar::create(entity, type);
    if (!bar) return;
    addChild(bar);
    _entityBars.pushBack(bar);
}

void GUILayer::removeEntityBar(ActionEntity* entity) {
    // Collected first, because erasing from _entityBars while looping over it would upset the
    // loop. All bars of the entity go, not just the first.
    std::vector<EntityBar*> found;
    for (EntityBar* bar : _entityBars)
        if (bar->isAssociatedEntity(entity)) found.push_back(bar);
    for (EntityBar* bar : found) {
        bar->removeFromParent();
        _entityBars.eraseObject(bar);
    }
}

void GUILayer::removeAllEntityBars() {
    for (EntityBar* bar : _entityBars) bar->removeFromParent();
    _entityBars.clear();
}

// ---- combo and banners ----

void GUILayer::addComboLabel(int count) {
    // One label serves a whole combo. onComboChanged drops it when the combo ends, so the next
    // combo builds a new one.
    if (!_comboLabel) {
        _comboLabel = ComboLabel::create();
        if (!_comboLabel) return;
        addChild(_comboLabel);
        setRelativePosition(_comboLabel, Vec2(0.5f, COMBO_Y));
    }
    _comboLabel->newCombo(count);
}

void GUILayer::onComboChanged(int oldCombo, int newCombo) {
    if (newCombo == 0) {
        if (_comboLabel) _comboLabel->dismiss();
        _comboLabel = nullptr;
        // The ended combo's length is in oldCombo, as newCombo is already 0 here.
        if (oldCombo >= BIG_COMBO_FROM) {
            if (BigCombo* banner = BigCombo::create(oldCombo)) {
                addChild(banner);
                setRelativePosition(banner, Vec2(0.5f, COMBO_Y));
            }
        }
        return;
    }
    // A first hit is no combo yet: going from 0 to 1 shows nothing, and the label appears at 2.
    if (newCombo > 1) addComboLabel(newCombo);
}

void GUILayer::addGreatLabel(GreatLabelType type) { GreatLabel::play(this, type == WIN); }

namespace {

const Color3B NUMBER_RED{255, 0, 0};
const Color3B NUMBER_GREEN{0, 255, 0};
const Color3B NUMBER_YELLOW{255, 255, 0};
constexpr float BLINK = 0.05f;
constexpr float BLINK_DIM = 0.8f;

// For the CHARACTER category only damage or healing counts and a critical hit changes nothing; for
// the others only the critical flag counts.
Color3B numberColor(bool damage, AEClassification::Category category, bool critical) {
    if (category == AEClassification::CHARACTER) return damage ? NUMBER_RED : NUMBER_GREEN;
    return critical ? NUMBER_YELLOW : Color3B::WHITE;
}

// A damage rises and bursts; anything else hops sideways four times, shrinking, then bursts.
void moveNumber(GameLabel* label, bool rises) {
    // Measured once, before the burst enlarges the label, so the distances stay fixed.
    const float h = label->getBoundingBox().size.height;
    if (rises) {
        label->setPositionY(label->getPositionY() + 0.6f * h);
        label->runAction(engine::MoveBy::create(0.5f, Vec2(0, 0.8f * h)));
        // Runs beside the rise: the burst starts halfway, at 0.25 s, and removes the label at 0.5
        // s, just as the rise ends.
        label->runAction(engine::Sequence::create(
            engine::DelayTime::create(0.25f),
            engine::Spawn::create(engine::ScaleTo::create(0.25f, 3.0f), engine::FadeTo::create(0.25f, 0)),
            engine::RemoveSelf::create()));
        return;
    }
    const float d = engine::random::uniformInt(0, 1) == 0 ? -1.0f : 1.0f;
    const float dh = d * h;
    // Offsets are from each hop's start. The first hop ends one height up and the other three
    // return to that level; together they carry the label 0.5 + 0.35 + 0.22 + 0.11 = 1.18 heights
    // to one side.
    const struct {
        float duration;
        Vec2 end, first, second;
    } hops[] = {{0.45f, {0.5f * dh, h}, {0.1f * dh, h}, {0.4f * dh, 1.7f * h}},
                {0.32f, {0.35f * dh, 0}, {0.08f * dh, 0.5f * h}, {0.27f * dh, 0.5f * h}},
                {0.23f, {0.22f * dh, 0}, {0.05f * dh, 0.3f * h}, {0.17f * dh, 0.3f * h}},
                {0.12f, {0.11f * dh, 0}, {0.02f * dh, 0.1f * h}, {0.09f * dh, 0.1f * h}}};
    std::vector<engine::FiniteTimeAction*> path;
    for (const auto& hop : hops)
        path.push_back(engine::BezierBy::create(hop.duration, engine::BezierConfig{hop.first, hop.second, hop.end}));
    label->runAction(engine::Sequence::createWithArray(path));
    // The hops last 0.45 + 0.32 + 0.23 + 0.12 = 1.12 s, and so do this wait and burst, 0.77 +
    // 0.35. Change one and the other must follow, or the label vanishes in mid-hop or stands
    // still.
    label->runAction(engine::Sequence::create(
        engine::DelayTime::create(0.77f),
        engine::Spawn::create(engine::ScaleTo::create(0.35f, 3.0f), engine::FadeTo::create(0.35f, 0)),
        engine::RemoveSelf::create()));
}

void blinkNumber(GameLabel* label, const Color3B& fill) {
    // Each channel drops to four fifths: 255 becomes 204 and 0 stays 0. The zero-length tints
    // below switch between the two colours every 0.05 s until the label is removed.
    const Color3B dim(static_cast<uint8_t>(fill.r * BLINK_DIM), static_cast<uint8_t>(fill.g * BLINK_DIM),
                      static_cast<uint8_t>(fill.b * BLINK_DIM));
    label->runAction(engine::RepeatForever::create(
        engine::Sequence::create(engine::DelayTime::create(BLINK), engine::TintTo::create(0, dim),
                                 engine::DelayTime::create(BLINK), engine::TintTo::create(0, fill))));
}

}  // namespace

void GUILayer::addHPLabel(int amount, bool damage, const Vec2& position, AEClassification::Category category,
                          bool critical) {
    // An amount below 1 gets no number, but a critical strike still gets its banner below.
    if (amount >= 1) {
        const Color3B fill = numberColor(damage, category, critical);
        GameLabel::Config config(fill, critical ? 0.84f : 0.65f);
        if (GameLabel* label = GameLabel::create(std::to_string(amount), config)) {
            addChild(label);
            label->setPosition(position);
            // Only ordinary damage rises; healing and critical damage take the hopping path.
            moveNumber(label, damage && !critical);
            blinkNumber(label, fill);
        }
    }
    if (damage && critical) {
        Critical* banner = engine::createAutoreleased<Critical>();
        if (!banner) return;
        addChild(banner);
        banner->setPosition(position);
    }
}

// ---- side-objective notices ----

void GUILayer::miniMissionDidStateChange(MiniMission* mission) {
    if (!mission) return;
    _noticeQueue.pushBack(mission);
    // The mission on show stays at the front of the queue until endNotice, so a size of 1 means
    // nothing else was showing or waiting. If the interface is hidden, the mission waits for
    // changeInterfaceVisibility to start it.
    if (_noticeQueue.size() == 1) runMiniMissionNotification();
}

// One notice at a time: showing the display again while a notice is up does not repeat it.
void GUILayer::runMiniMissionNotification() {
    if (!_interfaceVisible || _noticeQueue.empty() || _currentNotice) return;
    MiniMission* mission = _noticeQueue.front();
    engine::Sprite* notice = makeNotice(mission);
    if (!notice) return;
    placeNotice(notice);
    _currentNotice = notice;
    showNoticeResult(notice, mission);
}

engine::Sprite* GUILayer::makeNotice(MiniMission* mission) {
    engine::Sprite* notice = engine::Sprite::createWithSpriteFrameName(NOTICE_FRAME);
    if (!notice) return nullptr;
    addChild(notice);
    GameLabel* text = GameLabel::create(mission->getDescription(),
                                        GameLabel::Config(Color3B::WHITE, NOTICE_BROWN, false, NOTICE_TEXT_SCALE));
    if (!text) return notice;
    notice->addChild(text);
    setRelativePosition(text, Vec2(0.5f, 0.5f));
    text->setHorizontalAlignment(engine::TextHAlignment::CENTER);
    text->setVerticalAlignment(engine::TextVAlignment::CENTER);
    const float width = notice->getContentSize().width * NOTICE_TEXT_WIDTH;
    const engine::Size before = text->getBoundingBox().size;
    // A notice 400 wide allows 300 for its text. Text that fits stays as it is; a single word
    // cannot be wrapped and is shrunk, so 400 wide gives a scale of 0.75; text with spaces is
    // wrapped instead.
    if (before.width <= width) return notice;
    if (text->getString().find(' ') == std::string::npos) {
        text->setScale(width / before.width);
        return notice;
    }
    text->setMaxWidth(width);
    text->setLineHeightWithFactor(NOTICE_LINE_HEIGHT);
    // Raised by twice the height that wrapping added: growing from 20 to 35 moves it up 30.
    text->setPositionY(text->getPositionY() + 2.0f * (text->getBoundingBox().size.height - before.height));
    return notice;
}

// Its top edge on the display's top centre, kept right of the life bar; it drops in from one
// notice height above.
void GUILayer::placeNotice(engine::Sprite* notice) {
    putPointOn(notice, Vec2(0.5f, 1), Vec2(getContentSize().width / 2, getContentSize().height));
    engine::SpriteFrame* ok = engine::SpriteFrameCache::getInstance()->getSpriteFrameByName(NOTICE_OK_FRAME);
    const float okWidth = ok ? ok->getOriginalSize().width : 0.0f;
    // Leaves room for the result icon, which sits on the notice's left edge. With the bar ending
    // at 300 and an icon 40 wide the limit is 336, so a notice 200 wide spanning 300 to 500 is
    // centred on 436. The interface slides only vertically, so this edge holds during a slide too.
    const float x0 = _lifeBarFrame->getBoundingBox().getMaxX() + 0.9f * okWidth;
    const engine::Rect box = notice->getBoundingBox();
    if (box.getMinX() < x0) notice->setPositionX(x0 + box.size.width / 2);
    // The resting place must be saved before the notice is lifted, as the drop moves to it.
    const Vec2 target = notice->getPosition();
    notice->setPositionY(target.y + box.size.height);
    notice->runAction(elastic(engine::MoveTo::create(NOTICE_MOVE, target), true, ELASTIC_PERIOD));
}

void GUILayer::showNoticeResult(engine::Sprite* notice, MiniMission* mission) {
    // Read when the notice is shown, not when it was queued; every state but SUCCEEDED counts as a
    // failure.
    const bool succeeded = mission->state == MiniMission::SUCCEEDED;
    engine::Sprite* icon = engine::Sprite::createWithSpriteFrameName(succeeded ? NOTICE_OK_FRAME : NOTICE_FAIL_FRAME);
    if (icon) {
        notice->addChild(icon);
        setRelativePosition(icon, Vec2(0, 0.5f));
        icon->setOpacity(0);
        icon->setScale(NOTICE_ICON_SCALE);
    }
    const float height = notice->getContentSize().height;
    // Without an icon the notice runs the sequence itself, with a plain wait of the same length,
    // so the sound and the departure keep their timing.
    engine::Node* shown = icon ? static_cast<engine::Node*>(icon) : notice;
    engine::FiniteTimeAction* appear =
        icon ? static_cast<engine::FiniteTimeAction*>(engine::Spawn::create(
                   engine::FadeTo::create(NOTICE_ICON_TIME, 255), engine::ScaleTo::create(NOTICE_ICON_TIME, 1.0f)))
             : engine::DelayTime::create(NOTICE_ICON_TIME);
    shown->runAction(engine::Sequence::create(
        appear, engine::CallFunc::create([this, notice, succeeded, height]() {
            AudioManager::getInstance()->playSFX(succeeded ? NOTICE_OK_SOUND : NOTICE_FAIL_SOUND);
            // Leaving starts at 0.5 + 1 = 1.5 s, after the 1 s drop from placeNotice has ended, so
            // the two moves do not fight over the position. endNotice follows at 2.5 s.
            notice->runAction(engine::Sequence::create(
                engine::DelayTime::create(NOTICE_STAY),
                elastic(engine::MoveBy::create(NOTICE_MOVE, Vec2(0, height)), false, NOTICE_LEAVE_PERIOD),
                engine::CallFunc::create([this, notice]() { endNotice(notice); })));
        })));
}

// The notice has left: the next one starts, then this one goes.
void GUILayer::endNotice(engine::Node* notice) {
    // Keeps the notice alive through its own removal, as this runs from one of its actions.
    const engine::RefPtr<engine::Node> keep(notice);
    // Cleared before the next notice is started, because runMiniMissionNotification refuses while
    // one is current. The finished mission must leave the front of the queue first too, or it
    // would be shown again.
    if (_currentNotice == notice) _currentNotice = nullptr;
    if (!_noticeQueue.empty()) _noticeQueue.erase(0);
    if (!_noticeQueue.empty()) runMiniMissionNotification();
    notice->removeFromParent();
}

// Takes down the combo label and the current notice and forgets both, so a later combo or notice
// builds its own. Entity bars are left to removeAllEntityBars.
void GUILayer::clear() {
    if (_comboLabel) _comboLabel->dismiss();
    _comboLabel = nullptr;
    if (_currentNotice) _currentNotice->removeFromParent();
    _currentNotice = nullptr;
}

}  // namespace morvane
