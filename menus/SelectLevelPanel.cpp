/*
 * Builds the pre-level panel inside the map layer and takes it down again. Opening reads the level
 * from the navigation state, fades the map out and lays the parts into one container, in an order
 * that matters because later parts are placed against the paper, the stats frame or the world
 * frame. Picking a hero runs showHero, which updates the stand, badges, tint and the lock on PLAY.
 * PLAY passes through playCheck, which starts the run or puts a dialog in front of it. Closing
 * empties the stored references first, then restores the map after a timed fade.
 */
#include "menus/SelectLevelPanel.h"

#include <cfloat>
#include <deque>

#include "app/AudioManager.h"
#include "app/CallbackRef.h"
#include "app/LocalizableManager.h"
#include "app/NavigationManager.h"
#include "app/SceneManager.h"
#include "app/Utilities.h"
#include "app/UtilitiesColor.h"
#include "characters/CharacterData.h"
#include "characters/CharacterStand.h"
#include "data/Inventory.h"
#include "data/PlayerData.h"
#include "data/RetryData.h"
#include "data/ShopData.h"
#include "engine/actions/ActionComposite.h"
#include "engine/actions/ActionEase.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/base/SafeFormat.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Menu.h"
#include "menus/MenuScene.h"
#include "menus/MenuTopLayer.h"
#include "menus/PreLevelChecks.h"
#include "menus/SelectLevelLayer.h"
#include "menus/SelectLevelStat.h"
#include "menus/SelectLevelWorldMarker.h"
#include "meta/CardNode.h"
#include "meta/CharacterScroll.h"
#include "platform/AdManager.h"
#include "platform/AnalyticsHelper.h"
#include "platform/AnalyticsManager.h"
#include "run/GameData.h"
#include "run/GameMission.h"
#include "run/GameScene.h"
#include "run/WorldState.h"
#include "runscreens/TutorialManager.h"
#include "ui/FadeAllTo.h"
#include "ui/GameLabel.h"
#include "ui/HelpBubble.h"
#include "ui/MenuLock.h"
#include "ui/NodePlacement.h"
#include "ui/RetryClock.h"

namespace morvane {
namespace {

using Products = AnalyticsManager::Products;
using ProductLine = AnalyticsManager::ProductLine;
constexpr LevelLoader::Info::Mode kStory = LevelLoader::Info::PRIMARY_MODE;
constexpr int kWeaponTutorial = TutorialManager::WEAPON_UPGRADE;
constexpr int kFtuePlayLevels = 8;
// Horizontal distance between reward cards as a fraction of the paper: three cards sit at 0.13,
// 0.305 and 0.48.
constexpr float kRewardStep = 0.175f;

bool isZero(float seconds) { return seconds <= FLT_EPSILON; }

// A frame that can't be found gives a plain empty sprite, so callers use the result without a null
// check.
engine::Sprite* sprite(const std::string& frame) {
    engine::Sprite* made = engine::Sprite::createWithSpriteFrameName(frame);
    return made ? made : engine::Sprite::create();
}

std::string text(const std::string& key) { return LocalizableManager::getInstance()->getStringForKey(key); }

// The table follows the numeric order of Rank, so reordering that enum would change the pictures.
const char* rankFrame(Rank rank) {
    static const char* const frames[] = {"modal_skill_s.png", "modal_skill_a.png", "modal_skill_b.png",
                                         "modal_skill_c.png", "modal_skill_no_rank.png"};
    const int index = static_cast<int>(rank);
    // A value outside 0 to 4 falls back to the last picture, the one for no rank.
    return frames[index >= 0 && index < 5 ? index : 4];
}

// Each badge's help bubble: the plain one when the stat is met, the one suggesting the need otherwise.
struct BadgeRow {
    BubbleLayer* (*plain)(engine::Node*);
    // The extra int is the value the level asks for, taken from the badge when it is tapped.
    BubbleLayer* (*suggested)(engine::Node*, int);
};
// Indexed by the number of SelectLevelStat::Type. The order strength, toughness, dexterity must
// match the two arrays in checkStats.
const BadgeRow kBadgeRows[3] = {{&HelpBubble::strength, &HelpBubble::strengthSuggested},
                                {&HelpBubble::toughness, &HelpBubble::toughnessSuggested},
                                {&HelpBubble::dexterity, &HelpBubble::dexteritySuggested}};

// Reports openings of the panel for levels 1 to 8 of world 1; other worlds and higher levels send
// nothing.
void sendStageSteps(const LevelLoader::Info& info) {
    if (info.world != "1") return;
    AnalyticsManager* analytics = AnalyticsManager::getInstance();
    // Asked before the ordinary event goes out below; the other way round, the first opening of
    // level 2 would already count as a repeat.
    if (info.name == "2" && analytics->isFtueEventSent("Show_Stage_2")) analytics->sendFtueEvent("Show_Stage_2_again");
    const int number = Utilities::stoi(info.name);
    if (number >= 1 && number <= kFtuePlayLevels) analytics->sendFtueEvent("Show_Stage_" + std::to_string(number));
}

// Called from play and not from playCheck, so a tap on PLAY that ends in a dialog isn't counted as
// a start.
void sendPlaySteps(const LevelLoader::Info& info) {
    const int number = Utilities::stoi(info.name);
    if (info.world == "1" && number >= 1 && number <= kFtuePlayLevels) {
        AnalyticsManager::getInstance()->sendFtueEvent("Level_Play_" + std::to_string(number));
    }
}

}  // namespace

SelectLevelPanel::~SelectLevelPanel() = default;

// ---- opening ----

void SelectLevelPanel::open(float duration) {
    const NavigationManager* navigation = NavigationManager::getInstance();
    // The level is read once here and kept for the life of the panel; the title, needs, mission
    // and rewards come from this copy.
    _info =
        LevelLoader::getInstance()->getLevelInfoWithLevel(navigation->mode, navigation->worldId, navigation->levelId);
    _data = WorldState::getInstance()->getLevelData(navigation->mode, navigation->worldId, navigation->levelId);
    // Decided once at opening. It governs both whether the clock is shown and whether play uses up
    // a retry, so the two agree even if the level's state changes meanwhile.
    _retryFlag = PreLevelChecks::hasRetries(_data.state);
    sendStageSteps(_info);
    fadeMapOut(duration);
    engine::Node* container = engine::Node::create();
    _map.addChild(container);
    _container = container;
    _map.setTitleText("", ModalLayer::NO_TITLE, true);
    _map.setTitleText(text("SELECT CHARACTER"), ModalLayer::GREEN, true);
    // The map's own menu and its level buttons stay disabled until the delayed step at the end of
    // close enables them again.
    if (engine::Menu* menu = _map.getModalLayerMenu()) menu->setEnabled(false);
    if (engine::Menu* levels = _map.getLevelMenu()) levels->setEnabled(false);
    if (SelectLevelWorldMarker* marker = _map.getWorldMarker()) marker->setVisible(false);
    addExitButton();
    // The paper and stats frame come before the parts measured against them, and the world frame
    // before the clock that hangs on it. The hero comes last, because showing one touches the
    // badges, the tinted nodes and PLAY.
    addPaper();
    addBadges();
    addMissionCard();
    addRewards();
    addPlayButton();
    addWorldFrame();
    if (_retryFlag) addRetryClock();
    PlayerData* player = PlayerData::getInstance();
    CharacterData* hero = player->getCharacterData(navigation->character);
    // An unknown hero falls back to the first one the player data lists. With no heroes at all the
    // pointer stays null, and showHero then does nothing.
    if (!hero) {
        const std::vector<CharacterData*> all = player->getAllCharactersData();
        hero = all.empty() ? nullptr : all.front();
    }
    addCharacterScroll(hero);
    showHero(hero, true);
    // With a duration of 0 the panel is simply there. Otherwise input is held for the length of
    // the fade, and the release runs as an action of the map layer.
    if (!isZero(duration)) {
        container->runAction(FadeAllTo::create(duration, 255, true, 0.3f));
        _openBlock.hold();
        _map.runAction(engine::Sequence::create(engine::DelayTime::create(duration),
                                                engine::CallFunc::create([this] { _openBlock.release(); })));
    }
}

// Walks the world container breadth first and collects nodes by name, including shadows nested
// under other shadows. The pointers are raw, so they suit immediate use; close turns them into
// weak references before it waits.
std::vector<engine::Node*> SelectLevelPanel::shadows() const {
    std::vector<engine::Node*> found;
    std::deque<engine::Node*> queue{_map.getWorldContainer()};
    while (!queue.empty()) {
        engine::Node* node = queue.front();
        queue.pop_front();
        for (engine::Node* child : node->getChildren()) {
            if (child->getName() == SelectLevelLayer::SHADOW_NAME) found.push_back(child);
            queue.push_back(child);
        }
    }
    return found;
}

// Shadows get their own quick fade and are handed to the container's fade as a separate list,
// since their resting opacity is 150 and not 255. The container is hidden at the end, which is why
// close has to make it visible again.
void SelectLevelPanel::fadeMapOut(float duration) {
    const std::vector<engine::Node*> found = shadows();
    for (engine::Node* shadow : found) shadow->runAction(engine::FadeTo::create(0.3f, 0));
    if (engine::Menu* menu = _map.getModalLayerMenu()) menu->runAction(FadeAllTo::create(duration, 0, false, 0.0f));
    _map.getWorldContainer()->runAction(
        engine::Sequence::create(FadeAllTo::create(duration, 0, false, 0.0f, found), engine::Hide::create()));
}

void SelectLevelPanel::addExitButton() {
    engine::Sprite* exit = sprite(ModalLayer::EXIT_BUTTON_FRAME);
    _container->addChild(exit);
    engine::Node* inner = _map.getInnerLayer();
    const engine::Size size = exit->getBoundingBox().size;
    const engine::Vec2 anchor = exit->getAnchorPoint();
    // The top right corner of the inner layer, carried through world space because the button
    // lives in the panel's container.
    const engine::Vec2 corner = _container->convertToNodeSpace(
        inner->convertToWorldSpace(engine::Vec2(inner->getContentSize().width, inner->getContentSize().height)));
    // Whatever the anchor, the button reaches 0.3 of its width past the corner and 0.2 of its
    // height above it. A 100 by 100 button with a centred anchor is placed 20 left of the corner
    // and 30 below it.
    exit->setPosition(corner + engine::Vec2((anchor.x - 1.0f) * size.width + 0.3f * size.width,
                                            (anchor.y - 1.0f) * size.height + 0.2f * size.height));
    if (ScalableItem* button = Utilities::becomeButton(exit, [this](ScalableItem*, engine::Node*) { close(); })) {
        button->setSFX(ModalLayer::EXIT_BUTTON_SFX);
    }
}

void SelectLevelPanel::addPaper() {
    engine::Sprite* paper = sprite("modal_paper.png");
    _container->addChild(paper);
    setRelativePositionForNode(paper, engine::Vec2(0.68f, 0.48f), _map.getInnerLayer());
    paper->setScale(2.0f);
    _paper = paper;
    engine::Sprite* frame = sprite("select_character_stats_frame.png");
    // A sibling of the paper and not its child, so the paper's scale of 2 doesn't enlarge the
    // frame or what is laid over it.
    _container->addChild(frame);
    setRelativePositionForNode(frame, engine::Vec2(0.5f, 0.6f), paper);
    _statsFrame = frame;
}

void SelectLevelPanel::addBadges() {
    engine::Node* above = nullptr;
    for (int type = 0; type < 3; ++type) {
        SelectLevelStat* badge = SelectLevelStat::create(static_cast<SelectLevelStat::Type>(type));
        // A badge that can't be made is skipped: its slot stays empty, the next one moves up under
        // the last badge placed, and playCheck counts the empty slot as met.
        if (!badge) continue;
        _container->addChild(badge);
        if (!above) {
            setRelativePositionForNode(badge, engine::Vec2(0.66f, 0.735f), _statsFrame.get());
        } else {
            const engine::Rect box = above->getBoundingBox();
            const float height = badge->getBoundingBox().size.height;
            // Tucks the badge's top 8 percent into the one above, for a centred anchor. If the
            // upper box spans 200 to 300 and this badge is 100 high, its centre goes to 208 - 50 =
            // 158 and its top to 208.
            badge->setPosition(engine::Vec2(box.getMidX(), box.getMinY() + 0.08f * box.size.height - height * 0.5f));
        }
        above = badge;
        _badges[type] = badge;
        const BadgeRow row = kBadgeRows[type];
        // The handler keeps a weak reference and looks the badge up at the tap. It also asks isOk
        // then, so the bubble suits the hero shown at that moment.
        engine::WeakRef<SelectLevelStat> weak(badge);
        Utilities::becomeInfoButton(badge, [weak, row](ScalableItem* button, engine::Node*) {
            SelectLevelStat* shown = weak.get();
            if (!shown) return;
            if (shown->isOk()) {
                row.plain(button);
            } else {
                row.suggested(button, shown->getNeed());
            }
        });
    }
}

void SelectLevelPanel::addMissionCard() {
    engine::Sprite* card = sprite("select_character_objective_frame.png");
    _container->addChild(card);
    setRelativePositionForNode(card, engine::Vec2(0.275f, 0.46f), _statsFrame.get());
    // The mission may be null, in which case the card still appears, with a blank description.
    engine::RefPtr<GameMission> mission = GameMission::create(_info.missionType, _info.missionTarget);
    engine::Sprite* icon = sprite(mission ? mission->getIconName() : std::string());
    card->addChild(icon);
    icon->setScale(1.1f);
    setRelativePosition(icon, engine::Vec2(0.5f, 0.56f));
    engine::Sprite* titleFrame = sprite("select_character_objective_title_frame.png");
    card->addChild(titleFrame);
    setRelativePosition(titleFrame, engine::Vec2(0.5f, 0.98f));
    if (GameLabel* title = GameLabel::create(
            text("MISSION"),
            GameLabel::Config(engine::Color3B(255, 255, 255), engine::Color3B(9, 80, 138), false, 0.42f))) {
        titleFrame->addChild(title);
        setRelativePosition(title, engine::Vec2(0.5f, 0.5f));
        // Nodes in this list are recoloured by showHero whenever the hero changes.
        _tinted.emplace_back(title);
    }
    _tinted.emplace_back(titleFrame);
    GameLabel::Config descriptionLook(engine::Color3B(240, 232, 196), 0.35f);
    if (GameLabel* description = GameLabel::create(mission ? mission->getDescriptionMessage() : "", descriptionLook)) {
        card->addChild(description);
        setRelativePosition(description, engine::Vec2(0.5f, 0.24f));
        const float maxWidth = 0.95f * card->getContentSize().width;
        const float maxHeight = 0.3f * card->getContentSize().height;
        const engine::Size size = description->getBoundingBox().size;
        // Shrinks the text to fit and never enlarges it. On a 200 by 100 card the limits are 190
        // by 30, so a 380 by 30 text gets min(0.5, 1) = 0.5. The floor of 1 keeps an empty size
        // from dividing by zero.
        if (size.width > maxWidth || size.height > maxHeight) {
            description->setScale(description->getScale() * std::min(maxWidth / std::max(size.width, 1.0f),
                                                                     maxHeight / std::max(size.height, 1.0f)));
        }
    }
    engine::Sprite* rank = sprite(rankFrame(_data.rank));
    card->addChild(rank, 3);
    rank->setScale(0.6f);
    // The negative x puts the rank's anchor just outside the card's left edge.
    setRelativePosition(rank, engine::Vec2(-0.07f, 0.56f));
    Utilities::becomeButton(
        card, [this](ScalableItem*, engine::Node*) { openDialog(Popup::Config(Popup::MISSION, nullptr)); });
}

void SelectLevelPanel::addRewards() {
    _rewards = PreLevelChecks::rewardCards(_info, _data.state);
    GameLabel::Config captionLook(engine::Color3B(96, 56, 30), 0.26f);
    if (GameLabel* caption = GameLabel::create(text("POTENTIAL REWARDS:"), captionLook)) {
        _container->addChild(caption);
        // With the anchor at the bottom left corner, the caption starts 10 percent in from the
        // frame's left side and stands on its bottom edge.
        caption->setAnchorPoint(engine::Vec2::ZERO);
        const engine::Rect frame = _statsFrame->getBoundingBox();
        caption->setPosition(frame.origin + engine::Vec2(0.1f * frame.size.width, 0.0f));
    }
    for (size_t i = 0; i < _rewards.size(); ++i) {
        const Card::Id id = _rewards[i];
        CardNode* card = CardNode::create(Card::createDefault(id), CardNode::NO_NAME_PLATE_NO_OWNER);
        // The position depends on the index, so a card that can't be made leaves a gap and doesn't
        // shift the others.
        if (!card) continue;
        _container->addChild(card);
        setRelativePositionForNode(card, engine::Vec2(0.13f + static_cast<float>(i) * kRewardStep, 0.14f),
                                   _paper.get());
        card->setScale(0.48f);
        engine::Sprite* shadow = sprite("modal_popup_card_shadow.png");
        card->addChild(shadow, -1);
        setRelativePosition(shadow, engine::Vec2(0.5f, 0.5f));
        // The shadow also inherits the card's own 0.48, so it is drawn at about 0.46 of its
        // picture size.
        shadow->setScale(2.0f * 0.48f);
        // Captures the card id by value, so the handler doesn't depend on the loop or on the
        // stored list.
        Utilities::becomeButton(card, [this, id](ScalableItem*, engine::Node*) { openRewardDialog(id); });
    }
}

void SelectLevelPanel::addPlayButton() {
    ScalableItem* play =
        ScalableItem::create("select_character_play_button.png", [this](engine::Ref*) { playCheck(); });
    if (!play) return;
    // Parked on the button itself, so that a hero's lock can be lifted.
    play->setUserObject(CallbackRef::create(play->getCallback()));
    if (GameLabel* label = GameLabel::create(
            text("PLAY"),
            GameLabel::Config(engine::Color3B(255, 255, 255), engine::Color3B(67, 109, 43), false, 1.0f))) {
        play->addChild(label);
        setRelativePosition(label, engine::Vec2(0.5f, 0.5f));
        label->adjustToSize(engine::Size(0.7f * play->getContentSize().width, 0.8f * play->getContentSize().height));
    }
    // This menu must stay a direct child of the container: close looks through the direct children
    // for menus to disable.
    engine::Menu* menu = engine::Menu::create();
    menu->setPosition(engine::Vec2::ZERO);
    _container->addChild(menu, 3);
    menu->addChild(play);
    setRelativePositionForNode(play, engine::Vec2(0.77f, 0.18f), _paper.get());
    _play = play;
}

void SelectLevelPanel::addWorldFrame() {
    engine::Sprite* frame = sprite("select_character_world_frame.png");
    _container->addChild(frame, 3);
    setRelativePositionForNode(frame, engine::Vec2(0.72f, 0.985f), _paper.get());
    // The frame is tinted and is also what addRetryClock searches this list for.
    _tinted.emplace_back(frame);
    const std::string title = LocalizableManager::getInstance()->getFormattedStringForKey(
        "WORLD %s %s", {engine::FormatArg(_info.world), engine::FormatArg(_info.name)});
    if (GameLabel* label = GameLabel::create(
            title, GameLabel::Config(engine::Color3B(255, 255, 255), engine::Color3B(41, 97, 148), false, 0.5f))) {
        frame->addChild(label, 3);
        setRelativePosition(label, engine::Vec2(0.5f, 0.5f));
        _tinted.emplace_back(label);
    }
}

void SelectLevelPanel::addRetryClock() {
    RetryClock* clock = RetryClock::create(_info.world, _info.name);
    engine::Node* frame = nullptr;
    // Finds the world frame among the tinted nodes by its parent. The mission title and its frame
    // hang under the mission card and the world label under the frame itself, so none of them
    // match. Another tinted node placed directly in the container later in the list would win
    // instead.
    for (const auto& tinted : _tinted) {
        if (tinted.get() && tinted->getParent() == _container.get()) frame = tinted.get();
    }
    if (!clock || !frame) return;
    _container->addChild(clock);
    const engine::Rect box = frame->getBoundingBox();
    const engine::Size size = clock->getBoundingBox().size;
    // Puts the clock's right edge on the frame's left edge and lines up their middles, whatever
    // the anchor. With a centred anchor, a width of 40 and a frame starting at 100, x is 80 and
    // the clock spans 60 to 100.
    clock->setPosition(engine::Vec2(box.getMinX() - size.width * (1.0f - clock->getAnchorPoint().x),
                                    box.getMidY() + size.height * (clock->getAnchorPoint().y - 0.5f)));
    _clock = clock;
    const std::string world = _info.world;
    const std::string level = _info.name;
    if (ScalableItem* button = Utilities::becomeButton(clock, [this, world, level](ScalableItem* item, engine::Node*) {
            // The count is read at the tap: a full set just explains itself in a bubble, anything
            // less offers more. The sound differs between the two cases, so the handler plays it
            // and not the button.
            if (RetryData::getInstance()->getAvailableRetries(world, level) >= PreLevelChecks::FULL_RETRIES) {
                AudioManager::getInstance()->playSFX("sfx_button_info.ogg");
                HelpBubble::retries(item, 8, PreLevelChecks::FULL_RETRIES);
            } else {
                AudioManager::getInstance()->playSFX("sfx_button_ok.ogg");
                openRetriesDialog();
            }
        })) {
        button->setSFX("");
    }
}

// ---- the hero ----

void SelectLevelPanel::addCharacterScroll(CharacterData* hero) {
    CharacterScroll* scroll = CharacterScroll::create(CharacterScroll::LEVEL_SELECTION,
                                                      [this](CharacterData* chosen) { showHero(chosen, false); });
    if (!scroll) return;
    _container->addChild(scroll, 2);
    setRelativePositionForNode(scroll, engine::Vec2(0.23f, 0.15f), _map.getInnerLayer());
    if (hero) scroll->selectCharacter(hero->getId(), true, false, false);
    _scroll = scroll;
}

void SelectLevelPanel::showHero(CharacterData* hero, bool opening) {
    // Without a container the panel is closed or closing, and a late pick from the scroll is
    // ignored.
    if (!hero || !_container.get()) return;
    // Only an unlocked hero becomes the chosen one. A locked hero is merely previewed, so the
    // navigation state keeps the last playable pick. The menu scene makes the change when there is
    // one; otherwise it is written straight to the state.
    if (hero->isUnlocked()) {
        if (MenuScene* menu = MenuScene::searchMenuScene()) {
            menu->changeCharacter(hero->getId());
        } else {
            NavigationManager::getInstance()->setCharacter(hero->getId());
        }
    }
    // The stand is made for the first hero and reused afterwards.
    if (CharacterStand* stand = _heroStand.get()) {
        stand->changeCharacter(hero->getId());
    } else if ((stand = CharacterStand::create(hero->getId(), CharacterStand::ANIMATION_MENU_IDLE))) {
        stand->setActiveBloom(true, 0.0f);
        _container->addChild(stand, 1);
        setRelativePositionForNode(stand, engine::Vec2(0.23f, 0.52f), _map.getInnerLayer());
        _heroStand = stand;
    }
    checkStats(hero, opening);
    for (const auto& node : _tinted) {
        if (node.get()) Utilities::Color::nodeColorShift(node.get(), hero->getId());
    }
    if (!hero->isUnlocked()) {
        // Runs for locked heroes in succession too, so that the bubble behind PLAY names the
        // current one.
        lockPlay(hero, opening);
    } else if (_lock.get()) {
        unlockPlay();
    }
}

void SelectLevelPanel::checkStats(CharacterData* hero, bool opening) {
    const PreLevelChecks::Needs needs = PreLevelChecks::needsOf(_info);
    // Badges animate one after another. On opening they wait one, two and three steps; on a later
    // change of hero zero, one and two.
    const float delay = opening ? BADGE_STEP_SECONDS : 0.0f;
    const int values[3] = {hero->getStrength(), hero->getToughness(), hero->getDexterity()};
    const int asked[3] = {needs.strength, needs.toughness, needs.dexterity};
    for (int type = 0; type < 3; ++type) {
        if (SelectLevelStat* badge = _badges[type].get()) {
            badge->animate(delay + BADGE_STEP_SECONDS * static_cast<float>(type), values[type], asked[type]);
        }
    }
}

void SelectLevelPanel::lockPlay(CharacterData* hero, bool opening) {
    ScalableItem* play = _play.get();
    if (!play) return;
    const Card::Id id = hero->getId();
    // Replaces the play action with an explanation. The original callback stays stored in the
    // button's user object for unlockPlay.
    play->setCallback([play, id](engine::Ref*) { HelpBubble::characterLocked(play, id); });
    play->setSFX("sfx_button_info.ogg");
    // Going from one locked hero to another keeps the lock that is already there; just the
    // callback above needed renewing.
    if (_lock.get()) return;
    MenuLock* lock = MenuLock::create(true);
    if (!lock) return;
    _container->addChild(lock, 4);
    // PLAY sits inside a menu while the lock sits in the container, so the button's centre is
    // converted through world space.
    lock->setPosition(_container->convertToNodeSpace(
        play->convertToWorldSpace(engine::Vec2(play->getContentSize().width, play->getContentSize().height) * 0.5f)));
    lock->rescaleChainsWithNode(play, false, true);
    _lock = lock;
    // On opening the lock is simply in place. When a later pick locks PLAY, it drops from double
    // size with a bounce while fading in.
    if (opening) return;
    lock->setScale(2.0f);
    lock->runAction(engine::EaseAction::create(engine::ScaleTo::create(0.4f, 1.0f), engine::EaseType::BounceOut));
    lock->runAction(FadeAllTo::create(0.4f, 255, true, 0.0f));
}

void SelectLevelPanel::unlockPlay() {
    if (ScalableItem* play = _play.get()) {
        // Puts back the callback that addPlayButton stored, undoing lockPlay.
        if (auto* stored = dynamic_cast<CallbackRef*>(play->getUserObject())) play->setCallback(stored->callback);
        play->setSFX(ScalableItem::DEFAULT_SFX);
    }
    if (MenuLock* lock = _lock.get()) {
        lock->runAction(
            engine::Sequence::create(FadeAllTo::create(0.25f, 0, false, 0.0f), engine::RemoveSelf::create()));
    }
    // Forgotten at once although the node takes another 0.25 seconds to fade, so a locked hero
    // picked meanwhile gets a lock of its own.
    _lock.reset();
}

// ---- PLAY ----

void SelectLevelPanel::playCheck() {
    bool statsOk = true;
    // Each badge judges its own stat; a missing one doesn't stand in the way.
    for (const auto& badge : _badges) statsOk = statsOk && (!badge.get() || badge->isOk());
    const int retries = RetryData::getInstance()->getAvailableRetries(_info.world, _info.name);
    switch (PreLevelChecks::playRoute(_retryFlag, retries, statsOk,
                                      TutorialManager::getInstance()->isTutorialDone(kWeaponTutorial))) {
        case PreLevelChecks::PlayRoute::RETRIES_DIALOG:
            return openRetriesDialog();
        case PreLevelChecks::PlayRoute::PLAY:
            return play();
        case PreLevelChecks::PlayRoute::DIFFICULTY_DIALOG:
            break;
    }
    // Shown when the route asks for a warning about the stats. A positive answer leads to the
    // armory for the current hero, the other starts the level anyway.
    openDialog(Popup::Config(Popup::DIFFICULTY, [this](Popup*, Popup::Config::Data answer, std::function<void()> done) {
        if (answer.choice) {
            if (MenuScene* menu = MenuScene::searchMenuScene()) {
                menu->goToArmoryLayer(NavigationManager::getInstance()->character, Card::ArmourType::NONE);
            }
        } else {
            play();
        }
        if (done) done();
    }));
}

void SelectLevelPanel::play() {
    sendPlaySteps(_info);
    // The retry is used up here, at the real start, so dialogs that are cancelled cost nothing.
    if (_retryFlag) RetryData::getInstance()->consumeRetry(_info.world, _info.name);
    // Passing false leaves the neighbouring worlds out, as the run needs just this one.
    SelectLevelLayer::preloadTexturesForWorldId(_info.world, false);
    SceneManager::loadNextScene(GameScene::create(), SceneManager::LOADING);
    _map.addBlur();
    if (MenuScene* menu = MenuScene::searchMenuScene()) {
        if (MenuTopLayer* top = menu->getTopLayer()) top->addBlur();
    }
}

void SelectLevelPanel::openRetriesDialog() {
    Popup::Config config(Popup::RETRIES, [this](Popup* popup, Popup::Config::Data answer, std::function<void()> done) {
        const NavigationManager* navigation = NavigationManager::getInstance();
        // Copied as strings because the ad's answer arrives later; its handler needs neither the
        // panel nor the navigation state.
        const std::string world = navigation->worldId;
        const std::string level = navigation->levelId;
        if (answer.choice) {
            // Too few gems buy nothing: the dialog stays open for another go once the store answers.
            Popup::initIngamePaymentProcess(GameData::getInstance()->retriesPrice, ShopData::GEMS, false, nullptr,
                                            popup, [this, done](int amount) {
                                                payRetries(amount);
                                                if (done) done();
                                            });
            return;
        }
        // The dialog is finished right after the ad is requested, without waiting for its result.
        // A retry is added only if the ad reports WATCHED, and it is a single one, unlike the gem
        // purchase.
        AdManager::getInstance()->showAd(AdManager::getRetryPlacementId(), [world, level](AdManager::AdState state) {
            if (state == AdManager::WATCHED) RetryData::getInstance()->addRetry(world, level);
        });
        if (done) done();
    });
    config.gemPrice = GameData::getInstance()->retriesPrice;
    config.character = 4;
    openDialog(config);
}

void SelectLevelPanel::payRetries(int amount) {
    const NavigationManager* navigation = NavigationManager::getInstance();
    const std::string product =
        AnalyticsHelper::getRetryProductName(navigation->mode, navigation->worldId, navigation->levelId);
    // Must be read before the loop below adds retries, since the event reports how many were
    // missing when the purchase was made.
    const int missing = PreLevelChecks::FULL_RETRIES -
                        RetryData::getInstance()->getAvailableRetries(navigation->worldId, navigation->levelId);
    AnalyticsManager::getInstance()->sendTransactionEvent(
        "buy",
        {{"transactionName", AnalyticsManager::Value::String(AnalyticsHelper::getEnergyProductType() + "_" + product)},
         {"transactionType", AnalyticsManager::Value::String("BUY")}},
        {ProductLine::Item(product, AnalyticsHelper::getEnergyProductType(), missing)},
        {ProductLine::VirtualCurrency(AnalyticsHelper::getHardCurrencyProductName(),
                                      AnalyticsHelper::getHardCurrencyProductType(), amount)});
    PlayerData::getInstance()->useHardCurrency(amount);
    for (int i = 0; i < PreLevelChecks::FULL_RETRIES; ++i) {
        RetryData::getInstance()->addRetry(navigation->worldId, navigation->levelId);
    }
}

// ---- dialogs ----

void SelectLevelPanel::openDialog(const Popup::Config& config) {
    Popup* popup = Popup::create(config);
    MenuScene* menu = MenuScene::searchMenuScene();
    if (!popup) return;
    // The map, and the menu's top layer if there is one, are registered with the popup as layers
    // to blur.
    popup->addModalBlurable(&_map);
    if (menu && menu->getTopLayer()) popup->addModalBlurable(menu->getTopLayer());
    // Without a menu scene the popup goes into the map's parent, beside the map and not inside it.
    popup->addAsModal(menu ? static_cast<engine::Node*>(menu) : _map.getParent());
}

void SelectLevelPanel::openRewardDialog(Card::Id id) {
    Card* card = Card::createDefault(id);
    if (!card) return;
    switch (Card::typeWithId(id)) {
        case Card::Type::CHARACTER: {
            Popup::Config config(Popup::BLUEPRINT, [](Popup*, Popup::Config::Data, std::function<void()> done) {
                if (done) done();
            });
            config.card = card;
            config.forCharacter = true;
            config.character = id;
            return openDialog(config);
        }
        case Card::Type::ARMOUR: {
            Popup::Config config(Popup::ARMOUR, [](Popup*, Popup::Config::Data, std::function<void()> done) {
                if (done) done();
            });
            config.card = card;
            config.forCharacter = true;
            return openDialog(config);
        }
        case Card::Type::MATERIAL: {
            // The handler holds a strong reference, so the card is still alive when the sale is
            // made.
            engine::RefPtr<Card> kept(card);
            Popup::Config config(Popup::MATERIAL,
                                 [kept](Popup*, Popup::Config::Data answer, std::function<void()> done) {
                                     Popup::sellMaterials(kept.get(), answer.amount);
                                     if (done) done();
                                 });
            config.card = card;
            config.coinPrice = Popup::sellPrice(card);
            return openDialog(config);
        }
        default: {
            Popup::Config config(Popup::OTHER, nullptr);
            config.card = card;
            return openDialog(config);
        }
    }
}

// ---- closing ----

void SelectLevelPanel::close() {
    engine::Node* container = _container.get();
    // The reference is emptied further down, so a second call during the fade ends here.
    if (!container) return;
    const std::vector<engine::Node*> found = shadows();
    // Emptied before the wait, so code that checks these references treats the parts as gone while
    // their nodes are still fading. The hero stand is kept until the delayed step.
    _lock.reset();
    _play.reset();
    _paper.reset();
    _statsFrame.reset();
    _clock.reset();
    _tinted.clear();
    for (auto& badge : _badges) badge.reset();
    if (CharacterScroll* scroll = _scroll.get()) scroll->stopBlending();
    _scroll.reset();
    _map.setTitleText("", ModalLayer::NO_TITLE, true);
    container->runAction(FadeAllTo::create(CLOSE_SECONDS, 0, false, 0.0f));
    for (engine::Node* child : container->getChildren()) {
        if (auto* menu = dynamic_cast<engine::Menu*>(child)) menu->setEnabled(false);
    }
    if (engine::Menu* menu = _map.getModalLayerMenu()) {
        // Opening faded the whole modal menu to 0. Its exit button is made opaque at once, and the
        // rest of the menu fades back in after the wait.
        if (engine::Node* exit = menu->getChildByTag(ModalLayer::EXIT_BUTTON_TAG)) exit->setOpacity(255);
    }
    // Input stays held from here until the delayed step releases it, so nothing is tapped between
    // the two screens.
    _closeBlock.hold();
    _container.reset();
    // CLOSE_SECONDS pass before these nodes are used again and some may be gone by then, hence
    // weak references.
    engine::WeakRef<engine::Node> weakContainer(container);
    std::vector<engine::WeakRef<engine::Node>> weakShadows(found.begin(), found.end());
    _map.runAction(engine::Sequence::create(
        engine::DelayTime::create(CLOSE_SECONDS), engine::CallFunc::create([this, weakContainer, weakShadows] {
            std::vector<engine::Node*> found;
            for (const auto& shadow : weakShadows) {
                if (shadow.get()) found.push_back(shadow.get());
            }
            _closeBlock.release();
            if (SelectLevelWorldMarker* marker = _map.getWorldMarker()) marker->setVisible(true);
            if (engine::Menu* menu = _map.getModalLayerMenu()) {
                menu->setEnabled(true);
                menu->runAction(FadeAllTo::create(CLOSE_SECONDS, 255, false, 0.0f));
            }
            if (engine::Menu* levels = _map.getLevelMenu()) levels->setEnabled(true);
            _heroStand.reset();
            if (engine::Node* old = weakContainer.get()) old->removeFromParentAndCleanup(true);
            _map.setTitleText(_map.worldTitle(), ModalLayer::PINK, true);
            engine::Node* world = _map.getWorldContainer();
            // Needed because the opening fade ended by hiding the container; fading a hidden node
            // in would show nothing.
            world->setVisible(true);
            world->runAction(FadeAllTo::create(CLOSE_SECONDS, 255, false, 0.0f, found));
            for (engine::Node* shadow : found) {
                // Shadows return to 150 and not to full opacity, which is why they are kept apart
                // from the container's fade.
                shadow->runAction(engine::FadeTo::create(CLOSE_SECONDS, SelectLevelLayer::SHADOW_OPACITY));
            }
        })));
}

// True turns the stand's bloom on, the state it is created in; false turns it off. During closing
// the badges are already forgotten, so just the stand still follows.
void SelectLevelPanel::blurChanged(bool clear) {
    for (const auto& badge : _badges) {
        if (badge.get()) badge->blurEnabled(clear);
    }
    if (CharacterStand* stand = _heroStand.get()) stand->setActiveBloom(clear, 0.0f);
}

}  // namespace morvane
