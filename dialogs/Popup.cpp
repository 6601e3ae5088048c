#include "dialogs/Popup.h"

#include <algorithm>
#include <cstdint>
#include <ctime>
#include <utility>

#include "app/GameFlow.h"
#include "app/LocalizableManager.h"
#include "app/NavigationManager.h"
#include "app/Utilities.h"
#include "data/DataManager.h"
#include "data/PlayerData.h"
#include "engine/base/Clock.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Menu.h"
#include "engine/widgets/Scale9Sprite.h"
#include "platform/Bridge.h"
#include "run/GameData.h"
#include "ui/GameLabel.h"
#include "ui/NodePlacement.h"
#include "ui/ScalableItem.h"

namespace morvane {
namespace {

using engine::Color3B;
using engine::Node;
using engine::Vec2;

struct BackgroundLook {
    const char* headerFrame;
    const char* buttonFrame;
    Color3B headerStroke;
    Color3B buttonStroke;
};

// By background type; the large button has no header banner of its own.
const BackgroundLook kBackgrounds[] = {
    {"modal_popup_title.png", "modal_popup_ok.png", {9, 80, 138}, {55, 98, 27}},
    {"modal_popup_title_red.png", "modal_popup_ok_red.png", {118, 36, 25}, {118, 36, 25}},
    {"modal_popup_title_premium.png", "modal_popup_ok_premium.png", {116, 90, 29}, {116, 90, 29}},
    {"modal_popup_title_premium.png", "modal_popup_ok_large.png", {116, 90, 29}, {116, 90, 29}},
};

struct ButtonLook {
    Popup::ButtonType type;
    const char* text;
    Popup::BackgroundType background;
    bool choice;
};

const ButtonLook kButtons[] = {
    {Popup::LOCAL, "LOCAL", Popup::NORMAL, false},
    {Popup::CLOUD, "CLOUD", Popup::PREMIUM, true},
};

struct TypeName {
    Popup::Type type;
    const char* name;
};

const TypeName kTypeNames[] = {
    {Popup::BLUEPRINT, "blueprint"},
    {Popup::ARMOUR, "armour"},
    {Popup::CHANGE_ARMOUR, "changeArmour"},
    {Popup::GENERIC_ARMOUR, "genericArmour"},
    {Popup::MATERIAL, "material"},
    {Popup::OTHER, "other"},
    {Popup::BUY_CARD, "buyCard"},
    {Popup::BUY_CHEST, "buyChest"},
    {Popup::REROLL_CARDS, "rerollCards"},
    {Popup::EXCHANGE_CURRENCY, "exchangeCurrency"},
    {Popup::IDLE_PRIZE, "idlePrize"},
    {Popup::EXIT, "exit"},
    {Popup::DIFFICULTY, "difficulty"},
    {Popup::RETRIES, "retries"},
    {Popup::TICKETS, "tickets"},
    {Popup::MISSION, "mission"},
    {Popup::DAILY_MISSION, "dailyMission"},
    {Popup::OPTIONS, "options"},
    {Popup::CLOUD_CONFLICT, "cloudConflict"},
    {Popup::RATING, "rating"},
    {Popup::RATING_MAIL, "ratingMail"},
    {Popup::RANK_PRIZES, "rankPrizes"},
};

const Popup::Type kWithoutBottomBar[] = {Popup::IDLE_PRIZE, Popup::CLOUD_CONFLICT, Popup::RATING, Popup::RATING_MAIL};

const BackgroundLook& lookOf(Popup::BackgroundType type) {
    const int index = static_cast<int>(type);
    return kBackgrounds[index >= 0 && index < static_cast<int>(std::size(kBackgrounds)) ? index : 0];
}

std::string text(const std::string& key) { return LocalizableManager::getInstance()->getStringForKey(key); }

// A sprite of the frame, or an empty one (the cache logs the missing frame) so the layout goes on.
engine::Sprite* frameSprite(const std::string& frame) {
    engine::Sprite* sprite = engine::Sprite::createWithSpriteFrameName(frame);
    return sprite ? sprite : engine::Sprite::create();
}

// What one column of the cloud conflict shows.
struct SaveSummary {
    std::string device;
    double savedAt = 0;
    int coins = 0;
    int gems = 0;
    int level = 0;
};

// The profile's rule: the smallest n whose first n requirements sum above the experience, or the
// number of levels when the experience reaches their total.
int levelWithXP(int xp) {
    GameData* data = GameData::getInstance();
    const int levels = data->getNumOfGlobalLevels();
    int64_t sum = 0;
    for (int index = 0; index < levels; ++index) {
        sum += data->getRequiredXPForGlobalLevel(index);
        if (xp < sum) return index + 1;
    }
    return levels;
}

// A missing entry reads as 0; a value of another kind as the engine reads it (0 for containers).
int intEntry(const engine::ValueMap& map, const std::string& key) {
    auto found = map.find(key);
    return found != map.end() ? found->second.asInt() : 0;
}

SaveSummary localSummary() {
    PlayerData* profile = PlayerData::getInstance();
    return {Bridge::getInstance()->get_device_name(), DataManager::getInstance()->getLocalSaveTimestamp(),
            profile->getMainCurrency(), profile->getHardCurrency(), profile->getGlobalLevel()};
}

// Missing entries read as empty and 0 (the cloud save checked the kinds of the others).
SaveSummary cloudSummary(const engine::ValueMap& dictionary) {
    SaveSummary summary;
    auto device = dictionary.find("device_name");
    if (device != dictionary.end()) summary.device = device->second.asString();
    auto time = dictionary.find("timestamp");
    if (time != dictionary.end()) summary.savedAt = time->second.asDouble();
    auto profile = dictionary.find("player_data");
    if (profile != dictionary.end() && profile->second.getType() == engine::Value::Type::MAP) {
        const engine::ValueMap& section = profile->second.asValueMap();
        summary.coins = intEntry(section, PlayerData::mainCurrencyKey());
        summary.gems = intEntry(section, PlayerData::hardCurrencyKey());
        summary.level = levelWithXP(intEntry(section, PlayerData::xpKey()));
    }
    return summary;
}

std::string formatSaveTime(double milliseconds) {
    const std::tm local = engine::Clock::localTime(static_cast<std::time_t>(milliseconds / 1000.0));
    char buffer[64];
    return std::strftime(buffer, sizeof buffer, "%Y-%m-%d %H:%M:%S", &local) ? buffer : "";
}

GameLabel* label(Node* parent, const std::string& content, const GameLabel::Config& config) {
    GameLabel* made = GameLabel::create(content, config);
    if (made) parent->addChild(made);
    return made;
}

float width(Node* node) { return node ? node->getBoundingBox().size.width : 0.0f; }

// One side of the cloud conflict, stacked down from the background's top in its column.
void addSaveColumn(Node* background, const SaveSummary& summary, float columnX) {
    const GameLabel::Config plain(0.35f);
    GameLabel* device = label(background, summary.device, GameLabel::Config(0.45f));
    GameLabel* time = label(background, formatSaveTime(summary.savedAt), plain);
    GameLabel* coins = label(background, std::to_string(summary.coins),
                             GameLabel::Config({255, 209, 26}, {135, 90, 15}, false, 0.35f));
    GameLabel* gems =
        label(background, std::to_string(summary.gems), GameLabel::Config({28, 169, 255}, {14, 83, 125}, false, 0.35f));
    engine::Sprite* badge = frameSprite("modal_level_background.png");
    background->addChild(badge);
    if (GameLabel* level = label(badge, std::to_string(summary.level),
                                 GameLabel::Config({255, 255, 255}, {101, 101, 101}, false, 0.45f))) {
        setRelativePosition(level, Vec2(0.5f, 0.6f));
    }
    GameLabel* caption = label(background, "Ninja Level", plain);
    engine::Sprite* coinIcon = frameSprite("modal_main_currency_icon.png");
    engine::Sprite* gemIcon = frameSprite("modal_hard_currency_icon.png");
    background->addChild(coinIcon);
    background->addChild(gemIcon);
    if (!device || !time || !coins || !gems || !caption) return;
    time->setOpacity(180);

    setPositionWithPadding(device, Vec2(0.0f, 0.05f), false, PaddingRelative::TOP);
    device->setPositionX(columnX);
    setPositionWithMarginForNode(time, Vec2(0.0f, 0.0f), MarginRelative::BOTTOM, device);
    setPositionWithMarginForNode(coins, Vec2(0.0f, 0.0f), MarginRelative::BOTTOM, time);
    gems->setPosition(coins->getPosition());
    setPositionWithMarginForNode(badge, Vec2(0.0f, 0.05f), MarginRelative::BOTTOM, gems);
    caption->setPosition(badge->getPosition());
    coinIcon->setPosition(coins->getPosition());
    gemIcon->setPosition(gems->getPosition());

    // The caption left of the badge; each pair reads icon then number, coins left of the centre.
    const float captionWidth = width(caption), badgeWidth = width(badge);
    badge->setPositionX(badge->getPositionX() + 0.52f * captionWidth);
    caption->setPositionX(caption->getPositionX() - 0.52f * badgeWidth);
    const float coinsWidth = width(coins), gemsWidth = width(gems);
    const float coinIconWidth = width(coinIcon), gemIconWidth = width(gemIcon);
    coins->setPositionX(coins->getPositionX() + 0.5f * coinIconWidth - 0.52f * (gemsWidth + gemIconWidth));
    coinIcon->setPositionX(coinIcon->getPositionX() - 0.5f * coinsWidth - 0.52f * (gemsWidth + gemIconWidth));
    gems->setPositionX(gems->getPositionX() + 0.5f * gemIconWidth + 0.52f * (coinsWidth + coinIconWidth));
    gemIcon->setPositionX(gemIcon->getPositionX() - 0.5f * gemsWidth + 0.52f * (coinsWidth + coinIconWidth));
}

}  // namespace

std::vector<Popup*> Popup::_stack;

Popup::Config::Config(Type type_, ResultCallback resultCallback_)
    : type(type_), resultCallback(std::move(resultCallback_)) {}

Popup::Config Popup::Config::CloudConflict(const engine::ValueMap& data, ResultCallback resultCallback) {
    Config config(CLOUD_CONFLICT, std::move(resultCallback));
    config.data = data;
    return config;
}

Popup* Popup::create(const Config& config) {
    return engine::createAutoreleasedWith<Popup>(static_cast<bool (Popup::*)(const Config&)>(&Popup::init), config);
}

bool Popup::init(const Config& request) {
    if (!initWithType(POPUP_FRAME)) return false;
    setIntroDuration(INTRO_SECONDS);
    setIntroType(GROW);
    setDismissType(SHRINK);
    enableDismissAnimation(false);
    enableModalMenu(true, true, 0.0f);
    buttonMenu = engine::Menu::create();
    buttonMenu->setPosition(Vec2(0.0f, 0.0f));
    addChild(buttonMenu, BUTTON_MENU_Z_ORDER);
    config = request;
    descriptionBackground = nullptr;
    if (config.type == CLOUD_CONFLICT) cloudConflict();
    _stack.push_back(this);
    if (Utilities::isUltraWideDevice()) getContentRoot()->setScale(0.9f);
    return true;
}

// A popup still on the navigation stack when its scene goes (the cloud conflict stays until then)
// leaves it, so nothing keeps a pointer to it.
Popup::~Popup() {
    _stack.erase(std::remove(_stack.begin(), _stack.end(), this), _stack.end());
    NavigationManager::getInstance()->removePopup(this);
}

Popup* Popup::getTopPopup() { return _stack.empty() ? nullptr : _stack.back(); }

std::string Popup::typeName(Type type) {
    for (const TypeName& entry : kTypeNames) {
        if (entry.type == type) return entry.name;
    }
    return "kind" + std::to_string(static_cast<int>(type));
}

bool Popup::usesBottomBar() const {
    return std::find(std::begin(kWithoutBottomBar), std::end(kWithoutBottomBar), config.type) ==
           std::end(kWithoutBottomBar);
}

void Popup::willAddAsModal() {
    NavigationManager::getInstance()->pushPopup(this);
    GameFlow::dialogDidShow(typeName(config.type));
}

float Popup::willDismiss() {
    if (buttonMenu) buttonMenu->setEnabled(false);
    return 0.0f;
}

void Popup::didDismiss(bool flag) {
    NavigationManager::getInstance()->removePopup(this);
    GameFlow::dialogDidClose(typeName(config.type));
    if (flag && config.closedCallback) config.closedCallback();
}

// ---- layout blocks ----

engine::Sprite* Popup::addHeader(const std::string& content, BackgroundType background, HeaderShift shift, float hue,
                                 float saturation, bool centredBanner, bool fullWidthLabel, bool lowered) {
    (void)shift;
    (void)hue;
    (void)saturation;
    const BackgroundLook& look = lookOf(background);
    engine::Sprite* banner = frameSprite(look.headerFrame);
    banner->setScale(2.0f);
    addChild(banner, 1);
    setRelativePositionForNode(banner, Vec2(centredBanner ? 0.5f : 0.6f, 1.0f), getFrameNode());
    if (lowered) banner->setPositionY(banner->getPositionY() - banner->getBoundingBox().size.height * 0.25f);
    if (GameLabel* title =
            GameLabel::create(content, GameLabel::Config(Color3B::WHITE, look.headerStroke, false, 1.0f))) {
        addChild(title, 1);
        setRelativePositionForNode(title, Vec2(fullWidthLabel ? 0.5f : 0.65f, 0.5f), banner);
        const float room = (fullWidthLabel ? 0.92f : 0.6f) * banner->getBoundingBox().size.width;
        const float wide = title->getContentSize().width;
        if (wide > room && wide > 0) title->setScale(room / wide);
    }
    return banner;
}

Node* Popup::addDescriptionBackground(float widthFactor, float heightFactor) {
    const char* frame = "modal_popup_description_background.png";
    Node* background = engine::Scale9Sprite::createWithSpriteFrameName(frame);
    if (!background) background = engine::Node::create();
    const engine::Size size = background->getContentSize();
    background->setContentSize(engine::Size(widthFactor * size.width, heightFactor * size.height));
    addChild(background);
    setPositionWithPaddingForNode(background, Vec2(0.05f, 0.1f), false, PaddingRelative::TOP_RIGHT, getFrameNode());
    return background;
}

ScalableItem* Popup::addButton(ButtonType type, ButtonPosition position, bool enabled, Node* anchor) {
    const ButtonLook* look = nullptr;
    for (const ButtonLook& entry : kButtons) {
        if (entry.type == type) look = &entry;
    }
    if (!look) return nullptr;
    const bool choice = look->choice;
    engine::WeakRef<Popup> self(this);
    ScalableItem* item = ScalableItem::create(lookOf(look->background).buttonFrame, [self, choice](engine::Ref*) {
        Popup* popup = self.get();
        if (!popup || !popup->config.resultCallback) return;
        Config::Data data;
        data.choice = choice;
        popup->config.resultCallback(popup, data, [self] {
            if (Popup* open = self.get()) open->dismiss(false);
        });
    });
    if (!item) return nullptr;
    if (GameLabel* caption =
            label(item, text(look->text),
                  GameLabel::Config(Color3B::WHITE, lookOf(look->background).buttonStroke, false, 0.5f))) {
        setRelativePosition(caption, Vec2(0.5f, 0.5f));
    }
    item->setEnabled(enabled);
    buttonMenu->addChild(item);
    const float slots[] = {0.25f, 0.5f, 0.75f};
    setRelativePositionForNode(item, Vec2(slots[std::clamp(static_cast<int>(position), 0, 2)], 0.0f), anchor);
    const float x = item->getPositionX();
    setRelativePositionForNode(item, Vec2(0.5f, 0.2f), getFrameNode());
    item->setPositionX(x);
    return item;
}

// ---- the cloud conflict ----

// No exit button: the player has to choose.
void Popup::cloudConflict() {
    enableModalMenu(false, false, 0.0f);
    engine::Sprite* header = addHeader(text("CLOUD_CONFLICT"), NORMAL, NO_SHIFT, 0.0f, 1.0f, false, false, true);
    descriptionBackground = addDescriptionBackground(1.9f, 1.5088f);
    setRelativePositionForNode(descriptionBackground, Vec2(0.5f, 0.46f), getFrameNode());
    addCloudConflict(descriptionBackground, header);
    for (auto [type, position] : {std::pair{LOCAL, LEFT}, std::pair{CLOUD, RIGHT}}) {
        if (ScalableItem* button = addButton(type, position, true, descriptionBackground)) {
            button->setPositionY(button->getPositionY() + 0.25f * button->getBoundingBox().size.height);
        }
    }
}

void Popup::addCloudConflict(Node* background, Node* header) {
    engine::Sprite* cloud = frameSprite("cloud_big.png");
    addChild(cloud, 1);
    setRelativePositionForNode(cloud, Vec2(0.16f, 0.45f), header);
    Utilities::beatAction(cloud, 0.594f, 0.606f, 1.0f, 0);
    const float backgroundWidth = background->getContentSize().width;
    addSaveColumn(background, localSummary(), 0.25f * backgroundWidth);
    addSaveColumn(background, cloudSummary(config.data), 0.75f * backgroundWidth);
}

}  // namespace morvane
