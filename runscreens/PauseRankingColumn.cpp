/*
 * Builds the tournament column out of the event data, using PauseRanking for every choice of
 * window, style and flag. Build picks the players inside the window, sizes a holder for that many
 * rows and lets addRow hang each row under the one before. A row is filled from its outer parts
 * inwards: the badge and flag come first, because the name is fitted into the room left between
 * them. The banner and title are then added to the card itself, beside the holder and not inside
 * it.
 */
#include "runscreens/PauseRankingColumn.h"

#include <algorithm>

#include "app/GraphicsManager.h"
#include "app/UtilitiesColor.h"
#include "data/EventsData.h"
#include "engine/actions/ActionComposite.h"
#include "engine/actions/ActionInterval.h"
#include "engine/base/SafeFormat.h"
#include "engine/render/ClippingNode.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/scene/Director.h"
#include "engine/text/Label.h"
#include "runscreens/PauseRanking.h"
#include "ui/GameLabel.h"
#include "ui/NodePlacement.h"

namespace morvane {
namespace {

using engine::Vec2;

// Share of the row above's height left free between two rows; the holder's height in build uses
// the same share, so both must change together.
constexpr float kRowGap = 0.02f;
constexpr float kBannerHue = 2.7925267f;
constexpr float kBannerSaturation = 0.25f;
constexpr float kPulseSeconds = 0.5f;
const engine::Color3B kTextBrown(91, 45, 29);
const engine::Color3B kColumnStroke(41, 97, 148);

engine::Rect box(engine::Node* node) { return node->getBoundingBox(); }
void moveBy(engine::Node* node, float dx, float dy) { node->setPosition(node->getPosition() + Vec2(dx, dy)); }

// Answers an empty sprite when the frame is missing, so callers can place and measure the result
// without a null check.
engine::Sprite* sprite(const std::string& frame) {
    engine::Sprite* made = engine::Sprite::createWithSpriteFrameName(frame);
    return made ? made : engine::Sprite::create();
}

bool hasFrame(const std::string& name) {
    return engine::SpriteFrameCache::getInstance()->getSpriteFrameByName(name) != nullptr;
}

// The flag in its mask, with its frame when it has one; answers the clipping node.
engine::Node* addFlag(engine::Node* row, const std::string& countryCode) {
    // The frame test goes in as a function, so a country without a picture falls back to the
    // unknown flag here and not to an empty sprite.
    const PauseRanking::FlagLook look = PauseRanking::flagLook(countryCode, hasFrame);
    // The mask sprite is the clip's stencil, and the alpha threshold decides which of its pixels
    // let the flag through.
    engine::ClippingNode* clip = engine::ClippingNode::create(sprite(look.mask));
    clip->setAlphaThreshold(look.alphaThreshold);
    clip->addChild(sprite(look.flag));
    row->addChild(clip);
    setRelativePosition(clip, Vec2(0.73f, 0.5f));
    if (!look.frame.empty()) {
        engine::Sprite* frame = sprite(look.frame);
        // Added to the row after the clip and not inside it, so the frame is drawn over the flag
        // and is not cut by the mask.
        row->addChild(frame);
        frame->setColor(kTextBrown);
        frame->setPosition(clip->getPosition());
    }
    return clip;
}

// The name between the badge and the flag, shrunk (never cut) to the room there is.
void addName(engine::Node* row, engine::Node* badge, engine::Node* flag, const std::string& name) {
    // Font size and outline are divided by the content scale factor: at factor 2 the font is 12
    // and the outline 1, as 1.5 is cut to a whole number.
    const float factor = engine::Director::getInstance()->getContentScaleFactor();
    engine::Label* label = engine::Label::createWithSystemFont(name, PauseRankingColumn::NAME_FONT, 24.0f / factor);
    if (!label) return;
    row->addChild(label);
    label->setTextColor(engine::Color4B(255, 255, 255, 255));
    label->enableOutline(engine::Color4B(kTextBrown.r, kTextBrown.g, kTextBrown.b, 255),
                         static_cast<int>(3.0f / factor));
    label->setAnchorPoint(Vec2(0.0f, 0.5f));
    // Nine tenths of the span from the badge's right edge to the flag's left edge; both must
    // already stand in their final places.
    const float room = 0.9f * (flag->getPositionX() - 0.5f * box(flag).size.width - box(badge).getMaxX());
    // With room for 90 and a text 120 wide the scale becomes 0.75. Without the test for positive
    // room, a row with no space would give a zero or negative scale.
    if (box(label).size.width > room && room > 0) label->setScale(room / box(label).size.width);
    // The anchor is at the left edge, so the name starts a fifth of a badge width after the badge
    // and shrinks towards it.
    label->setPosition(box(badge).getMaxX() + 0.2f * box(badge).size.width, badge->getPositionY());
}

void addPoints(engine::Node* row, int points) {
    GameLabel* label = GameLabel::create(engine::SafeFormat::format("%d", {points}, "0"),
                                         GameLabel::Config(engine::Color3B::WHITE, kTextBrown, false, 0.3f));
    if (!label) return;
    row->addChild(label);
    setRelativePosition(label, Vec2(0.0f, 0.5f));
    // Shifts the label until its right edge stands at 97% of the row's width, so points with more
    // digits grow to the left and the column stays aligned.
    moveBy(label, row->getContentSize().width * 0.97f - box(label).getMaxX(), 0);
}

// The player's own row glows and pulses.
void highlight(engine::Sprite* row) {
    // A second copy of the row's own picture, added as its child so that it follows the row's
    // scaling.
    engine::Sprite* glow = engine::Sprite::createWithSpriteFrame(row->getSpriteFrame());
    if (glow) {
        row->addChild(glow);
        setRelativePosition(glow, Vec2(0.5f, 0.5f));
        glow->setCascadeOpacityEnabled(true);
        glow->setBlendFunc(engine::BlendFunc::ADDITIVE);
        // Starts invisible, as the pulse fades up to 150 first and then back to 0.
        glow->setOpacity(0);
        glow->runAction(engine::RepeatForever::create(engine::Sequence::create(
            engine::FadeTo::create(kPulseSeconds, 150), engine::FadeTo::create(kPulseSeconds, 0))));
    }
    // Raised above its sisters, which the row overlaps while it is grown to 1.05.
    row->setLocalZOrder(1);
    // Runs with the same half-second steps as the glow, so the row is largest when the glow is
    // brightest.
    row->runAction(engine::RepeatForever::create(engine::Sequence::create(
        engine::ScaleTo::create(kPulseSeconds, 1.05f), engine::ScaleTo::create(kPulseSeconds, 1.0f))));
}

engine::Sprite* addRow(engine::Node* holder, int number, const EventsData::Player& player, engine::Node* above) {
    const PauseRanking::RowStyle style = PauseRanking::rowStyle(number);
    engine::Sprite* row = sprite(style.background);
    holder->addChild(row);
    row->setCascadeOpacityEnabled(true);
    row->setPositionX(0.5f * holder->getContentSize().width);
    // The first row's top is the holder's top edge; a later row starts 2% of the previous row's
    // height below that row's lower edge.
    const float top = above ? box(above).getMinY() - kRowGap * box(above).size.height : holder->getContentSize().height;
    // Moves by the difference between the wanted and the present top edge, which works whatever
    // the row's anchor or height is.
    moveBy(row, 0, top - box(row).getMaxY());
    engine::Sprite* badge = sprite(style.badge);
    row->addChild(badge);
    setRelativePosition(badge, Vec2(0.0f, 0.5f));
    // Half a badge width brings the badge inside the row's left edge, and a further tenth leaves a
    // margin.
    moveBy(badge, 0.1f * box(badge).size.width + 0.5f * box(badge).size.width, 0);
    GameLabel* numberLabel =
        GameLabel::create(engine::SafeFormat::format("%d", {number}, "0"),
                          GameLabel::Config(engine::Color3B::WHITE, style.numberStroke, false, 0.28f));
    if (numberLabel) {
        row->addChild(numberLabel);
        numberLabel->setPosition(badge->getPosition());
    }
    // The flag's node is kept because addName measures its room against it.
    engine::Node* flag = addFlag(row, player.country_code);
    addName(row, badge, flag, player.name);
    addPoints(row, player.points);
    // The player's row is told by not being a bot, not by comparing it with the local player.
    if (!player.is_bot) highlight(row);
    return row;
}

}  // namespace

engine::Node* PauseRankingColumn::build(engine::Node* card, engine::Node* frame, float bannerY) {
    // Done before any row is made, since the rows look their pictures up by frame name.
    GraphicsManager::getInstance()->preloadTexture(EVENTS_TEXTURE, false);
    EventsData* events = EventsData::getInstance();
    const std::pair<int, int> shown = PauseRanking::window(events->getLocalPlayer().position);
    std::vector<EventsData::Player> players;
    for (const EventsData::Player& player : events->getPlayersOrderedByLastPosition()) {
        // Copies the players inside the window in the order the list gives them, which is also the
        // order from top to bottom on the card.
        if (player.position >= shown.first && player.position <= shown.second) players.push_back(player);
    }
    engine::Node* holder = engine::Node::create();
    holder->setAnchorPoint(Vec2(0.5f, 0.5f));
    // The first place's background sets the measure for the whole holder, even when the window
    // starts further down.
    const engine::Size rowSize = sprite(PauseRanking::rowStyle(1).background)->getContentSize();
    const float n = static_cast<float>(players.size());
    // n rows and n - 1 gaps: five players give 5.08 row heights. The max keeps the gap count from
    // going negative when nobody is in the window, and the height is then 0.
    holder->setContentSize(engine::Size(rowSize.width, (n + std::max(0.0f, n - 1) * kRowGap) * rowSize.height));
    card->addChild(holder);
    engine::Node* above = nullptr;
    int number = shown.first;
    // Numbers count up from the window's first position, so a player at position 7 gets badges 5
    // to 9, all in the plain style. Each row is handed on as the one the next hangs from.
    for (const EventsData::Player& player : players) above = addRow(holder, number++, player, above);
    holder->setScale(0.85f);
    setRelativePositionForNode(holder, Vec2(0.65f, 0.28f), frame);

    engine::Sprite* banner = sprite("modal_mission_title_background.png");
    card->addChild(banner);
    banner->setScale(0.7f);
    setRelativePositionForNode(banner, Vec2(0.65f, 0.0f), frame);
    // Replaces only the height set just above; the x from the frame stays, and the banner lines up
    // with whatever height the caller passed.
    banner->setPositionY(bannerY);
    Utilities::Color::nodeColorShift(banner, kBannerHue, kBannerSaturation);
    // The title is the word itself, as the ranking shows it everywhere.
    if (GameLabel* title =
            GameLabel::create("RANKING", GameLabel::Config(engine::Color3B::WHITE, kColumnStroke, true, 0.42f))) {
        card->addChild(title);
        title->setHorizontalAlignment(engine::TextHAlignment::CENTER);
        title->setVerticalAlignment(engine::TextVAlignment::CENTER);
        // Banner and title are both children of the card, so the position can be copied as it is.
        title->setPosition(banner->getPosition());
        Utilities::Color::nodeColorShift(title, kBannerHue, kBannerSaturation);
    }
    return holder;
}

}  // namespace morvane
