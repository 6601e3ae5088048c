/*
 * Plays a dialogue line by line over a run that is held still until the scene is dismissed. Script
 * rows are turned into messages up front, with unplayable rows dropped and texts looked up; from
 * then on the scene works from that list and the cursor `_index`, which climbs from -1 to the line
 * count. Taps, the back key and the opening itself all go through `displayNextMessage`, which
 * rebuilds the speaking side, the bubble, the map and the flash. Initialisation pauses the run and
 * shows the first line before the layer has a parent, so an empty dialogue can close only once it
 * has been added. The dismissal then restores the phase saved by the pause.
 */
#include "menus/StoryLayer.h"

#include <algorithm>

#include "app/GraphicsManager.h"
#include "app/LocalizableManager.h"
#include "app/NavigationManager.h"
#include "app/Utilities.h"
#include "characters/SpineSkeleton.h"
#include "engine/base/Log.h"
#include "engine/render/Sprite.h"
#include "menus/StorySpeaker.h"
#include "platform/AnalyticsManager.h"
#include "run/GUILayer.h"
#include "run/GameData.h"
#include "run/GameLayer.h"
#include "run/GameScene.h"
#include "run/GameState.h"
#include "ui/GameLabel.h"
#include "ui/NodePlacement.h"
#include "ui/SpeechBubble.h"

namespace morvane {
namespace {

using Mode = LevelLoader::Info::Mode;

// The first-time-user steps of the first dialogues: sent when the first line shows and when the
// last one closes.
struct FtueTalk {
    Mode mode;
    const char* world;
    const char* level;
    StoryLayer::Type type;
    const char* start;
    const char* end;
};
// `ftueTalkOf` compares mode, moment, world and level together, so the tutorial's 1-1 and the
// story's 1-1 stay apart. A dialogue without a row here sends no step.
const FtueTalk kFtueTalks[] = {
    {LevelLoader::Info::TUTORIAL_MODE, "1", "1", StoryLayer::BEFORE_LEVEL, "Talk_1_Start", "Talk_1_End"},
    {LevelLoader::Info::TUTORIAL_MODE, "1", "1", StoryLayer::AFTER_LEVEL, "Talk_2_Start", "Talk_2_End"},
    {LevelLoader::Info::PRIMARY_MODE, "1", "1", StoryLayer::BEFORE_LEVEL, "Talk_3_Start", "Talk_3_End"},
};

const engine::Color3B kTextFill(255, 255, 255);
const engine::Color3B kTextStroke(101, 101, 101);
constexpr float kTextScale = 0.42f;
// A share of the layer's width, not pixels: on a layer 1000 wide the bubble is configured for at
// most 450.
constexpr float kBubbleMaxWidth = 0.45f;
const engine::Vec2 kBubblePosition(0.5f, 0.8f);
const engine::Vec2 kMapPosition(0.5f, 0.4f);
constexpr float kMapScale = 0.4f;
// Index 0 is the left side and 1 the right. `addSpeaker` and the fallback in `addFlash` both read
// it, so flash and figure stay in line.
constexpr float kSpeakerX[] = {0.2f, 0.8f};
// The minus sign does the mirroring. `setScaleX` replaces the horizontal scale, so the 3 sets the
// figure's width as well.
constexpr float kFacingScaleX = -3.0f;
constexpr float kFlashWidth = 0.5f;
constexpr float kFlashHeight = 1.2f;
constexpr float kFlashY = 0.25f;
// Below the speakers, bubble, map and icons, so the flash lies behind them.
constexpr int kFlashZ = 0;
constexpr int kSpeakerZ = 1;
constexpr int kBubbleZ = 1;
constexpr int kMapZ = 1;
constexpr int kIconsZ = 2;

// Whether the line can be played; says why not, with its place, when it cannot.
bool playable(const StoryScript::Script& script, const StoryScript::Line& line) {
    const std::string problem = StoryScript::problemOf(line);
    if (problem.empty()) return true;
    engine::Log::format("Story: %s has a bad %s; the line is skipped", StoryScript::placeOf(script, line).c_str(),
                        problem.c_str());
    return false;
}

// Needs a line that `playable` has accepted: `heroNames` is cast to an unsigned count, and a
// negative one would turn into a huge number of arguments.
std::string lineText(const StoryScript::Script& script, const StoryScript::Line& line, const std::string& heroName) {
    const std::string key = StoryScript::keyOf(script, line);
    const engine::SafeFormat::Args names(static_cast<size_t>(line.heroNames), engine::FormatArg(heroName));
    const std::string text = LocalizableManager::getInstance()->getFormattedStringForKey(key, names);
    // A missing text comes back as its own key with the name filled in, so the same result is
    // built here to compare with. For the key "STORY_2_3_START_01 %s" and a hero called Bo,
    // getting "STORY_2_3_START_01 Bo" means that there is no translation.
    if (text == engine::SafeFormat::format(key, names, key)) {
        engine::Log::format("Story: %s: the text \"%s\" is missing from the localisation",
                            StoryScript::placeOf(script, line).c_str(), key.c_str());
    }
    return text;
}

// The hero stands on the left as drawn and everyone else on the right, mirrored. Speaker and
// expression are cast straight from the script's numbers, so the enums in `Message` must keep the
// values the table uses: a row with speaker 1 and expression 5 becomes SHOPKEEPER with THE_LOOK.
StoryLayer::Message messageOf(const StoryScript::Line& line, const std::string& text) {
    const bool hero = line.character == StoryScript::HERO;
    return StoryLayer::Message(text, static_cast<StoryLayer::Message::Character>(line.character),
                               hero ? StoryLayer::Message::LEFT : StoryLayer::Message::RIGHT,
                               hero ? StoryLayer::Message::AS_DRAWN : StoryLayer::Message::MIRRORED,
                               static_cast<StoryLayer::Message::State>(line.state), line.map);
}

void preloadSpeakers(const std::vector<StoryLayer::Message>& messages) {
    std::vector<std::string> loaded;
    const Card::Id hero = NavigationManager::getInstance()->character;
    for (const StoryLayer::Message& message : messages) {
        const std::string skeleton = StorySpeaker::skeletonOf(message.character, hero);
        // Duplicates are found by skeleton name rather than by speaker, so two speakers that share
        // a skeleton load it once. A speaker without a skeleton name is passed over.
        if (skeleton.empty() || std::find(loaded.begin(), loaded.end(), skeleton) != loaded.end()) continue;
        GraphicsManager::getInstance()->preloadSpine(skeleton, "", false);
        loaded.push_back(skeleton);
    }
}

const FtueTalk* ftueTalkOf(StoryLayer::Type type) {
    const NavigationManager* navigation = NavigationManager::getInstance();
    for (const FtueTalk& talk : kFtueTalks) {
        if (talk.mode == navigation->mode && talk.type == type && navigation->worldId == talk.world &&
            navigation->levelId == talk.level) {
            return &talk;
        }
    }
    return nullptr;
}

}  // namespace

// ---- the script ----

std::string StoryLayer::heroName() {
    // The character's `name` is a localisation key, not the text to show, hence the second lookup.
    const std::string key = GameData::getInstance()->getCharacter(NavigationManager::getInstance()->character).name;
    return LocalizableManager::getInstance()->getFormattedStringForKey(key, {});
}

std::vector<StoryLayer::Message> StoryLayer::messagesOf(const StoryScript::Script& script,
                                                        const std::string& heroName) {
    std::vector<Message> lines;
    for (const StoryScript::Line& line : script.lines) {
        // The check has to come first, because `lineText` relies on the name count being in range.
        if (playable(script, line)) lines.push_back(messageOf(line, lineText(script, line, heroName)));
    }
    return lines;
}

std::vector<StoryLayer::Message> StoryLayer::messages(Type type) {
    const NavigationManager* navigation = NavigationManager::getInstance();
    const StoryScript::Script* script =
        StoryScript::find(navigation->mode, navigation->worldId, navigation->levelId, type);
    if (!script) return {};
    std::vector<Message> lines = messagesOf(*script, heroName());
    preloadSpeakers(lines);
    return lines;
}

// Builds the full list to answer, so asking also writes the log lines for bad rows and loads the
// speakers' skeletons. A script whose rows are all dropped counts as no dialogue.
bool StoryLayer::needsDisplay(Type type) { return !messages(type).empty(); }

// ---- life ----

StoryLayer* StoryLayer::create(Type type) {
    return engine::createAutoreleasedWith<StoryLayer>([type](StoryLayer* layer) { return layer->init(type); });
}

StoryLayer* StoryLayer::createWithMessages(Type type, const std::vector<Message>& messages) {
    return engine::createAutoreleasedWith<StoryLayer>(
        [&](StoryLayer* layer) { return layer->initWithMessages(type, messages); });
}

// Gives back the skeleton that `initWithMessages` preloads. The icons' skeleton also draws the
// map, so it has to stay loaded as long as the layer can show either.
StoryLayer::~StoryLayer() { GraphicsManager::getInstance()->unloadSpine(StorySpeaker::ICONS_SKELETON); }

bool StoryLayer::init(Type type) { return initWithMessages(type, messages(type)); }

bool StoryLayer::initWithMessages(Type type, const std::vector<Message>& messages) {
    if (!ModalLayer::initWithType(BARE)) return false;
    GraphicsManager::getInstance()->preloadSpine(StorySpeaker::ICONS_SKELETON, "", false);
    setIntroDuration(0.0f);
    // Must be set before `pauseRun` and `displayNextMessage`, which use it to choose the layers to
    // hold and the step to send.
    _type = type;
    _messages = messages;
    // Lists passed to `createWithMessages` have not been through `messages`, so their skeletons
    // are loaded here. For a script's own lines this repeats the earlier request.
    preloadSpeakers(_messages);
    _index = -1;
    // Holds input for `INPUT_DELAY`, 0.3 seconds, so that a tap left over from the run does not
    // skip the first line.
    _openingBlock.hold();
    scheduleOnce([this](float) { _openingBlock.release(); }, INPUT_DELAY, ENABLE_USER_INTERACTION_KEY);
    pauseRun();
    // Moves `_index` from -1 to 0 and shows the first line. With no messages, 0 already equals the
    // count: the closing step is sent, nothing is drawn, and the dismissal waits for
    // `didAddAsModal`.
    displayNextMessage();
    return true;
}

void StoryLayer::cleanup() {
    // The layer can be torn down before the timer has fired, and the block must not outlive it.
    // After a normal opening this is a second release.
    _openingBlock.release();
    ModalLayer::cleanup();
}

void StoryLayer::onEnter() {
    ModalLayer::onEnter();
    (_type == BEFORE_LEVEL ? _startReport : _endReport).shown();
}

void StoryLayer::onExit() {
    ModalLayer::onExit();
    (_type == BEFORE_LEVEL ? _startReport : _endReport).closed();
}

void StoryLayer::didAddAsModal() {
    // A dialogue without lines ends as soon as it is shown.
    if (_index >= static_cast<int>(_messages.size())) dismiss(false);
}

void StoryLayer::didDismiss(bool) { resumeRun(); }

namespace {

// What the dialogue holds still: the world, the layer above the display and, before the level, the
// display.
std::vector<engine::Node*> heldLayersOf(GameScene* run, StoryLayer::Type type) {
    std::vector<engine::Node*> layers = {run->getGameLayer(), run->getOverlayLayer()};
    if (type == StoryLayer::BEFORE_LEVEL) layers.push_back(run->getGUILayer());
    // The run may lack some of these layers; null entries are taken out so that callers can use
    // each pointer directly.
    layers.erase(std::remove(layers.begin(), layers.end(), nullptr), layers.end());
    return layers;
}

}  // namespace

void StoryLayer::pauseRun() {
    // Set even when there is no run to pause; `resumeRun` then clears it and finds nothing to
    // restore.
    _runPaused = true;
    GameScene* run = GameScene::searchGameScene();
    if (!run || !run->getGameState()) return;
    // Must be read before the phase is set to PAUSED below, or resuming would put the run back
    // into the pause.
    _savedPhase = run->getGameState()->getPhase();
    for (engine::Node* layer : heldLayersOf(run, _type)) Utilities::pauseTreeWithExceptions(layer, {});
    run->getGameState()->setState(PAUSED);
    if (GameLayer* world = run->getGameLayer()) world->addBlur();
    if (GUILayer* display = run->getGUILayer()) display->changeInterfaceVisibility(false, true);
}

void StoryLayer::resumeRun() {
    if (!_runPaused) return;
    // Cleared before the work, so a second call returns at once and cannot set an outdated phase
    // again.
    _runPaused = false;
    GameScene* run = GameScene::searchGameScene();
    if (!run || !run->getGameState()) return;
    // The list is worked out anew from `_type`, which is not changed after initialisation, so the
    // same kinds of layers are resumed as were paused.
    for (engine::Node* layer : heldLayersOf(run, _type)) Utilities::resumeTree(layer);
    run->getGameState()->setState(static_cast<GameStatePhase>(_savedPhase));
    if (GameLayer* world = run->getGameLayer()) world->removeBlur();
}

// ---- input ----

bool StoryLayer::touchBegan(engine::Touch*, engine::Event*) { return true; }

void StoryLayer::touchEnded(engine::Touch*, engine::Event*) { displayNextMessage(); }

bool StoryLayer::didTapAndroidBackButton() {
    displayNextMessage();
    return true;
}

// ---- lines ----

void StoryLayer::sendFtueStep(bool closing) const {
    if (const FtueTalk* talk = ftueTalkOf(_type)) {
        AnalyticsManager::getInstance()->sendFtueEvent(closing ? talk->end : talk->start);
    }
}

// Hands out the addresses of the member slots, so that `displayNextMessage` and `clearLine` can
// replace or clear a side's figure and icons without knowing which side it is.
StoryLayer::Side StoryLayer::sideOf(Message::Position position) {
    if (position == Message::LEFT) return {&_leftSpeaker, &_leftIcons};
    return {&_rightSpeaker, &_rightIcons};
}

void StoryLayer::displayNextMessage() {
    // A tap during typing is spent on completing the text; `_index` stays where it is and the next
    // tap moves on.
    if (_label && _label->isRPGWriting()) {
        _label->cancelRPGWriting();
        return;
    }
    const int count = static_cast<int>(_messages.size());
    // Once the end is reached `_index` equals the count, and further taps stop here, so the
    // closing step is not sent twice. With three lines the cursor goes 0, 1, 2 and then 3, which
    // closes.
    if (_index >= count) return;
    ++_index;
    if (_index == count) {
        sendFtueStep(true);
        // Before the scene is shown it closes once it is (see didAddAsModal).
        if (getParent()) dismiss(false);
        return;
    }
    if (_index == 0) sendFtueStep(false);

    const Message& message = _messages[_index];
    const Side side = sideOf(message.position);
    const Side other = sideOf(message.position == Message::LEFT ? Message::RIGHT : Message::LEFT);
    // A figure is kept only if its character also spoke the line before. In TUTORIAL_1_1_START the
    // speakers alternate 1, 0, 1, so the third line builds the shopkeeper anew, and the new figure
    // is free of the dimming it got during the second.
    const bool stays = *side.speaker && (_index == 0 || _messages[_index - 1].character == message.character);
    clearLine(side, stays);
    hideMap();
    dim(other);

    engine::Node* icons = engine::Node::create();
    addChild(icons, kIconsZ);
    // May be null when the figure cannot be made; the line's text, map and flash are still shown.
    SpineSkeleton* speaker = stays ? *side.speaker : addSpeaker(message);
    if (speaker && StorySpeaker::canFace(message.character) && message.face == Message::MIRRORED) {
        speaker->setScaleX(kFacingScaleX);
    }
    StorySpeaker::express(speaker, message.character, message.state, icons);
    *side.speaker = speaker;
    *side.icons = icons;

    showText(message);
    showMap(message.map);
    // Starts only after `showText` has measured and placed the bubble. `_label` is null if either
    // the label or its bubble failed, and then the next tap simply moves on.
    if (_label) _label->RPGWriting();
    addFlash(speaker, message.position);
}

void StoryLayer::clearLine(const Side& side, bool keepSpeaker) {
    if (!keepSpeaker && *side.speaker) {
        (*side.speaker)->removeFromParent();
        *side.speaker = nullptr;
    }
    // Icons belong to one line's expression, so they go even when the figure stays.
    if (*side.icons) {
        (*side.icons)->removeFromParent();
        *side.icons = nullptr;
    }
    if (_bubble) {
        _bubble->removeFromParent();
        _bubble = nullptr;
        // The label was handed to the bubble and goes with it; a pointer left behind would be read
        // by the typing check on the next tap.
        _label = nullptr;
    }
    if (_flash) {
        _flash->removeFromParent();
        _flash = nullptr;
    }
}

void StoryLayer::hideMap() {
    if (!_map) return;
    SpineSkeleton* map = _map;
    // The slot is emptied before the exit plays, so a new map can take it while the old one is
    // still leaving. The old map is then reached through the local pointer, and its pending enter
    // callback sees that it is no longer the current one.
    _map = nullptr;
    map->runAnimation(0, MAP_EXIT, false);
    // A map whose exit cannot play goes at once.
    if (!map->executeBlockOnCompletion(
            0, [map] { map->removeFromParent(); }, false))
        map->removeFromParent();
}

void StoryLayer::dim(const Side& side) {
    if (SpineSkeleton* speaker = *side.speaker) {
        speaker->setOpacity(DIMMED_OPACITY);
        // Reaches direct children only, not deeper descendants.
        for (engine::Node* child : speaker->getChildren()) child->setOpacity(DIMMED_OPACITY);
    }
    if (engine::Node* icons = *side.icons) {
        for (engine::Node* child : icons->getChildren()) child->setOpacity(DIMMED_OPACITY);
    }
}

SpineSkeleton* StoryLayer::addSpeaker(const Message& message) {
    SpineSkeleton* speaker = StorySpeaker::create(message.character);
    if (!speaker) {
        // `_index + 1` counts the lines that were kept, so after a skipped row it is lower than
        // the number in the script.
        engine::Log::format("Story: line %d has no figure for speaker %d", _index + 1,
                            static_cast<int>(message.character));
        return nullptr;
    }
    addChild(speaker, kSpeakerZ);
    setRelativePosition(speaker, engine::Vec2(kSpeakerX[message.position == Message::LEFT ? 0 : 1],
                                              StorySpeaker::heightOf(message.character)));
    speaker->setPerfectOpacity(true, 0.5f);
    return speaker;
}

void StoryLayer::showText(const Message& message) {
    _label = GameLabel::create(message.text, GameLabel::Config(kTextFill, kTextStroke, false, kTextScale));
    if (!_label) return;
    const engine::Size& size = getContentSize();
    SpeechBubble::Config config(kBubbleMaxWidth * size.width);
    if (message.state == Message::ANGRY) config.effects.push_back(SpeechBubble::Config::SHAKE);
    config.tail.shown = true;
    config.tail.horizontal =
        message.position == Message::LEFT ? SpeechBubble::Config::Tail::LEFT : SpeechBubble::Config::Tail::RIGHT;
    config.tail.vertical = SpeechBubble::Config::Tail::BOTTOM;
    config.keepBodyOffTail = false;
    _bubble = SpeechBubble::create(_label, config);
    // Without a bubble the label is not in the scene, so it is dropped too and no typing starts.
    if (!_bubble) {
        _label = nullptr;
        return;
    }
    addChild(_bubble, kBubbleZ);
    setRelativePosition(_bubble, kBubblePosition);
    const float halfHeight = _bubble->getContentSize().height / 2;
    // Keeps a tall bubble from running over the top edge. On a layer 1000 high the centre is at
    // 800; a bubble 500 high would reach 1050, so its centre moves down to 750.
    if (_bubble->getPositionY() + halfHeight > size.height) _bubble->setPositionY(size.height - halfHeight);
}

void StoryLayer::showMap(Message::Map map) {
    if (map == 0) return;
    _map = SpineSkeleton::createWithName(StorySpeaker::ICONS_SKELETON);
    if (!_map) return;
    _map->setScale(kMapScale);
    addChild(_map, kMapZ);
    setRelativePosition(_map, kMapPosition);
    _map->runAnimation(0, MAP_ENTER, false);
    // The callback compares this pointer with `_map`, so a map that was hidden or replaced while
    // entering does not start its loop. For map 3 the loop is "MAPA WORLD 3".
    SpineSkeleton* shown = _map;
    const std::string loop = MAP_WORLD + std::to_string(map);
    _map->executeBlockOnCompletion(
        0,
        [this, shown, loop] {
            if (_map == shown) shown->runAnimation(0, loop, true);
        },
        false);
}

void StoryLayer::addFlash(SpineSkeleton* speaker, Message::Position position) {
    _flash = engine::Sprite::createWithSpriteFrameName(FLASH_FRAME);
    if (!_flash) return;
    const engine::Size& size = getContentSize();
    const engine::Size own = _flash->getContentSize();
    // Guards the divisions below. On a layer 1000 wide a frame 250 wide gets an x scale of 0.5 *
    // 1000 / 250 = 2 and so covers half the width.
    if (own.width > 0 && own.height > 0) {
        _flash->setScaleX(kFlashWidth * size.width / own.width);
        _flash->setScaleY(kFlashHeight * size.height / own.height);
    }
    // Without a figure the flash goes where it would have stood: 800 for the right side of a layer
    // 1000 wide.
    const float x = speaker ? speaker->getPositionX() : kSpeakerX[position == Message::LEFT ? 0 : 1] * size.width;
    _flash->setPosition(x, kFlashY * size.height);
    addChild(_flash, kFlashZ);
}

}  // namespace morvane
