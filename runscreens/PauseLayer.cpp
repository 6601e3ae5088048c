/*
 * Shows the pause popup of a run from a snapshot of its mission, side objectives and rank, and
 * holds the run still while it is open. init freezes the run and then lays out the buttons, the
 * mission card and, beside it, either the side objectives or a ranking column. Resuming dismisses
 * the popup, and didDismiss sets the run going again; quitting and restarting load the menu scene
 * instead and leave the run paused. The modal menu's enabled state is the lock between these ways
 * out: the first one taken disables it and the others then do nothing.
 */
#include "runscreens/PauseLayer.h"

#include <algorithm>

#include "app/LocalizableManager.h"
#include "app/NavigationManager.h"
#include "app/SceneManager.h"
#include "app/UtilitiesColor.h"
#include "data/DailyMissionData.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Menu.h"
#include "engine/widgets/Scale9Sprite.h"
#include "menus/MenuScene.h"
#include "run/GameMission.h"
#include "run/GameState.h"
#include "runscreens/PauseRankingColumn.h"
#include "ui/GameLabel.h"
#include "ui/NodePlacement.h"
#include "ui/ScalableItem.h"

namespace morvane {
namespace {

using engine::Vec2;

constexpr float kBannerHue = 2.7925267f;
constexpr float kButtonScale = 0.9f;
constexpr float kCardScale = 0.7f;
const engine::Color3B kMissionStroke(9, 80, 138);
const engine::Color3B kColumnStroke(41, 97, 148);
const engine::Color3B kDescriptionFill(240, 232, 196);
// Indexed by the rank, so the order matters. The last picture also serves any rank beyond the
// list.
const char* const kRankFrames[] = {"modal_skill_s.png", "modal_skill_a.png", "modal_skill_b.png", "modal_skill_c.png",
                                   "modal_skill_no_rank.png"};

// The box is in the parent's coordinates and includes the node's scale, so boxes can be compared
// only between nodes with the same parent. The popup's pieces are siblings for that reason, even
// where one is drawn on another.
engine::Rect box(engine::Node* node) { return node->getBoundingBox(); }
void moveBy(engine::Node* node, float dx, float dy) { node->setPosition(node->getPosition() + Vec2(dx, dy)); }

engine::Sprite* addSprite(engine::Node* parent, const char* frame, float scale) {
    engine::Sprite* sprite = engine::Sprite::createWithSpriteFrameName(frame);
    // An empty sprite replaces a missing frame, so the result is never null and the layout can
    // measure it unchecked.
    if (!sprite) sprite = engine::Sprite::create();
    parent->addChild(sprite);
    sprite->setScale(scale);
    return sprite;
}

GameLabel* addCentredLabel(engine::Node* parent, const std::string& text, const GameLabel::Config& config,
                           engine::Node* on) {
    GameLabel* label = GameLabel::create(text, config);
    if (!label) return nullptr;
    parent->addChild(label);
    label->setHorizontalAlignment(engine::TextHAlignment::CENTER);
    label->setVerticalAlignment(engine::TextVAlignment::CENTER);
    // The label is centred over `on` but belongs to `parent`, so it does not take on the scale of
    // the picture under it.
    setRelativePositionForNode(label, Vec2(0.5f, 0.5f), on);
    return label;
}

// A title too wide for `width`: one word shrinks; words wrap to the 0.7 scale, rising by part of what
// they grew.
void fitTitle(GameLabel* label, float width, float rise) {
    const engine::Size size = box(label).size;
    if (size.width <= width) return;
    if (label->getString().find(' ') == std::string::npos) {
        label->setScale(label->getScale() * width / size.width);
        return;
    }
    // With a width of 196, a title 224 wide has a ratio of 0.875 and just drops to scale 0.7,
    // about 157 wide. One 350 wide has 0.56 and would still be too wide, so it first wraps at 196
    // / 0.7 = 280, which the scale then brings down to 196.
    if (width / size.width < 0.7f) {
        label->setMaxWidth(width / 0.7f);
        label->setLineHeightWithFactor(0.7f);
        moveBy(label, 0, rise * (box(label).size.height - size.height));
    }
    label->setScale(0.7f);
}

// A row text too wide for `width`: one word shrinks, words wrap and rise by half of what they grew.
void fitRow(GameLabel* label, float width) {
    const engine::Size size = box(label).size;
    if (size.width <= width) return;
    if (label->getString().find(' ') == std::string::npos) {
        label->setScale(label->getScale() * width / size.width);
        return;
    }
    label->setMaxWidth(width);
    label->setLineHeightWithFactor(0.7f);
    // For text centred on its position, this keeps the bottom edge in place: growing from 20 to 34
    // high moves it up by 7.
    moveBy(label, 0, 0.5f * (box(label).size.height - size.height));
}

// Centred under `above`, its top `gap` below that node's bottom edge.
void placeUnder(engine::Node* node, engine::Node* above, float gap) {
    node->setPosition(box(above).getMidX(), node->getPositionY());
    // Measured from the boxes, so it holds for any anchor or scale, provided the scale is already
    // set. With a bottom edge at 300, a gap of 10 and the node's top at 500, the move is -210 and
    // the top lands at 290.
    moveBy(node, 0, box(above).getMinY() - gap - box(node).getMaxY());
}

}  // namespace

PauseLayer::Content PauseLayer::Content::of(GameState& state) {
    Content content;
    content.state = &state;
    // The mission object is made only to read its icon and text and is released when this returns.
    // If none can be made, both stay empty.
    engine::RefPtr<GameMission> mission(
        GameMission::create(state.getLevelInfo().missionType, state.getLevelInfo().missionTarget));
    if (mission) {
        content.missionIcon = mission->getIconName();
        content.missionDescription = mission->getDescriptionMessage();
    }
    for (MiniMission* mini : state.getMiniMissions()) {
        content.miniMissions.push_back({mini->getDescription(), static_cast<int>(mini->state)});
    }
    content.rank = state.getRankIndex();
    return content;
}

PauseLayer* PauseLayer::create(Content content, std::function<void()> leaveCallback) {
    return engine::createAutoreleasedWith<PauseLayer>(
        [&](PauseLayer* layer) { return layer->init(std::move(content), std::move(leaveCallback)); });
}

bool PauseLayer::init(Content content, std::function<void()> leaveCallback) {
    if (!initWithType(POPUP_FRAME)) return false;
    // Must come before addButtons, which puts its items into this menu and adds nothing when there
    // is none.
    enableModalMenu(true, false, 0.0f);
    _content = std::move(content);
    _leaveCallback = std::move(leaveCallback);
    // The run is frozen before its state changes, and didDismiss goes through the same two steps
    // to release it. Both the hook and the state are optional.
    if (_content.freeze) _content.freeze();
    if (GameState* state = _content.state.get()) state->setState(PAUSED);
    // Saved as the pause opens, before any button can lead away from the run.
    DailyMissionData::getInstance()->save();
    setIntroDuration(INTRO_SECONDS);
    setIntroType(GROW);
    setDismissType(SHRINK);

    engine::Node* frame = getFrameNode();
    const engine::Rect frameBox = box(frame);
    engine::Scale9Sprite* description =
        engine::Scale9Sprite::createWithSpriteFrameName("modal_popup_description_background.png");
    if (description) {
        addChild(description);
        description->setContentSize(engine::Size(0.9f * frameBox.size.width, 0.33f * frameBox.size.height));
        setRelativePositionForNode(description, Vec2(0.5f, 1.0f), frame);
        // Puts the panel's top edge 0.11 frame heights below the frame's top, whatever its anchor:
        // the bracket is the part of the panel above its own position. In a frame 600 high the
        // edge sits 66 down.
        moveBy(description, 0,
               -0.11f * frameBox.size.height - (box(description).getMaxY() - description->getPositionY()));
        addButtons(description);
    }
    // Has to come first, since both columns take their height from the mission banner.
    addMission();
    if (_content.miniMissions.empty()) addRanking();
    else addMiniMissions();
    return true;
}

void PauseLayer::addButtons(engine::Node* description) {
    engine::Menu* menu = getModalLayerMenu();
    if (!menu) return;
    const struct {
        const char* frame;
        float x;
        ScalableItem** item;
        void (PauseLayer::*press)();
    } buttons[] = {{QUIT_FRAME, 0.22f, &_quit, &PauseLayer::quit},
                   {RESTART_FRAME, 0.5f, &_restart, &PauseLayer::restart},
                   {RESUME_FRAME, 0.78f, &_resume, &PauseLayer::unpause}};
    for (const auto& button : buttons) {
        // Copied because the item keeps the lambda long after this table is gone; capturing the
        // loop's reference would leave it dangling.
        auto press = button.press;
        ScalableItem* item = ScalableItem::create(button.frame, [this, press](engine::Ref*) { (this->*press)(); });
        if (!item) continue;
        menu->addChild(item);
        item->setScale(kButtonScale);
        setRelativePositionForNode(item, Vec2(button.x, 0.5f), description);
        *button.item = item;
    }
    if (_quit) _quit->setSFX("sfx_button_cancel.ogg");
}

void PauseLayer::addMission() {
    engine::Node* frame = getFrameNode();
    _missionCard = addSprite(this, MISSION_FRAME, kCardScale);
    setRelativePositionForNode(_missionCard, Vec2(0.5f, 0.28f), frame);
    // Never added to the layer; it only tells how wide a side objective's row is, so that the card
    // can make room for that column. With a row 300 wide and a card drawn 200 wide, the card moves
    // left by 150 + 50 = 200.
    engine::Sprite* rowProbe = engine::Sprite::createWithSpriteFrameName(ROW_FRAME);
    const float rowWidth = rowProbe ? rowProbe->getContentSize().width : 0.0f;
    moveBy(_missionCard, -(0.5f * rowWidth + 0.25f * box(_missionCard).size.width), 0);
    _missionBanner = addSprite(this, TITLE_FRAME, kCardScale);
    setRelativePositionForNode(_missionBanner, Vec2(0.5f, 1.1f), _missionCard);
    GameLabel* title =
        addCentredLabel(this, LocalizableManager::getInstance()->getStringForKey("MISSION"),
                        GameLabel::Config(engine::Color3B::WHITE, kMissionStroke, true, 0.42f), _missionBanner);
    engine::Sprite* icon = addSprite(this, _content.missionIcon.c_str(), 1.05f);
    setRelativePositionForNode(icon, Vec2(0.5f, 0.6f), _missionCard);
    GameLabel* text =
        addCentredLabel(this, _content.missionDescription, GameLabel::Config(kDescriptionFill, 0.35f), _missionCard);
    // Filled before the early return, so that addRanking can still shift the block when the text
    // is missing. The title and the text may be null in it.
    _missionNodes = {_missionCard, _missionBanner, title, icon, text};
    if (!text) return;
    text->setLineHeightWithFactor(0.55f);
    text->setAdditionalKerningWithFactor(-0.24f);
    setRelativePositionForNode(text, Vec2(0.5f, 0.24f), _missionCard);
    const engine::Size card = _missionCard->getContentSize();
    // The content size ignores the card's scale, so both limits multiply by it. A card of 300 by
    // 400 allows 199.5 by 84.
    const float width = 0.95f * kCardScale * card.width;
    const float height = 0.3f * kCardScale * card.height;
    if (box(text).size.width > width) text->setMaxWidth(width);
    // Read after wrapping, since a single long word can still stick out. With a longest line of
    // 220 and a height of 105, the ratios are about 0.91 and 0.8, and the smaller one makes both
    // fit.
    const float longest = text->getLongestLine();
    if (longest > width || box(text).size.height > height) {
        text->setScale(text->getScale() * std::min(width / std::max(1.0f, longest), height / box(text).size.height));
    }
}

void PauseLayer::addMiniMissions() {
    engine::Node* frame = getFrameNode();
    _miniBanner = addSprite(this, TITLE_FRAME, kCardScale);
    setRelativePositionForNode(_miniBanner, Vec2(0.5f, 0.5f), frame);
    _miniBanner->setPosition(_miniBanner->getPositionX() + 0.75f * box(_missionCard).size.width,
                             _missionBanner->getPositionY());
    Utilities::Color::nodeColorShift(_miniBanner, kBannerHue, 2.0f);
    GameLabel* title =
        addCentredLabel(this, LocalizableManager::getInstance()->getStringForKey("MINIMISSIONS"),
                        GameLabel::Config(engine::Color3B::WHITE, kColumnStroke, true, 0.42f), _miniBanner);
    if (title) {
        Utilities::Color::nodeColorShift(title, kBannerHue, 2.0f);
        // The scale counts twice: once for the width the banner is drawn at and once to keep the
        // title to 0.7 of that. A banner 400 wide is drawn 280 wide and leaves 196.
        fitTitle(title, kCardScale * kCardScale * _miniBanner->getContentSize().width, 0.294f);
    }
    // Clamping keeps the index inside the list: 7 gives the last picture and a negative rank the
    // first.
    engine::Sprite* rank =
        addSprite(this, kRankFrames[std::clamp(_content.rank, 0, int(std::size(kRankFrames)) - 1)], kCardScale);
    rank->setRotation(-8.0f);
    setRelativePositionForNode(rank, Vec2(0.0f, 0.5f), _miniBanner);

    // Each row hangs from the one before it, the first from the banner. The gap is a tenth of the
    // banner's height at first and then a quarter of a row's.
    engine::Node* above = _miniBanner;
    float gap = 0.1f * box(_miniBanner).size.height;
    for (const SideObjective& mission : _content.miniMissions) {
        engine::Sprite* row = addSprite(this, ROW_FRAME, 1.0f);
        // Only the height is reduced, so the row keeps its full width. This must precede
        // placeUnder, which measures the box.
        row->setScale(1.0f, kCardScale);
        placeUnder(row, above, gap);
        if (GameLabel* text =
                addCentredLabel(this, mission.description, GameLabel::Config(engine::Color3B::WHITE, 0.224f), row)) {
            fitRow(text, 0.9f * kCardScale * row->getContentSize().width);
        }
        // Only states 1 and 2 get a mark, done and failed; a row in any other state stays bare.
        if (mission.state == 1 || mission.state == 2) {
            engine::Sprite* mark = addSprite(
                this, mission.state == 1 ? "gui_minimissions_ok.png" : "gui_minimissions_fail.png", kCardScale);
            setRelativePositionForNode(mark, Vec2(0.0f, 0.5f), row);
        }
        _rows.push_back(row);
        above = row;
        gap = 0.25f * box(row).size.height;
    }
}

void PauseLayer::addRanking() {
    engine::Node* frame = getFrameNode();
    // The block moves only sideways, 56 in a frame 800 wide, so the banner's height passed on
    // below is unaffected.
    for (engine::Node* node : _missionNodes) {
        if (node) moveBy(node, 0.07f * frame->getContentSize().width, 0);
    }
    _ranking = PauseRankingColumn::build(this, frame, _missionBanner->getPositionY());
}

bool PauseLayer::menuEnabled() const {
    engine::Menu* menu = getModalLayerMenu();
    // No menu counts as disabled, so the callers that pass this check can use the menu directly.
    return menu && menu->isEnabled();
}

void PauseLayer::unpause() {
    if (isDismissing() || !menuEnabled()) return;
    // Disabled before the callback and the dismissal, so a second press or the back key cannot run
    // either of them again.
    getModalLayerMenu()->setEnabled(false);
    if (_leaveCallback) _leaveCallback();
    dismiss(false);
}

// Does not dismiss the popup, so didDismiss is not reached from here and the run is neither thawed
// nor set back to RUNNING while the menu loads.
void PauseLayer::leave(bool restarting) {
    if (!menuEnabled()) return;
    addBlur();
    getModalLayerMenu()->setEnabled(false);
    if (_leaveCallback) _leaveCallback();
    AnalyticsManager::getInstance()->sendEvent(
        "missionAbandoned", _content.abandonParameters ? _content.abandonParameters() : AnalyticsManager::Parameters{});
    // Raised before MenuScene::create, so the menu is built with the flag already set. Quitting
    // leaves the flag as it is.
    if (restarting) NavigationManager::getInstance()->setIsReplayingLevel(true);
    SceneManager::loadNextScene(MenuScene::create(), SceneManager::LOADING);
}

void PauseLayer::quit() { leave(false); }

void PauseLayer::restart() { leave(true); }

void PauseLayer::didDismiss(bool) {
    if (_content.thaw) _content.thaw();
    if (GameState* state = _content.state.get()) state->setState(RUNNING);
}

bool PauseLayer::didTapAndroidBackButton() {
    // The back key resumes the run, as the resume button does. It is consumed even when unpause
    // refuses because another way out was already taken.
    unpause();
    return true;
}

}  // namespace morvane
