/*
 * Runs a full-screen tool that erases saved data, grants cards and unlocks levels, driven by one
 * static table of menu items. A chosen item either acts at once or goes through confirmMessage and
 * answer, which run the same action behind a black cover. The cards and story screens are child
 * nodes built anew on opening, and each is remembered in a member that its exit item clears. Both
 * lay out their groups from left to right: every group starts at the x that the one before it
 * returned and widens the shared scroll area when needed.
 */
#include "menus/DeveloperLayer.h"

#include <cstdlib>

#include "app/NavigationManager.h"
#include "app/TimerManager.h"
#include "app/Utilities.h"
#include "data/DailyMissionData.h"
#include "data/EventsData.h"
#include "data/IdleData.h"
#include "data/Inventory.h"
#include "data/PlayerData.h"
#include "data/ShopData.h"
#include "engine/actions/ActionComposite.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/scene/Director.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Menu.h"
#include "engine/widgets/ScrollView.h"
#include "meta/CardNode.h"
#include "platform/AnalyticsManager.h"
#include "platform/RatingsManager.h"
#include "run/WorldState.h"
#include "runscreens/TutorialManager.h"
#include "ui/GameLabel.h"
#include "ui/MenuNoSwallow.h"
#include "ui/NodePlacement.h"
#include "ui/SwallowTouchesLayer.h"

namespace morvane {

// One item of the tool's menu: what it asks, does and says when done. An item without a question
// acts at once.
struct DeveloperLayer::Entry {
    // The text is both what the item shows and the name findItem looks for. An entry without
    // doneText ends with no message, and needsRestart decides in answer whether the menu returns
    // or stays blocked.
    const char* text;
    const char* question;
    const char* doneText;
    bool needsRestart;
    void (*act)(DeveloperLayer* layer);
};

namespace {

const engine::Color4B kBlack(0, 0, 0, 255);
// Indexed by a level's state cast to int in addStoryMode, so the colours must keep the order of
// the state values, with one entry for each state.
const engine::Color3B kLevelColors[] = {{255, 0, 0}, {255, 255, 0}, {0, 255, 0}};
constexpr float kTitleScale = 0.6f;
constexpr float kItemScale = 0.45f;
constexpr float kSmallScale = 0.3f;
constexpr float kColumnWidth = 160.0f;
constexpr float kCardWidth = 140.0f;
constexpr float kCardScale = 0.5f;
// A share of the scroll view's height: addCards puts the upper row at 0.75 of it and the lower one
// at 0.75 - 0.4 = 0.35.
constexpr float kRowHeight = 0.4f;
// Drawing order over the tool's menu: screens at 5, the cover at 10 to hide them, and the dialog
// or the restart notice at 11 so that it stays readable on the cover.
constexpr int kCoverZ = 10;
constexpr int kDialogZ = 11;
constexpr int kScreenZ = 5;
constexpr int kStarterHero = Card::CHARACTER_C1_01;
const engine::Vec2 kTitlePosition(0.5f, 0.92f);
const engine::Vec2 kExitPosition(0.92f, 0.92f);
const engine::Vec2 kCentre(0.5f, 0.5f);

using Mode = DeveloperLayer::Mode;

GameLabel* label(const std::string& text, float scale) { return GameLabel::create(text, GameLabel::Config(scale)); }

// A menu item showing `text`, as large as the text.
engine::MenuItem* textItem(const std::string& text, engine::MenuItem::Callback callback, float scale = kItemScale) {
    engine::MenuItem* item = engine::MenuItem::create(std::move(callback));
    item->setName(text);
    // The item takes the size of the scaled text, so its area matches what is seen. Without a
    // label the item still exists under its name, but gets no size here.
    if (GameLabel* shown = label(text, scale)) {
        const engine::Size size = shown->getBoundingBox().size;
        item->setContentSize(size);
        item->addChild(shown);
        shown->setPosition(size.width / 2, size.height / 2);
    }
    return item;
}

void addTitle(engine::Node* screen, const std::string& text) {
    if (GameLabel* title = label(text, kTitleScale)) {
        screen->addChild(title);
        setRelativePosition(title, kTitlePosition);
    }
}

void addTurnedLabel(engine::Node* parent, const std::string& text, float x) {
    if (GameLabel* title = label(text, kItemScale)) {
        title->setRotation(-90.0f);
        parent->addChild(title);
        title->setPosition(x, parent->getContentSize().height / 2);
    }
}

// Ids such as "2" or "10" compare as numbers; any other text compares as text.
int compareIds(const std::string& a, const std::string& b) {
    char* endA = nullptr;
    char* endB = nullptr;
    const long numberA = std::strtol(a.c_str(), &endA, 10);
    const long numberB = std::strtol(b.c_str(), &endB, 10);
    // strtol leaves its end pointer at the first character it can't read, so a text is a number
    // only when that is the terminator. "10" against "9" gives 1, where text order would put "10"
    // first; "2a" falls back to text. An empty string also ends at its terminator, hence the
    // separate check.
    if (!a.empty() && !b.empty() && *endA == '\0' && *endB == '\0') {
        return numberA < numberB ? -1 : (numberA > numberB ? 1 : 0);
    }
    return a.compare(b);
}

// Whether (world, level) is the given level or comes after it: the world first, then the level.
bool atOrAfter(const std::string& world, const std::string& level, const LevelData& unlock) {
    // With an unlock at world 2, level 3: ("2", "10") passes because 10 >= 3, ("3", "1") passes on
    // the world alone, and ("1", "9") fails whatever its level.
    const int worlds = compareIds(world, unlock.id.world);
    return worlds > 0 || (worlds == 0 && compareIds(level, unlock.id.level) >= 0);
}

// Makes no erase call on the world state, the player data or the inventory, unlike eraseAll. Its
// table entry sets needsRestart, as the main loop is paused at the end.
void eraseTutorialState() {
    PlayerData* player = PlayerData::getInstance();
    // The starter hero goes back one level, but never below locked.
    if (CharacterData* starter = player->getCharacterData(kStarterHero)) {
        starter->downgradeLevel();
        player->save();
    }
    TutorialManager::getInstance()->erase();
    IdleData::getInstance()->consumePrize();
    ShopData::getInstance()->erase();
    DailyMissionData::getInstance()->erase();
    TimerManager::getInstance()->removeAllTimers();
    EventsData::getInstance()->eraseAll();
    engine::Director::getInstance()->pauseMainLoop();
}

// Drops the player data as a whole, so the starter hero needs no separate step back as in
// eraseTutorialState. A new store of saved data has to be added here too, or it survives "erase
// all".
void eraseAll() {
    WorldState::getInstance()->erase();
    PlayerData::getInstance()->erase();
    IdleData::getInstance()->consumePrize();
    ShopData::getInstance()->erase();
    DailyMissionData::getInstance()->erase();
    Inventory::getInstance()->erase();
    TutorialManager::getInstance()->erase();
    TimerManager::getInstance()->removeAllTimers();
    AnalyticsManager::getInstance()->erase();
    EventsData::getInstance()->eraseAll();
    RatingsManager::eraseHasBeenShown();
    engine::Director::getInstance()->pauseMainLoop();
}

// A hero card counts the hero's blueprints; any other card the copies of level 1 in the inventory.
int countOf(Card::Id id) {
    if (Card::typeWithId(id) == Card::Type::CHARACTER) return PlayerData::getInstance()->getBlueprints(id);
    return Inventory::getInstance()->numCards(id, 1);
}

void addOne(Card::Id id) {
    if (Card::typeWithId(id) == Card::Type::CHARACTER) {
        PlayerData::getInstance()->addBlueprint(id);
    } else {
        Inventory::getInstance()->addCard(Card::createDefault(id));
    }
}

}  // namespace

bool DeveloperLayer::_isOpened = false;

// The table is built once, on first use, and lives until the program ends. init and choose capture
// references to its entries in callbacks, which holds only as long as the vector is never changed.
const std::vector<DeveloperLayer::Entry>& DeveloperLayer::entries() {
    static const std::vector<Entry> kEntries = {
        {"erase world state", "erase world state?", "world state erased succesfully", false,
         [](DeveloperLayer*) { WorldState::getInstance()->erase(); }},
        {"erase player data", "erase player data?", "player data erased succesfully", false,
         [](DeveloperLayer*) {
             PlayerData::getInstance()->erase();
             IdleData::getInstance()->consumePrize();
         }},
        {"erase inventory", "erase inventory?", "inventory erased succesfully", false,
         [](DeveloperLayer*) { Inventory::getInstance()->erase(); }},
        // No sheet is made here, so no done text says one was.
        {"enemies sheet", "create enemies sprite sheet?", nullptr, false,
         [](DeveloperLayer* layer) { Utilities::addLabel("Only available on MAC desktop", layer, kCentre); }},
        {"story", nullptr, nullptr, false, [](DeveloperLayer* layer) { layer->instantiateStoryLayer(); }},
        {"cards", nullptr, nullptr, false, [](DeveloperLayer* layer) { layer->instantiateCardsLayer(); }},
        {"erase tutorial state", "erase tutorial state?", nullptr, true, [](DeveloperLayer*) { eraseTutorialState(); }},
        {"erase all", "erase all?", nullptr, true, [](DeveloperLayer*) { eraseAll(); }},
        {"exit", nullptr, nullptr, false, [](DeveloperLayer* layer) { layer->removeFromParent(); }},
    };
    return kEntries;
}

// ---- life ----

DeveloperLayer* DeveloperLayer::create() { return engine::createAutoreleased<DeveloperLayer>(); }

bool DeveloperLayer::init() {
    if (!Layer::init()) return false;
    _isOpened = true;
    addChild(engine::LayerColor::create(kBlack));
    addChild(SwallowTouchesLayer::create());
    addTitle(this, "DEVELOPER MENU");
    std::vector<engine::MenuItem*> items;
    for (const Entry& entry : entries()) {
        items.push_back(textItem(entry.text, [this, &entry](engine::Ref*) { choose(entry); }));
    }
    _menu = engine::Menu::createWithArray(items);
    _menu->alignItemsVertically();
    addChild(_menu);
    return true;
}

DeveloperLayer::~DeveloperLayer() { _isOpened = false; }

// Searches depth first and returns the first match, so for a text that several screens show, such
// as "exit", the caller has to pass the screen it means. The node passed in isn't tested itself.
// Null gives null, so the getter of a screen that isn't open can be passed directly.
engine::MenuItem* DeveloperLayer::findItem(engine::Node* screen, const std::string& text) {
    if (!screen) return nullptr;
    for (engine::Node* child : screen->getChildren()) {
        auto* item = dynamic_cast<engine::MenuItem*>(child);
        if (item && item->getName() == text) return item;
        if (engine::MenuItem* found = findItem(child, text)) return found;
    }
    return nullptr;
}

// ---- the tool's menu ----

void DeveloperLayer::choose(const Entry& entry) {
    if (!entry.question) {
        entry.act(this);
        return;
    }
    // A null doneText becomes an empty string, since a std::string can't be built from a null
    // pointer; answer then shows no message.
    confirmMessage(
        entry.question, entry.doneText ? entry.doneText : "", [this, &entry] { entry.act(this); }, entry.needsRestart);
}

void DeveloperLayer::confirmMessage(const std::string& question, const std::string& doneText, Action action,
                                    bool needsRestart) {
    // The cover and the dialog are separate children because they end at different times: answer
    // removes the dialog at once, while the cover stays during the action and, without a restart,
    // for DONE_DELAY after it.
    engine::LayerColor* cover = engine::LayerColor::create(kBlack);
    addChild(cover, kCoverZ);
    _dialog = engine::Layer::create();
    addChild(_dialog, kDialogZ);
    _dialog->addChild(SwallowTouchesLayer::create());
    if (GameLabel* shown = label(question, kItemScale)) {
        _dialog->addChild(shown);
        setRelativePosition(shown, engine::Vec2(0.5f, 0.6f));
    }
    // Builds the callback for either button. It captures copies of the text and the action, as the
    // parameters of confirmMessage are gone by the time a button is pressed.
    auto reply = [this, cover, doneText, action, needsRestart](bool yes) {
        return [this, cover, doneText, action, needsRestart, yes](engine::Ref*) {
            answer(yes, cover, doneText, action, needsRestart);
        };
    };
    engine::Menu* menu = engine::Menu::create(textItem("no", reply(false)), textItem("yes", reply(true)));
    menu->alignItemsHorizontally(60.0f);
    _dialog->addChild(menu);
}

void DeveloperLayer::answer(bool yes, engine::LayerColor* cover, const std::string& doneText, const Action& action,
                            bool needsRestart) {
    // The dialog goes first, while this call is still running in its menu (kept alive by the menu).
    engine::RefPtr<engine::LayerColor> keepCover(cover);
    _dialog->removeFromParent();
    _dialog = nullptr;
    if (!yes) {
        cover->removeFromParent();
        return;
    }
    action();
    // The cover is left in place on this path, as the black ground for the notice that
    // blockForRestart puts above it.
    if (needsRestart) {
        blockForRestart();
        return;
    }
    cover->runAction(engine::Sequence::create(engine::DelayTime::create(DONE_DELAY), engine::RemoveSelf::create()));
    if (!doneText.empty()) Utilities::addLabel(doneText, this, kCentre);
}

void DeveloperLayer::blockForRestart() {
    // Nothing here sets the flag back or removes the touch layer and the notice, so the block
    // lasts as long as the tool does.
    _waitingForRestart = true;
    addChild(SwallowTouchesLayer::create(), kDialogZ);
    if (GameLabel* notice = label(RESTART_TEXT, kItemScale)) {
        notice->setWidth(engine::Director::getInstance()->getWinSize().width);
        addChild(notice, kDialogZ);
        setRelativePosition(notice, kCentre);
    }
}

// ---- screens ----

engine::Node* DeveloperLayer::makeScreen(const std::string& title, engine::Node** slot) {
    // `slot` is the address of the member that remembers this screen. The exit callback writes
    // through it later, so it must be a member of this layer and not a local variable of the
    // caller.
    engine::Layer* screen = engine::Layer::create();
    screen->addChild(engine::LayerColor::create(kBlack));
    screen->addChild(SwallowTouchesLayer::create());
    addTitle(screen, title);
    engine::Menu* menu = engine::Menu::create(textItem("exit", [this, screen, slot](engine::Ref*) {
        screen->removeFromParent();
        // Cleared only if it still names this screen, so that the exit of an old screen can't drop
        // the pointer to one built after it.
        if (*slot == screen) *slot = nullptr;
    }));
    // At 1, because the scroll view is added later at the default order and would otherwise be
    // drawn over the exit item.
    screen->addChild(menu, 1);
    setRelativePosition(menu, kExitPosition);
    addChild(screen, kScreenZ);
    *slot = screen;
    return screen;
}

engine::ScrollView* DeveloperLayer::addScroll(engine::Node* screen) {
    engine::ScrollView* scroll = engine::ScrollView::create();
    const engine::Size& size = screen->getContentSize();
    scroll->setContentSize(engine::Size(size.width, size.height * 0.8f));
    scroll->setDirection(engine::ScrollView::Direction::HORIZONTAL);
    screen->addChild(scroll);
    return scroll;
}

// ---- the cards screen ----

void DeveloperLayer::instantiateCardsLayer() {
    // The old screen can go first here, since makeScreen overwrites the pointer right after and no
    // item inside the cards screen rebuilds it, unlike on the story screen.
    if (_cardsScreen) _cardsScreen->removeFromParent();
    engine::Node* screen = makeScreen("CARDS", &_cardsScreen);
    engine::ScrollView* scroll = addScroll(screen);
    scroll->setBounceEnabled(true);
    float x = addCards(scroll, 0.0f, "blueprints", Card::idsWithType(Card::Type::CHARACTER));
    x = addCards(scroll, x, "materials", Card::idsWithType(Card::Type::MATERIAL));
    addCards(scroll, x, "armours", Card::idsWithType(Card::Type::ARMOUR));
}

engine::Node* DeveloperLayer::makeCard(Card::Id id) {
    engine::Node* holder = engine::Node::create();
    holder->setName(std::to_string(id));
    if (CardNode* card = CardNode::create(Card::createDefault(id), CardNode::FULL)) {
        card->setScale(kCardScale);
        holder->addChild(card);
    }
    GameLabel* count = label(std::to_string(countOf(id)), kSmallScale);
    // One factory serves both buttons: 1 or 10 calls of addOne, then the count is read again from
    // the data rather than raised by `times`, so the label shows what is stored. The raw label
    // pointer holds because label and buttons share one holder.
    auto refresh = [id, count](int times) {
        return [id, count, times](engine::Ref*) {
            for (int i = 0; i < times; ++i) addOne(id);
            if (count) count->setString(std::to_string(countOf(id)));
        };
    };
    if (count) {
        count->setName("count");
        holder->addChild(count);
        count->setPosition(0.0f, -40.0f);
    }
    MenuNoSwallow* buttons = MenuNoSwallow::create(textItem("+", refresh(1)), textItem("+10", refresh(10)));
    buttons->alignItemsHorizontally(20.0f);
    buttons->setPosition(0.0f, -70.0f);
    holder->addChild(buttons);
    return holder;
}

// The title takes one card width and the cards follow. Five ids from 0 start at 140, need (5 + 1)
// / 2 = 3 columns and return 140 + (3 + 2) * 140 = 840, the extra two being the gap to the next
// group. With no ids the title and the gap remain, which gives 420.
float DeveloperLayer::addCards(engine::ScrollView* scroll, float after, const std::string& title,
                               const std::vector<Card::Id>& ids) {
    engine::Node* inner = scroll->getInnerContainer();
    const float height = scroll->getContentSize().height;
    addTurnedLabel(inner, title, after + kCardWidth / 2);
    float x = after + kCardWidth;
    for (size_t i = 0; i < ids.size(); ++i) {
        engine::Node* card = makeCard(ids[i]);
        // The integer division before the cast is what pairs the cards: index 3 gives column 1 and
        // row 1, so x + 1.5 * 140 and 0.35 of the height.
        const float column = static_cast<float>(i / 2);
        const float row = static_cast<float>(i % 2);
        card->setPosition(x + (column + 0.5f) * kCardWidth, height * (0.75f - row * kRowHeight));
        inner->addChild(card);
    }
    const float columns = static_cast<float>((ids.size() + 1) / 2);
    const float end = x + (columns + 2) * kCardWidth;
    if (end > scroll->getInnerContainerSize().width) {
        scroll->setInnerContainerSize(engine::Size(end, scroll->getInnerContainerSize().height));
    }
    return end;
}

// ---- the story screen ----

void DeveloperLayer::instantiateStoryLayer() {
    // makeScreen overwrites the member, so the old screen is remembered first and removed once the
    // new one stands.
    engine::Node* old = _storyScreen;
    makeScreen("STORY", &_storyScreen);
    if (old) old->removeFromParent();
    engine::ScrollView* scroll = addScroll(_storyScreen);
    const float x = addStoryMode(scroll, 0.0f, LevelLoader::Info::PRIMARY_MODE, "PRIMARY");
    addStoryMode(scroll, x, LevelLoader::Info::SECONDARY_MODE, "SECONDARY");
}

// One column per world after a column for the turned title. Three worlds from 0 put the title at
// 80 and the column centres at 240, 400 and 560, and return 640.
float DeveloperLayer::addStoryMode(engine::ScrollView* scroll, float after, Mode mode, const std::string& title) {
    engine::Node* inner = scroll->getInnerContainer();
    const float height = scroll->getContentSize().height;
    addTurnedLabel(inner, title, after + kColumnWidth / 2);
    float x = after + kColumnWidth;
    for (const std::string& world : LevelLoader::getInstance()->getWorldIdsWithMode(mode)) {
        if (GameLabel* name = label("world " + world, kItemScale)) {
            inner->addChild(name);
            name->setPosition(x + kColumnWidth / 2, height * 0.9f);
        }
        std::vector<engine::MenuItem*> items;
        for (const LevelLoader::Info& info : LevelLoader::getInstance()->getLevelsWithModeAndWorld(mode, world)) {
            // Copied, because the callback runs long after the loop and its `info` are gone.
            // _storyScreen, by contrast, is read when the item is pressed.
            const std::string level = info.name;
            engine::MenuItem* item = textItem(
                level, [this, mode, world, level](engine::Ref*) { unlockStory(mode, world, level, _storyScreen); });
            const int state = static_cast<int>(WorldState::getInstance()->getLevelData(mode, world, level).state);
            // The label is a child of the item, so the colour goes to the children. The state is
            // read once here, which is why unlockStory has to build a new screen to show a change.
            for (engine::Node* child : item->getChildren()) child->setColor(kLevelColors[state]);
            items.push_back(item);
        }
        MenuNoSwallow* column = MenuNoSwallow::createWithArray(items);
        column->alignItemsVertically(10.0f);
        column->setPosition(x + kColumnWidth / 2, height * 0.45f);
        inner->addChild(column);
        x += kColumnWidth;
    }
    if (x > scroll->getInnerContainerSize().width) {
        scroll->setInnerContainerSize(engine::Size(x, scroll->getInnerContainerSize().height));
    }
    return x;
}

void DeveloperLayer::unlockStory(Mode mode, const std::string& world, const std::string& level,
                                 engine::Node* storyScreen) {
    if (!WorldState::getInstance()->hardUnlock(mode, world, level)) return;
    // The level's item runs this from inside the old screen, which goes now.
    engine::RefPtr<engine::Node> keep(storyScreen);
    instantiateStoryLayer();
    // The tutorials are tied to levels of the primary mode; an unlock in the other mode only
    // refreshes the screen.
    if (mode != LevelLoader::Info::PRIMARY_MODE) return;
    for (int tutorial : tutorialsDoneBy(world, level)) TutorialManager::getInstance()->setTutorialDone(tutorial);
}

std::vector<int> DeveloperLayer::tutorialsDoneBy(const std::string& world, const std::string& level) {
    const NavigationManager* navigation = NavigationManager::getInstance();
    // These two count as done for any level. The later ones are each tested against their own
    // unlock level, so several can match and the rows may stand in any order: ("2", "2") falls
    // short of FLIGHT, ("2", "3") reaches it.
    std::vector<int> done = {TutorialManager::BASICS, TutorialManager::FIRST_PLAY};
    struct Unlock {
        LevelData level;
        std::vector<int> tutorials;
    };
    LevelData flight;
    flight.id = {LevelLoader::Info::PRIMARY_MODE, "2", "3"};
    const Unlock unlocks[] = {
        {flight, {TutorialManager::FLIGHT}},
        {navigation->getUnlockArmoryLevel(), {TutorialManager::WEAPON_UPGRADE}},
        {navigation->getUnlockShopLevel(), {TutorialManager::CHESTS, TutorialManager::EQUIP_ARMOUR}},
        {navigation->getUnlockSecondaryModeLevel(), {TutorialManager::SECONDARY_MODE}},
        {navigation->getUnlockEventsLevel(), {TutorialManager::TOURNAMENTS}},
    };
    for (const Unlock& unlock : unlocks) {
        if (atOrAfter(world, level, unlock.level))
            done.insert(done.end(), unlock.tutorials.begin(), unlock.tutorials.end());
    }
    return done;
}

}  // namespace morvane
