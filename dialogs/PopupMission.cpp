/*
 * Builds two popups about the level currently chosen: one shows its objective, side objectives and
 * stored rank, the other compares the hero's stats with what the level requires. Both read the
 * level through chosenLevel and add the header first, because the icon or the skull is placed
 * against it. The main content is built by addMission and addDifficulty, which take a background
 * and a header that may be null. The sprite helper replaces a missing frame with an empty sprite,
 * while a label can be null, so labels are checked before use.
 */
#include <string>

#include "app/LocalizableManager.h"
#include "app/NavigationManager.h"
#include "app/Utilities.h"
#include "app/UtilitiesColor.h"
#include "data/PlayerData.h"
#include "dialogs/DifficultyRating.h"
#include "dialogs/Popup.h"
#include "engine/render/Sprite.h"
#include "meta/ArmoryStat.h"
#include "run/GameMission.h"
#include "run/LevelLoader.h"
#include "run/MiniMission.h"
#include "run/WorldState.h"
#include "ui/GameLabel.h"
#include "ui/HelpBubble.h"
#include "ui/NodePlacement.h"
#include "ui/ScalableItem.h"

namespace morvane {
namespace {

using engine::Color3B;
using engine::Node;
using engine::Vec2;

// Shared by the side plate and its title so that both shift by the same amount.
constexpr float kSidePlateHue = 2.7925267f;
constexpr float kSidePlateSaturation = 2.0f;
// Indexed by the stored rank, so the order must match Rank, with NONE as its last value.
const char* const kRankFrames[] = {"modal_skill_s.png", "modal_skill_a.png", "modal_skill_b.png", "modal_skill_c.png",
                                   "modal_skill_no_rank.png"};

// Reads the navigation state at the moment of the call, so mode, world and level must be set
// before a popup is built.
LevelLoader::Info chosenLevel() {
    const NavigationManager* navigation = NavigationManager::getInstance();
    return LevelLoader::getInstance()->getLevelInfoWithLevel(navigation->mode, navigation->worldId,
                                                             navigation->levelId);
}

// A sprite of the frame, or an empty node (the cache logs the missing frame) so the layout goes on.
engine::Sprite* sprite(Node* parent, const std::string& frame) {
    engine::Sprite* made = engine::Sprite::createWithSpriteFrameName(frame);
    if (!made) made = engine::Sprite::create();
    parent->addChild(made);
    return made;
}

GameLabel* label(Node* parent, const std::string& text, const GameLabel::Config& config) {
    GameLabel* made = GameLabel::create(text, config);
    if (made) parent->addChild(made);
    return made;
}

// A single word shrinks to `width`; a longer text wraps at width / `limit` when it is far too wide,
// rising by `rise` of the height it gained, and then shrinks to `limit`.
void fitWords(GameLabel* text, float width, float limit, float rise) {
    const float wide = text->getContentSize().width;
    if (wide <= width || wide <= 0.0f) return;
    if (text->getString().find(' ') == std::string::npos) {
        // The content size leaves the scale out, so the ratio is multiplied into the present scale
        // instead of replacing it.
        text->setScale(text->getScale() * width / wide);
        return;
    }
    // With width 70, limit 0.7 and a starting scale of 1, a text 140 wide has a ratio of 0.5,
    // wraps at 100 and ends at most 70 wide. One of 80 has a ratio of 0.875, stays on one line and
    // ends 56 wide.
    if (width / wide < limit) {
        const float before = text->getContentSize().height;
        text->setMaxWidth(width / limit);
        text->setLineHeightWithFactor(0.7f);
        text->setPositionY(text->getPositionY() + rise * (text->getContentSize().height - before));
    }
    text->setScale(text->getScale() * limit);
}

// The objective under its title, fitted into the lower part of the panel.
void addObjective(Node* panel, const LevelLoader::Info& info) {
    GameMission* mission = GameMission::create(info.missionType, info.missionTarget);
    // Without a mission the panel keeps just its title plate.
    if (!mission) return;
    engine::Sprite* icon = sprite(panel, mission->getIconName());
    icon->setScale(1.5f);
    setRelativePosition(icon, Vec2(0.5f, 0.6f));
    GameLabel* text = label(panel, mission->getDescriptionMessage(), GameLabel::Config({240, 232, 196}, 0.5f));
    if (!text) return;
    text->setHorizontalAlignment(engine::TextHAlignment::CENTER);
    text->setLineHeightWithFactor(0.55f);
    text->setAdditionalKerningWithFactor(-0.24f);
    setRelativePosition(text, Vec2(0.5f, 0.24f));
    const engine::Size size = panel->getContentSize();
    const float width = 0.95f * size.width;
    if (text->getContentSize().width <= width) return;
    text->setMaxWidth(width);
    const float height = 0.3f * size.height;
    const float longest = text->getLongestLine();
    // After wrapping, one long word can still be too wide, or the lines too tall. The smaller
    // ratio satisfies both limits: on a panel of 200 by 100 the limits are 190 and 30, so a text
    // 200 wide and 50 high has ratios of 0.95 and 0.6 and is scaled to 0.6.
    if (longest > width || text->getContentSize().height > height) {
        text->setScale(std::min(width / longest, height / text->getContentSize().height));
    }
}

// The label is handed back through the reference, null if none could be made, so the caller can
// recolour or fit it afterwards.
void addTitlePlate(GameLabel*& title, engine::Sprite* plate, const std::string& key, const Color3B& stroke) {
    title = label(plate, LocalizableManager::getInstance()->getStringForKey(key),
                  GameLabel::Config(Color3B::WHITE, stroke, true, 0.6f));
    if (title) setRelativePosition(title, Vec2(0.5f, 0.5f));
}

// One row per side objective below the plate, each text fitted to its row.
void addSideObjectives(Node* background, Node* plate, const LevelLoader::Info& info) {
    Node* previous = plate;
    for (const LevelLoader::MiniMissionInfo& side : info.miniMissions) {
        engine::Sprite* row = sprite(background, "modal_minimission_background.png");
        // The first row hangs below the plate with a smaller gap factor than the one used between
        // rows.
        setPositionWithMarginForNode(row, Vec2(0.0f, previous == plate ? 0.1f : 0.25f), MarginRelative::BOTTOM,
                                     previous);
        // Moved on before the label is made, so a row without text still anchors the next one.
        previous = row;
        GameLabel* text =
            label(row, MiniMission::getDescription(side.type, side.target), GameLabel::Config(Color3B::WHITE, 0.32f));
        if (!text) continue;
        text->setHorizontalAlignment(engine::TextHAlignment::CENTER);
        setRelativePosition(text, Vec2(0.5f, 0.5f));
        const float width = 0.9f * row->getContentSize().width;
        const float wide = text->getContentSize().width;
        if (wide <= width) continue;
        // A single word is shrunk. Several words are wrapped to the row's width, and unlike in
        // fitWords their scale is left alone.
        if (text->getString().find(' ') == std::string::npos) {
            text->setScale(width / wide);
            continue;
        }
        const float before = text->getContentSize().height;
        text->setMaxWidth(width);
        text->setLineHeightWithFactor(0.7f);
        // Moves the label up by half the height it gained: growing from 20 to 36 raises it by 8.
        text->setPositionY(text->getPositionY() + 0.5f * (text->getContentSize().height - before));
    }
}

// The stat badge of a kind with the level's need, and the hero's own value when compared.
ArmoryStat* addStat(Node* panel, ArmoryStat::Type type, int required, const int* hero) {
    ArmoryStat* stat = ArmoryStat::create(type);
    if (!stat) return nullptr;
    panel->addChild(stat);
    stat->setScale(0.8f);
    stat->setBaseStat(required, false, true);
    if (hero) stat->setCompareStat(*hero, false);
    setRelativePosition(stat, Vec2(0.5f, 0.45f));
    return stat;
}

// Attack on flying levels is dexterity; the badge tells what the stat is when tapped.
void becomeStatInfo(ArmoryStat* stat, ArmoryStat::Type type) {
    if (!stat) return;
    // The type is captured by value because the tap comes after this function has returned. A type
    // other than these three opens no bubble.
    Utilities::becomeInfoButton(stat, [type](ScalableItem* button, Node*) {
        if (type == ArmoryStat::DEXTERITY) HelpBubble::dexterity(button);
        if (type == ArmoryStat::STRENGTH) HelpBubble::strength(button);
        if (type == ArmoryStat::TOUGHNESS) HelpBubble::toughness(button);
    });
}

GameLabel* addPanelCaption(Node* panel, const char* key, const Color3B& stroke) {
    GameLabel* caption = label(panel, LocalizableManager::getInstance()->getStringForKey(key),
                               GameLabel::Config(Color3B::WHITE, stroke, false, 0.35f));
    if (!caption) return nullptr;
    caption->setAdditionalKerningWithFactor(-0.12f);
    setPositionWithPadding(caption, Vec2(0.0f, 0.08f), false, PaddingRelative::TOP);
    return caption;
}

}  // namespace

void Popup::mission() {
    engine::Sprite* header = addHeader(LocalizableManager::getInstance()->getStringForKey("OBJECTIVE"), NORMAL,
                                       NO_SHIFT, 0.0f, 1.0f, false, false, false);
    addMission(addCentredBackground(1.9f, 1.64f), header);
}

// Each step measures from an earlier one: the panel moves left to make room, its title plate sits
// on it, the side plate takes its height from that title plate, and the rows hang below the side
// plate. Reordering would measure from nodes that are not yet in place.
void Popup::addMission(Node* background, Node* header) {
    if (!background) return;
    const LevelLoader::Info info = chosenLevel();
    engine::Sprite* icon = sprite(this, "modal_mission_icon.png");
    // The header's banner also has order 1, and the icon comes later, so it is drawn over the
    // banner.
    icon->setLocalZOrder(1);
    if (header) setRelativePositionForNode(icon, Vec2(0.15f, 0.55f), header);

    engine::Sprite* panel = sprite(background, "modal_mission_background.png");
    setRelativePosition(panel, Vec2(0.5f, 0.4f));
    // Made just to learn the width of a side row before any row exists; it gets no parent. If the
    // frame is missing, the width counts as zero.
    engine::Sprite* measure = engine::Sprite::createWithSpriteFrameName("modal_minimission_background.png");
    const float sideWidth = measure ? measure->getContentSize().width : 0.0f;
    // Rows 300 wide and a panel 400 wide move the panel left by 150 + 40 = 190.
    panel->setPositionX(panel->getPositionX() - 0.5f * sideWidth - 0.1f * panel->getContentSize().width);

    engine::Sprite* titlePlate = sprite(panel, "modal_mission_title_background.png");
    setRelativePosition(titlePlate, Vec2(0.5f, 1.1f));
    GameLabel* title = nullptr;
    addTitlePlate(title, titlePlate, "MISSION", {9, 80, 138});
    addObjective(panel, info);

    engine::Sprite* sidePlate = sprite(background, "modal_mission_title_background.png");
    setRelativePosition(sidePlate, Vec2(0.5f, 0.5f));
    // The title plate lies inside the panel while the side plate lies in the background, so the
    // plate's centre passes through world space to get its height in the background's coordinates.
    const Vec2 titleInBackground = background->convertToNodeSpace(titlePlate->convertToWorldSpace(
        Vec2(0.5f * titlePlate->getContentSize().width, 0.5f * titlePlate->getContentSize().height)));
    // Only y comes from the title plate; x is the middle of the background plus 0.6 of the panel's
    // scaled width.
    sidePlate->setPosition(
        Vec2(sidePlate->getPositionX() + 0.6f * panel->getBoundingBox().size.width, titleInBackground.y));
    Utilities::Color::nodeColorShift(sidePlate, kSidePlateHue, kSidePlateSaturation);
    GameLabel* sideTitle = nullptr;
    addTitlePlate(sideTitle, sidePlate, "MINIMISSIONS", {41, 97, 148});
    if (sideTitle) {
        // The title joined the plate after the plate had been shifted, so it gets a shift of its
        // own.
        Utilities::Color::nodeColorShift(sideTitle, kSidePlateHue, kSidePlateSaturation);
        sideTitle->setHorizontalAlignment(engine::TextHAlignment::CENTER);
        fitWords(sideTitle, 0.7f * sidePlate->getContentSize().width, 0.7f, 0.294f);
    }

    const LevelData progress = WorldState::getInstance()->getLevelData(info.mode, info.world, info.name);
    // The rank comes from stored progress and indexes a fixed table, so it is held between 0 and
    // Rank::NONE to keep the read inside kRankFrames.
    const int rank = std::clamp(static_cast<int>(progress.rank), 0, static_cast<int>(Rank::NONE));
    engine::Sprite* best = sprite(sidePlate, kRankFrames[rank]);
    best->setRotation(-8.0f);
    setRelativePosition(best, Vec2(0.0f, 0.5f));
    addSideObjectives(background, sidePlate, info);
}

void Popup::difficulty() {
    engine::Sprite* header = addHeader(LocalizableManager::getInstance()->getStringForKey("WARNING"), RED, NO_SHIFT,
                                       0.0f, 1.0f, false, false, false);
    addDifficulty(addCentredBackground(1.9f, 1.28f), header);
    // Both buttons attach to descriptionBackground, which addCentredBackground has set in the line
    // above. The upgrade button is the one kept as mainButton.
    addButton(PLAY_ON_YOUR_OWN, LEFT, true, descriptionBackground);
    mainButton = addButton(UPGRADE_IN_ARMORY, RIGHT, true, descriptionBackground);
}

void Popup::addDifficulty(Node* background, Node* header) {
    if (!background) return;
    LocalizableManager* texts = LocalizableManager::getInstance();
    const engine::Size area = background->getContentSize();
    if (GameLabel* warning = label(background, texts->getStringForKey("WARNING_MESSAGE"), GameLabel::Config(0.5f))) {
        warning->setHorizontalAlignment(engine::TextHAlignment::CENTER);
        warning->setVerticalAlignment(engine::TextVAlignment::CENTER);
        warning->setMaxWidth(0.95f * area.width);
        warning->setLineHeightWithFactor(0.7f);
        warning->setAdditionalKerningWithFactor(-0.12f);
        setPositionWithPadding(warning, Vec2(0.0f, 0.05f), false, PaddingRelative::TOP);
    }
    const LevelLoader::Info info = chosenLevel();
    const Card::Id heroId = NavigationManager::getInstance()->getCharacterBasedOnMode();
    const CharacterData* hero = PlayerData::getInstance()->getCharacterData(heroId);
    // The warning text is already in place by now, so without hero data the popup still shows it,
    // but no stats, badge or skull.
    if (!hero) return;
    // Rated once and shared, so the panels and the badge rest on the same numbers.
    const DifficultyRating rating =
        DifficultyRating::of(*hero, info.strengthRequired, info.toughnessRequired, info.dexterityRequired, info.flying);
    addHeroIcon(background, heroId);
    addDifficultyPanels(background, rating);
    addDifficultyBadge(background, rating.rate());
    addSkull(header);
}

void Popup::addHeroIcon(Node* background, Card::Id heroId) {
    engine::Sprite* frame = sprite(background, "cards_icon_frame.png");
    setRelativePosition(frame, Vec2(0.12f, 0.42f));
    // Needs the twelve ids to be consecutive, three to a group. An offset of 7 gives 7 / 3 + 1 = 3
    // and 7 % 3 + 1 = 2, hence cards_c3_02_icon.png. An id outside the range leaves the frame
    // empty.
    const int index = heroId - Card::CHARACTER_C1_01;
    if (index < 0 || index >= 12) return;
    const std::string name =
        "cards_c" + std::to_string(index / 3 + 1) + "_0" + std::to_string(index % 3 + 1) + "_icon.png";
    engine::Sprite* icon = sprite(frame, name);
    setRelativePosition(icon, Vec2(0.5f, 0.5f));
    Utilities::Color::nodeColorShift(icon, heroId);
}

// The hero's stats beside the level's: both rows when both fall short, else only the short one.
void Popup::addDifficultyPanels(Node* background, const DifficultyRating& rating) {
    engine::Sprite* current = sprite(background, "modal_popup_stats_fail_background.png");
    current->setScale(2.0f);
    setRelativePosition(current, Vec2(0.33f, 0.38f));
    engine::Sprite* required = sprite(background, "modal_popup_stats_ok_background.png");
    required->setScale(2.0f);
    setPositionWithMarginForNode(required, Vec2::ZERO, MarginRelative::RIGHT, current);
    GameLabel* currentCaption = addPanelCaption(current, "CURRENT", {125, 13, 12});
    GameLabel* requiredCaption = addPanelCaption(required, "REQUIRED", {30, 92, 15});

    const ArmoryStat::Type attackType = rating.flying ? ArmoryStat::DEXTERITY : ArmoryStat::STRENGTH;
    // A gap of exactly zero does not count as short.
    const bool attackShort = rating.attackGap() < 0;
    const bool toughnessShort = rating.toughnessGap() < 0;
    if (attackShort && toughnessShort) {
        // Even entries hold the attack stat and odd ones toughness; the loop below relies on this
        // for both the shift and the help bubble.
        ArmoryStat* rows[] = {addStat(current, attackType, rating.requiredAttack, &rating.heroAttack),
                              addStat(current, ArmoryStat::TOUGHNESS, rating.requiredToughness, &rating.heroToughness),
                              addStat(required, attackType, rating.requiredAttack, nullptr),
                              addStat(required, ArmoryStat::TOUGHNESS, rating.requiredToughness, nullptr)};
        // The attack row above, or below on flying levels.
        const float side = rating.flying ? -1.0f : 1.0f;
        for (int i = 0; i < 4; ++i) {
            if (!rows[i]) continue;
            // Both badges of a panel start at the same point. At a height of 100 the attack badge
            // moves up by 45 and toughness down by 45, which puts them 90 apart; on flying levels
            // the signs swap.
            const float shift = side * 0.45f * rows[i]->getBoundingBox().size.height;
            rows[i]->setPositionY(rows[i]->getPositionY() + (i % 2 == 0 ? shift : -shift));
            becomeStatInfo(rows[i], i % 2 == 0 ? attackType : ArmoryStat::TOUGHNESS);
        }
        return;
    }
    // A single row stays at its starting height, so the captions come down by half their own
    // height towards it.
    for (GameLabel* caption : {currentCaption, requiredCaption}) {
        if (caption) caption->setPositionY(caption->getPositionY() - 0.5f * caption->getBoundingBox().size.height);
    }
    // Toughness is also the row shown when neither stat is short.
    const ArmoryStat::Type type = attackShort ? attackType : ArmoryStat::TOUGHNESS;
    const int need = attackShort ? rating.requiredAttack : rating.requiredToughness;
    const int have = attackShort ? rating.heroAttack : rating.heroToughness;
    // The result of addStat can be passed straight on because becomeStatInfo accepts null.
    becomeStatInfo(addStat(current, type, need, &have), type);
    becomeStatInfo(addStat(required, type, need, nullptr), type);
}

void Popup::addDifficultyBadge(Node* background, int rated) {
    // The rating arrives as a plain int and must be a value of Class, since it selects the badge
    // frame, text key and stroke together.
    const DifficultyRating::Look& look = DifficultyRating::look(static_cast<DifficultyRating::Class>(rated));
    LocalizableManager* texts = LocalizableManager::getInstance();
    engine::Sprite* badge = sprite(background, look.badge);
    badge->setScale(0.9f);
    setPositionWithPadding(badge, Vec2(0.03f, 0.08f), false, PaddingRelative::BOTTOM_RIGHT);
    if (GameLabel* name = label(badge, texts->getStringForKey(look.key),
                                GameLabel::Config(Color3B::WHITE, look.stroke, false, 0.55f))) {
        name->setAdditionalKerningWithFactor(-0.12f);
        setRelativePosition(name, Vec2(0.5f, 0.5f));
    }
    GameLabel* message = label(background, texts->getStringForKey("DIFFICULTY_MESSAGE"), GameLabel::Config(0.38f));
    if (!message) return;
    const engine::Size area = background->getContentSize();
    message->setHorizontalAlignment(engine::TextHAlignment::CENTER);
    message->setVerticalAlignment(engine::TextVAlignment::CENTER);
    message->setMaxWidth(0.32f * area.width);
    message->setLineHeightWithFactor(0.7f);
    message->setAdditionalKerningWithFactor(-0.12f);
    const float most = 0.25f * area.height;
    // The wrapped text may take up to a quarter of the background's height: with a limit of 100, a
    // text 125 high is scaled to 0.8. This precedes the placement, which sets the text above the
    // badge.
    if (message->getContentSize().height > most) message->setScale(most / message->getContentSize().height);
    setPositionWithMarginForNode(message, Vec2::ZERO, MarginRelative::TOP, badge);
}

// The skull bobs beside the header; its jaw moves along two crossing directions.
void Popup::addSkull(Node* header) {
    engine::Sprite* skull = sprite(this, "modal_skull_head.png");
    skull->setLocalZOrder(1);
    skull->setScale(0.7f);
    if (header) setRelativePositionForNode(skull, Vec2(0.15f, 0.55f), header);
    Utilities::floatingAction(skull, 0.04f * skull->getContentSize().height, 0.5f);
    Node* outer = Node::create();
    // The negative order draws the jaw behind the skull.
    skull->addChild(outer, -1);
    setRelativePosition(outer, Vec2(0.5f, 0.03f));
    // The outer node is turned by -90 degrees and the inner one back by 90, so the jaw stays
    // upright. The inner node still moves in the turned axes of its parent, which makes its motion
    // cross that of the outer node.
    outer->setRotation(-90.0f);
    Node* inner = Node::create();
    outer->addChild(inner);
    inner->setRotation(90.0f);
    engine::Sprite* jaw = sprite(inner, "modal_skull_jaws.png");
    const float jawHeight = jaw->getContentSize().height;
    // Both distances follow the jaw's height: 50 gives 10 for the outer motion and 6 for the inner
    // one.
    Utilities::floatingAction(outer, 0.2f * jawHeight, 1.0f);
    Utilities::floatingAction(inner, 0.12f * jawHeight, 1.0f);
}

}  // namespace morvane
