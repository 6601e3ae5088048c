/*
 * Fills a popup with the daily missions: a countdown to the next renewal, a bouncing icon, and a
 * button with a description row for each mission. dailyMission makes the header, addDailyMission
 * hangs the rows under it one below another, and addDailyMissionRow links each row to its button
 * before it applies the mission's state. Later state changes enter through
 * dailyMissionDidChangeState, which finds the row by name and follows those links. A press goes to
 * claimDailyMission, while renewed missions replace the whole dialog instead of updating its rows.
 */
#include <string>

#include "app/LocalizableManager.h"
#include "app/Utilities.h"
#include "app/UtilitiesColor.h"
#include "app/UtilitiesTime.h"
#include "characters/SpineSkeleton.h"
#include "data/DailyMissionData.h"
#include "data/DataManager.h"
#include "dialogs/BouncingIcon.h"
#include "dialogs/DailyMissionClaim.h"
#include "dialogs/Glint.h"
#include "dialogs/Popup.h"
#include "engine/actions/ActionComposite.h"
#include "engine/actions/ActionEase.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/base/RefPtr.h"
#include "engine/render/Sprite.h"
#include "engine/widgets/Scale9Sprite.h"
#include "menus/MenuScene.h"
#include "meta/ChestCards.h"
#include "meta/CloudSaveMark.h"
#include "ui/GameLabel.h"
#include "ui/NodePlacement.h"
#include "ui/RisingHalo.h"
#include "ui/ScalableItem.h"

namespace morvane {
namespace {

using engine::Color3B;
using engine::Node;
using engine::Vec2;

constexpr const char* kClockFrame = "select_character_retry_clock.png";
constexpr const char* kRowFrame = "modal_popup_description_background.png";
constexpr Card::Id kClockTint = 4;
// Share of the row frame kept out of the stretched centre at each edge. A frame 100 wide gives a
// centre that starts at 18 and is 64 wide; at 0.5 or more no centre would be left.
constexpr float kInset = 0.18f;
constexpr float kFadeSeconds = 0.25f;
const BouncingIcon::Shape kIcon{0.84f, 0.63f, 0.63f, 0.735f, 0.07f, 0.7f};
const Glint::Shape kGlints[] = {{Vec2(0.36f, 0.89f), 4.0f, 0.2f, 0.5f, 0.5f},
                                {Vec2(0.37f, 0.38f), 3.1f, 0.08f, 0.3f, 0.3f}};

// What differs between a chest row and any other row.
struct RowLook {
    // kChestRow and kPlainRow are filled by position, so a field added or moved here has to be
    // changed in both.
    const char* buttonFrame;
    Color3B claimStroke;
    // Used only below another mission's button; the first row takes a margin of 0.1 under the
    // header instead.
    float marginBelowPrevious;
    // Share of the popup frame's height: in a frame 1000 high a chest row is 260 high and a plain
    // row 140.
    float heightFactor;
    float descriptionX;
    // Share of the holder's width the text may fill before fitText acts: in a holder 600 wide, 378
    // for a chest row and 348 for a plain one.
    float descriptionWidth;
    // Handed to fitText as `limit`. At 1.0 a text of several words that is too wide always wraps
    // and keeps full size, because its ratio is below 1; at 0.75 it may shrink to three quarters
    // before it wraps.
    float descriptionLimit;
};
const RowLook kChestRow{"modal_popup_ok_premium.png", Color3B(116, 90, 29), 0.26f, 0.26f, 0.57f, 0.63f, 1.0f};
const RowLook kPlainRow{"modal_popup_ok.png", Color3B(55, 98, 27), 0.08f, 0.14f, 0.5f, 0.58f, 0.75f};

// Fits a label to `width`: a single word shrinks; a longer text shrinks when it nearly fits, else it
// wraps at `width`, rises by twice its scale times the height it gained and shrinks to `limit`.
void fitText(GameLabel* label, float width, float limit) {
    const float wide = label->getContentSize().width;
    if (wide <= width || wide <= 0.0f) return;
    const float ratio = width / wide;
    // With width 300 and limit 0.75, a text 375 wide has ratio 0.8 and is just scaled; one 600
    // wide has ratio 0.5 and goes on to wrap. A text without a space has nowhere to break, so it
    // shrinks however small the ratio is.
    if (label->getString().find(' ') == std::string::npos || ratio >= limit) {
        label->setScale(ratio);
        return;
    }
    // Read before wrapping, as the rise depends on the growth: from 20 to 50 high at limit 0.75
    // lifts the label by 2 * 0.75 * 30 = 45. The lift is added to the current y, so callers must
    // place the label before they call fitText.
    const float before = label->getContentSize().height;
    label->setMaxWidth(width);
    label->setLineHeightWithFactor(0.55f);
    label->setPositionY(label->getPositionY() + 2.0f * limit * (label->getContentSize().height - before));
    label->setScale(limit);
}

GameLabel* addLabel(Node* parent, const std::string& text, const GameLabel::Config& config, float kerning) {
    GameLabel* label = GameLabel::create(text, config);
    if (!label) return nullptr;
    label->setAdditionalKerningWithFactor(kerning);
    parent->addChild(label);
    return label;
}

// The nodes become children of `parent` and `holder` only serves as the reference for placing
// them. A prize that is neither chests, coins nor gems adds nothing.
void addPrize(Node* parent, Node* holder, const DailyMission& mission) {
    if (mission.prize_type == DailyMission::PREMIUM_CHESTS) {
        SpineSkeleton* chest = SpineSkeleton::createWithName("spine_chests");
        if (!chest) return;
        chest->setSkin("GOLD CHEST");
        chest->runAnimation(0, "GOLDEN CHEST IDLE 00", true);
        chest->setScale(0.44f);
        parent->addChild(chest);
        setRelativePositionForNode(chest, Vec2(0.12f, 0.18f), holder);
        if (RisingHalo* halo = RisingHalo::create("modal_thick_halo.png", "modal_thin_halo.png", "")) {
            const engine::Size box = chest->getBoundingBox().size;
            chest->addChild(halo, -1);
            // The halo is a child of the scaled chest, so its offset and scale are divided by the
            // chest's scale: 2.0 / 0.44 is about 4.55, which the chest brings back to 2.0 on
            // screen.
            halo->setPosition(Vec2(0.05f * box.width, 0.3f * box.height) / chest->getScale());
            halo->setScale(2.0f / chest->getScale());
            halo->setOpacity(150);
        }
        return;
    }
    if (mission.prize_type != DailyMission::COINS && mission.prize_type != DailyMission::GEMS) return;
    const bool coins = mission.prize_type == DailyMission::COINS;
    if (auto* icon = engine::Sprite::createWithSpriteFrameName(coins ? "modal_main_currency_icon.png"
                                                                     : "modal_hard_currency_icon.png")) {
        parent->addChild(icon);
        setPositionWithPaddingForNode(icon, Vec2(0.02f, 0.0f), false, PaddingRelative::LEFT, holder);
    }
    GameLabel* count = addLabel(parent, "x" + std::to_string(mission.prize_count), GameLabel::Config(0.32f), -0.24f);
    if (count) setPositionWithPaddingForNode(count, Vec2(0.09f, 0.0f), false, PaddingRelative::LEFT, holder);
}

void addProgress(Node* parent, Node* holder, const DailyMission& mission) {
    // For 3 of 5 the text is a plain 3 and a slash, then a tag holding the 5 with its fill and
    // stroke names, so the current count stays outside the tag.
    const std::string text = std::to_string(mission.current) + "/</t:" + std::to_string(mission.target) +
                             ";f:MINIMISSION_HIGHLIGHT_FILL;s:MINIMISSION_HIGHLIGHT_STROKE/>";
    GameLabel* progress = addLabel(parent, text, GameLabel::Config(0.4f), -0.24f);
    if (!progress) return;
    const float most = 0.2f * holder->getContentSize().width;
    if (progress->getContentSize().width > most) progress->setScale(most / progress->getContentSize().width);
    setPositionWithPaddingForNode(progress, Vec2(0.04f, 0.0f), false, PaddingRelative::RIGHT, holder);
}

void addDescriptionLabel(Node* parent, Node* holder, const DailyMission& mission, const RowLook& look) {
    GameLabel* label = addLabel(parent, mission.description, GameLabel::Config(Color3B::WHITE, 0.4f), -0.12f);
    if (!label) return;
    label->setHorizontalAlignment(engine::TextHAlignment::CENTER);
    label->setVerticalAlignment(engine::TextVAlignment::CENTER);
    // Placed first, because fitText may raise the label from this position.
    setRelativePositionForNode(label, Vec2(look.descriptionX, 0.5f), holder);
    fitText(label, look.descriptionWidth * holder->getContentSize().width, look.descriptionLimit);
}

}  // namespace

void Popup::dailyMission() {
    config.character = 0;
    engine::Sprite* header = addHeader(LocalizableManager::getInstance()->getStringForKey("DAILY MISSIONS"), RED,
                                       NO_SHIFT, 0.0f, 1.0f, false, false, true);
    addDailyMission(this, header);
}

void Popup::addDailyMission(Node* parent, Node* header) {
    if (!parent || !header) return;
    if (engine::Sprite* clock = engine::Sprite::createWithSpriteFrameName(kClockFrame)) {
        addChild(clock, 1);
        setRelativePositionForNode(clock, Vec2(0.15f, 0.55f), header);
        Utilities::Color::nodeColorShift(clock, kClockTint);
        if (GameLabel* time = GameLabel::create("0", GameLabel::Config(GameLabel::Config::Type::CLOCK, 0.9f))) {
            clock->addChild(time);
            setRelativePosition(time, Vec2(0.495f, 0.5f));
            time->setGlow(true);
            // The handler holds a plain pointer to the label, which lives under the clock sprite.
            // Code that removes the clock while the popup stays must first unschedule
            // CLOCK_SCHEDULE_KEY.
            auto tick = [time](float) {
                const double left = DailyMissionData::getInstance()->getNextRenewalTime() - Utilities::Time::now();
                time->setString(Utilities::Time::makeReadable(left, true));
            };
            // Called once by hand so that the initial "0" is replaced before the schedule first
            // fires.
            tick(0.0f);
            schedule(tick, CLOCK_SCHEDULE_KEY);
        }
    }
    const BouncingIcon::Sprites icon =
        BouncingIcon::add(parent, "modal_dailymission_icon.png", "modal_dailymission_icon_shadow.png", kIcon, 0);
    if (icon.icon) {
        setRelativePositionForNode(icon.icon, Vec2(0.16f, 0.82f), getFrameNode());
        BouncingIcon::start(icon, kIcon);
        for (const Glint::Shape& glint : kGlints) Glint::repeat(icon.icon, glint);
    }
    // Carried from row to row by reference; null tells addDailyMissionRow to hang the row from the
    // header.
    Node* previous = nullptr;
    const std::vector<DailyMission> missions = DailyMissionData::getInstance()->getMissions();
    for (const DailyMission& mission : missions) addDailyMissionRow(mission, parent, previous, header);
}

void Popup::addDailyMissionRow(const DailyMission& mission, Node* parent, Node*& previousButton, Node* header) {
    const RowLook& look = mission.prize_type == DailyMission::PREMIUM_CHESTS ? kChestRow : kPlainRow;
    engine::Sprite* sprite = engine::Sprite::createWithSpriteFrameName(look.buttonFrame);
    // A mission whose sprite or button cannot be made is skipped with `previousButton` unchanged,
    // so the next row hangs from the last button that was placed.
    if (!sprite) return;
    sprite->setScale(0.6f);
    parent->addChild(sprite);
    const int ident = mission.ident;
    // The press comes after this method has returned, so the handler keeps the ident by value
    // instead of the mission reference, and a weak reference that yields null once the popup is
    // gone.
    engine::WeakRef<Popup> self(this);
    ScalableItem* button = Utilities::becomeButton(sprite, [self, ident](ScalableItem* pressed, Node*) {
        if (Popup* popup = self.get()) popup->claimDailyMission(ident, pressed);
    });
    if (!button) return;
    if (previousButton) {
        setPositionWithMarginForNode(button, Vec2(0.0f, look.marginBelowPrevious), MarginRelative::BOTTOM,
                                     previousButton);
    } else {
        setPositionWithMarginForNode(button, Vec2(0.0f, 0.1f), MarginRelative::BOTTOM, header);
    }
    // The placement under the previous button supplies y and the one at the frame's right edge
    // supplies x; y is saved and put back so the second cannot disturb it. The row below does the
    // same with `rowY`.
    const float y = button->getPositionY();
    setPositionWithPaddingForNode(button, Vec2(0.05f, 0.0f), false, PaddingRelative::RIGHT, getFrameNode());
    button->setPositionY(y);
    previousButton = button;

    GameLabel* claim = GameLabel::create(LocalizableManager::getInstance()->getStringForKey("CLAIM"),
                                         GameLabel::Config(Color3B::WHITE, look.claimStroke, false, 1.0f));
    if (claim) {
        sprite->addChild(claim);
        setRelativePosition(claim, Vec2(0.5f, 0.5f));
        // Scales the caption up or down to 80 percent of the button: 200 wide on a sprite of 150
        // gives 0.6. An empty caption would divide by zero.
        if (claim->getContentSize().width > 0.0f)
            claim->setScale(0.8f * sprite->getContentSize().width / claim->getContentSize().width);
    }

    const engine::Size frame = getFrameNode()->getBoundingBox().size;
    auto* row = engine::Scale9Sprite::createWithSpriteFrameName(kRowFrame);
    if (!row) return;
    const engine::Size own = row->getContentSize();
    row->setCapInsets(engine::Rect(kInset * own.width, kInset * own.height, own.width * (1 - 2 * kInset),
                                   own.height * (1 - 2 * kInset)));
    row->setContentSize(engine::Size(0.75f * frame.width, look.heightFactor * frame.height));
    // getDailyMissionRow builds the same name from the ident, so both must change together.
    row->setName(DAILY_MISSION_ROW_PREFIX + std::to_string(ident));
    parent->addChild(row);
    setRelativePositionForNode(row, Vec2(0.0f, 0.43f), button);
    const float rowY = row->getPositionY();
    setPositionWithMarginForNode(row, Vec2::ZERO, MarginRelative::LEFT, button);
    row->setPositionY(rowY);

    // An undrawn node with the row's size and position: the prize, progress and description are
    // measured against it, and it is the middle link between row and button.
    Node* holder = Node::create();
    holder->setAnchorPoint(Vec2(0.5f, 0.5f));
    holder->setContentSize(row->getContentSize());
    parent->addChild(holder);
    holder->setPosition(row->getPosition());
    // The chain runs from row to holder to button; dailyMissionDidChangeState walks it in that
    // order.
    row->setUserObject(holder);
    holder->setUserObject(button);

    addPrize(parent, holder, mission);
    addProgress(parent, holder, mission);
    addDescriptionLabel(parent, holder, mission, look);
    // Comes last because it needs the name and both links, and because a claimed mission's overlay
    // has to be added after the prize and texts it covers.
    dailyMissionDidChangeState(mission);
}

Node* Popup::getDailyMissionRow(int ident) const {
    engine::Layer* content = getContentLayer();
    return content ? content->getChildByName(DAILY_MISSION_ROW_PREFIX + std::to_string(ident)) : nullptr;
}

void Popup::dailyMissionDidChangeState(DailyMission mission) {
    if (config.type != DAILY_MISSION) return;
    Node* row = getDailyMissionRow(mission.ident);
    Node* holder = row ? dynamic_cast<Node*>(row->getUserObject()) : nullptr;
    auto* button = holder ? dynamic_cast<ScalableItem*>(holder->getUserObject()) : nullptr;
    // A missing row or a broken link ends here. Past this point `row` cannot be null, which
    // showClaimedDailyMission relies on, as it uses the row without a check.
    if (!button) return;
    button->setEnabled(mission.state == DailyMission::DONE);
    if (mission.state == DailyMission::CLAIMED) showClaimedDailyMission(row);
}

// The claimed look: a copy of the row fading over it and the caption faintly on top.
void Popup::showClaimedDailyMission(Node* row) {
    auto* background = dynamic_cast<engine::Scale9Sprite*>(row);
    Node* holder = dynamic_cast<Node*>(row->getUserObject());
    Node* parent = row->getParent();
    if (!background || !holder || !parent) return;
    auto* overlay =
        engine::Scale9Sprite::createWithSpriteFrameName(background->getSpriteFrameName(), background->getCapInsets());
    // The overlay and the caption are independent: if the overlay cannot be made, the caption
    // still appears.
    if (overlay) {
        overlay->setContentSize(background->getContentSize());
        overlay->setPosition(background->getPosition());
        overlay->setOpacity(0);
        parent->addChild(overlay);
        overlay->runAction(engine::FadeTo::create(kFadeSeconds, 255));
    }
    GameLabel* caption = addLabel(parent, LocalizableManager::getInstance()->getStringForKey("REWARD_CLAIMED"),
                                  GameLabel::Config(Color3B::WHITE, 0.35f), -0.12f);
    if (!caption) return;
    caption->setHorizontalAlignment(engine::TextHAlignment::CENTER);
    setRelativePositionForNode(caption, Vec2(0.5f, 0.5f), holder);
    fitText(caption, 0.85f * holder->getContentSize().width, 0.75f);
    caption->setOpacity(0);
    // Stops at 100 of 255, about 39 percent, so the row stays readable through the caption.
    caption->runAction(engine::FadeTo::create(kFadeSeconds, 100));
}

void Popup::claimDailyMission(int ident, ScalableItem* button) {
    // Disabled before the claim starts, so a second press cannot begin another one for the same
    // mission.
    if (button) button->setEnabled(false);
    const DailyMissionClaim::Result result = DailyMissionClaim::claim(ident);
    if (!result.paid) return;
    // A payout without cards skips the reveal and goes straight to the save mark.
    if (!result.cards.empty()) {
        const std::vector<Card*> cards(result.cards.begin(), result.cards.end());
        ChestCards::reveal(cards, ShopData::ChestType::PREMIUM, this, nullptr);
    }
    CloudSaveMark::show(this);
}

// Renewed missions: a fresh dialog takes this one's place.
void Popup::dailyMissionDidNewMissions() {
    if (config.type != DAILY_MISSION) return;
    // Dismissing may release the last other reference to this popup, so it is held until the
    // method ends.
    engine::RefPtr<Popup> keep(this);
    Node* host = MenuScene::searchMenuScene();
    // The host is looked up before dismiss, while this popup can still have a parent to fall back
    // on.
    if (!host) host = getParent();
    Popup* fresh = create(Config(DAILY_MISSION, nullptr));
    dismiss(false);
    if (fresh && host) fresh->addAsModal(host);
}

}  // namespace morvane
