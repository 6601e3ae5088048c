/*
 * Shows the local save and the cloud save side by side and makes the player pick one.
 * cloudConflict builds the frame, and addCloudConflict draws a column for each side from a
 * SaveSummary. The local summary comes from the live profile, the cloud one from the dictionary in
 * config.data, whose level has to be worked out from its experience. The columns and the buttons
 * must agree on sides: local on the left, cloud on the right.
 */
#include "dialogs/Popup.h"

#include <cstdint>
#include <ctime>
#include <utility>

#include "app/LocalizableManager.h"
#include "app/Utilities.h"
#include "data/DataManager.h"
#include "data/PlayerData.h"
#include "dialogs/NormalizedItem.h"
#include "engine/base/Clock.h"
#include "engine/render/Sprite.h"
#include "platform/Bridge.h"
#include "run/GameData.h"
#include "ui/GameLabel.h"
#include "ui/NodePlacement.h"

namespace morvane {
namespace {

using engine::Color3B;
using engine::Node;
using engine::Vec2;

// What one column of the cloud conflict shows.
struct SaveSummary {
    // localSummary fills these fields by position, so their order must match its list.
    std::string device;
    // Milliseconds since the epoch; formatSaveTime divides by 1000.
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
    // Wider than the int requirements it adds up, so the running total of many levels does not
    // overflow.
    int64_t sum = 0;
    for (int index = 0; index < levels; ++index) {
        sum += data->getRequiredXPForGlobalLevel(index);
        // With requirements of 100 and 200, 99 is level 1, while 100 is not below the first sum
        // and is level 2. From 300 on the loop runs out and the level stays 2.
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
    // Without a readable section, coins, gems and level all stay 0. With a section that only lacks
    // the experience, the level is worked out from 0 experience instead.
    if (profile != dictionary.end() && profile->second.getType() == engine::Value::Type::MAP) {
        const engine::ValueMap& section = profile->second.asValueMap();
        summary.coins = intEntry(section, PlayerData::mainCurrencyKey());
        summary.gems = intEntry(section, PlayerData::hardCurrencyKey());
        summary.level = levelWithXP(intEntry(section, PlayerData::xpKey()));
    }
    return summary;
}

std::string formatSaveTime(double milliseconds) {
    // Fractions of a second are dropped: 1500 milliseconds become second 1. A missing timestamp is
    // 0 and shows the start of the epoch in local time.
    const std::tm local = engine::Clock::localTime(static_cast<std::time_t>(milliseconds / 1000.0));
    char buffer[64];
    // strftime returns 0 when the text does not fit, and the buffer must not be read then. This
    // format takes 19 characters for a four-digit year.
    return std::strftime(buffer, sizeof buffer, "%Y-%m-%d %H:%M:%S", &local) ? buffer : "";
}

GameLabel* label(Node* parent, const std::string& content, const GameLabel::Config& config) {
    // A label that could not be made is not added, and the caller receives the null.
    GameLabel* made = GameLabel::create(content, config);
    if (made) parent->addChild(made);
    return made;
}

// Measured with the node's scale applied, as it appears on the background.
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
    engine::Sprite* badge = Popup::frameSprite("modal_level_background.png");
    background->addChild(badge);
    if (GameLabel* level = label(badge, std::to_string(summary.level),
                                 GameLabel::Config({255, 255, 255}, {101, 101, 101}, false, 0.45f))) {
        // The number is a child of the badge, so it moves along when the badge is shifted below.
        setRelativePosition(level, Vec2(0.5f, 0.6f));
    }
    GameLabel* caption = label(background, "Ninja Level", plain);
    engine::Sprite* coinIcon = Popup::frameSprite("modal_main_currency_icon.png");
    engine::Sprite* gemIcon = Popup::frameSprite("modal_hard_currency_icon.png");
    background->addChild(coinIcon);
    background->addChild(gemIcon);
    // Each position below starts from an earlier node, so the column is laid out only when all
    // five labels exist.
    if (!device || !time || !coins || !gems || !caption) return;
    time->setOpacity(180);

    setPositionWithPadding(device, Vec2(0.0f, 0.05f), false, PaddingRelative::TOP);
    // Set before anything is hung underneath, since the nodes below take their horizontal place
    // from the device name.
    device->setPositionX(columnX);
    setPositionWithMarginForNode(time, Vec2(0.0f, 0.0f), MarginRelative::BOTTOM, device);
    setPositionWithMarginForNode(coins, Vec2(0.0f, 0.0f), MarginRelative::BOTTOM, time);
    // Coins and gems start at the same spot, the column's centre, and are pulled apart at the end.
    // The badge is placed from the gems before that, so it stays centred on the column.
    gems->setPosition(coins->getPosition());
    setPositionWithMarginForNode(badge, Vec2(0.0f, 0.05f), MarginRelative::BOTTOM, gems);
    caption->setPosition(badge->getPosition());
    coinIcon->setPosition(coins->getPosition());
    gemIcon->setPosition(gems->getPosition());

    // The caption left of the badge; each pair reads icon then number, coins left of the centre.
    const float captionWidth = width(caption), badgeWidth = width(badge);
    // Each of the two moves by 0.52 of the other's width, which centres the pair on the column and
    // leaves a gap of 2% of their joint width.
    badge->setPositionX(badge->getPositionX() + 0.52f * captionWidth);
    caption->setPositionX(caption->getPositionX() - 0.52f * badgeWidth);
    const float coinsWidth = width(coins), gemsWidth = width(gems);
    const float coinIconWidth = width(coinIcon), gemIconWidth = width(gemIcon);
    // Half the icon's width makes room for the icon within a pair; 0.52 of the other pair's width
    // separates the pairs. With coins of 60 and an icon of 20, gems of 30 and an icon of 10, the
    // coin pair spans -60.8 to 19.2 around the column and the gem pair 21.6 to 61.6.
    coins->setPositionX(coins->getPositionX() + 0.5f * coinIconWidth - 0.52f * (gemsWidth + gemIconWidth));
    coinIcon->setPositionX(coinIcon->getPositionX() - 0.5f * coinsWidth - 0.52f * (gemsWidth + gemIconWidth));
    gems->setPositionX(gems->getPositionX() + 0.5f * gemIconWidth + 0.52f * (coinsWidth + coinIconWidth));
    gemIcon->setPositionX(gemIcon->getPositionX() - 0.5f * gemsWidth + 0.52f * (coinsWidth + coinIconWidth));
}

}  // namespace

// ---- the cloud conflict ----

// No exit button: the player has to choose.
void Popup::cloudConflict() {
    enableModalMenu(false, false, 0.0f);
    // The header is made first because the cloud picture is positioned against it.
    engine::Sprite* header = addHeader(LocalizableManager::getInstance()->getStringForKey("CLOUD_CONFLICT"), NORMAL,
                                       NO_SHIFT, 0.0f, 1.0f, false, false, true);
    descriptionBackground = addDescriptionBackground(1.9f, 1.5088f);
    setRelativePositionForNode(descriptionBackground, Vec2(0.5f, 0.46f), getFrameNode());
    addCloudConflict(descriptionBackground, header);
    // The order here has to match the columns of addCloudConflict, or a button would stand under
    // the other save.
    for (auto [type, position] : {std::pair{LOCAL, LEFT}, std::pair{CLOUD, RIGHT}}) {
        if (NormalizedItem* button = addButton(type, position, true, descriptionBackground)) {
            // Raised by a quarter of its own height from where addButton put it.
            button->setPositionY(button->getPositionY() + 0.25f * button->getBoundingBox().size.height);
        }
    }
}

void Popup::addCloudConflict(Node* background, Node* header) {
    engine::Sprite* cloud = Popup::frameSprite("cloud_big.png");
    addChild(cloud, 1);
    setRelativePositionForNode(cloud, Vec2(0.16f, 0.45f), header);
    Utilities::beatAction(cloud, 0.594f, 0.606f, 1.0f, 0);
    const float backgroundWidth = background->getContentSize().width;
    // The columns are centred in the two halves: a background 800 wide puts them at 200 and 600.
    addSaveColumn(background, localSummary(), 0.25f * backgroundWidth);
    addSaveColumn(background, cloudSummary(config.data), 0.75f * backgroundWidth);
}

}  // namespace morvane
