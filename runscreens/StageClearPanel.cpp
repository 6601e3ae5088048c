/*
 * Builds the stage-clear card on a break layer's two panel nodes and lets chained actions play it.
 * build sets the panels, skill plate and mission rows at their resting places and slides them in;
 * when the score panel arrives, playStatsTally starts the counts, kill icons, ticks and grade
 * together. The grade's landing calls playGradeBonus, which schedules the currency doublings. A
 * shared Tally carries the run's figures and weak references to the nodes from step to step. A
 * tournament shows the points panel in place of the score panel, skill plate and grade.
 */
#include "runscreens/StageClearPanel.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "app/AudioManager.h"
#include "app/LocalizableManager.h"
#include "app/Utilities.h"
#include "app/UtilitiesColor.h"
#include "engine/actions/ActionComposite.h"
#include "engine/actions/ActionEase.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/base/SafeFormat.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Director.h"
#include "run/GameState.h"
#include "run/Kill.h"
#include "runscreens/BreakFlares.h"
#include "runscreens/BreakLayer.h"
#include "ui/FadeAllTo.h"
#include "ui/GameLabel.h"
#include "ui/NodePlacement.h"
#include "ui/ScoreAction.h"
#include "ui/ScoreLabel.h"
#include "ui/Shake.h"

namespace morvane {
namespace {

using engine::Vec2;
using Kit = KillTally;

constexpr float kStep = KillTally::STEP_SECONDS;
constexpr float kEntry = KillTally::ENTRY_SECONDS;
constexpr float kGradeLanding = 0.8f * KillTally::GRADE_SECONDS;
constexpr float kShakeSeconds = 0.5f;
constexpr int kShakeSteps = 15;
constexpr float kIconTurn = 12.0f;

// The arguments of ScoreLabel::create in its own order. The styles below are filled by position,
// so moving a field here would silently swap numbers or colours.
struct ScoreStyle {
    int slots;
    float spacing;
    engine::Color3B zero, digit, stroke;
    float scale;
};
const ScoreStyle kPointsStyle{4, 0.75f, {190, 159, 108}, {247, 209, 58}, {112, 38, 14}, 0.8f};
const ScoreStyle kCoinsStyle{4, 0.55f, {95, 95, 95}, {245, 138, 22}, {255, 255, 255}, 0.45f};
const ScoreStyle kGemsStyle{4, 0.55f, {95, 95, 95}, {25, 175, 246}, {255, 255, 255}, 0.45f};

ScoreLabel* scoreLabel(const ScoreStyle& style) {
    return ScoreLabel::create(style.slots, style.spacing, style.zero, style.digit, style.stroke, style.scale);
}

engine::ActionInterval* expOut(engine::ActionInterval* action) {
    return engine::EaseAction::create(action, engine::EaseType::ExponentialOut);
}

void moveBy(engine::Node* node, float dx, float dy) { node->setPosition(node->getPosition() + Vec2(dx, dy)); }

// Everything the tally animates, shared by its steps.
struct Tally {
    // A copy of the figures, so the steps that play later do not depend on the caller's object.
    StageClearPanel::Run run;
    bool unmirrored = true;
    std::vector<KillTally::Group> groups;
    // Weak because the tally is kept alive by callbacks stored in the nodes' own actions: strong
    // references would make a ring, and a node may be gone when a later step runs.
    engine::WeakRef<engine::Node> top, bottom, host;
    engine::WeakRef<engine::Sprite> scorePanel, skill, grade;
    engine::WeakRef<ScoreLabel> coins, gems, points;
    float bonus = 0.0f;
};
using TallyRef = std::shared_ptr<Tally>;

engine::Sprite* addSprite(engine::Node* parent, const char* frame) {
    engine::Sprite* sprite = engine::Sprite::createWithSpriteFrameName(frame);
    // An empty sprite stands in for a missing frame, so callers can place and animate the result
    // without a test.
    if (!sprite) sprite = engine::Sprite::create();
    parent->addChild(sprite);
    return sprite;
}

// Sign of the sideways direction: the unmirrored card comes in from the right, the mirrored one
// from the left.
float side(const Tally& tally) { return tally.unmirrored ? 1.0f : -1.0f; }

void addTitle(Tally& tally, float W) {
    std::string text = LocalizableManager::getInstance()->getStringForKey("STAGE_CLEAR");
    if (!tally.unmirrored) text += " ";
    BreakFlares::addTitle(tally.top.get(), text, tally.unmirrored, tally.run.hero, W, Vec2(0, 0));
}

// A currency's count on the score panel with its icon beside it.
ScoreLabel* addCurrency(engine::Sprite* panel, const ScoreStyle& style, const Vec2& at, const char* icon) {
    ScoreLabel* label = scoreLabel(style);
    if (!label) return nullptr;
    panel->addChild(label);
    setRelativePosition(label, at);
    engine::Sprite* sprite = addSprite(panel, icon);
    // Uses the label's place before it moves, so the icon's centre lands on the label's right
    // edge.
    sprite->setPosition(label->getPosition() + Vec2(0.5f * label->getBoundingBox().size.width, 0));
    // Centres the pair on the spot asked for: a label 60 wide at x 100 puts a 20 wide icon at 130,
    // then moves to 90, and together they span 60 to 140.
    moveBy(label, -0.5f * sprite->getBoundingBox().size.width, 0);
    return label;
}

void addMiniMissionRows(const Tally& tally, engine::Sprite* panel) {
    const float width = 0.75f * panel->getContentSize().width;
    // Stops at the number of row heights the panel has, so further missions get no text; addTicks
    // uses the same bound and heights to keep ticks and texts paired.
    for (size_t i = 0; i < tally.run.miniMissions.size() && i < std::size(StageClearPanel::MINI_MISSION_ROWS); ++i) {
        GameLabel* label =
            GameLabel::create(tally.run.miniMissions[i].description,
                              GameLabel::Config(engine::Color3B::WHITE, engine::Color3B(108, 42, 18), false, 0.25f));
        if (!label) continue;
        panel->addChild(label);
        setRelativePosition(label, Vec2(0.53f, StageClearPanel::MINI_MISSION_ROWS[i]));
        label->setHorizontalAlignment(engine::TextHAlignment::CENTER);
        label->setVerticalAlignment(engine::TextVAlignment::CENTER);
        // The size on one line, read before any wrapping, since the shift at the end needs it for
        // comparison.
        const engine::Size size = label->getBoundingBox().size;
        if (size.width <= width) continue;
        // A single word has nowhere to break, so it is scaled down to the width; texts with spaces
        // are wrapped instead.
        if (label->getString().find(' ') == std::string::npos) {
            label->setScale(label->getScale() * width / size.width);
            continue;
        }
        label->setMaxWidth(width);
        label->setLineHeightWithFactor(0.55f);
        // Moves the wrapped text up by twice the height it gained: from 20 to 35 high gives 30. A
        // wrap that adds no height moves nothing.
        moveBy(label, 0, 2.0f * (label->getBoundingBox().size.height - size.height));
    }
}

void addPanelFlares(const Tally& tally, engine::Sprite* panel, engine::Sprite* skill, float W) {
    engine::Node* bottom = tally.bottom.get();
    if (!bottom) return;
    BreakFlares::addPanelFlares(bottom, panel, tally.unmirrored, tally.run.hero, W);
    engine::Sprite* skillSweep = BreakFlares::addFlare(bottom, BreakFlares::SWEEP_FRAME, tally.run.hero);
    setRelativePositionForNode(skillSweep, Vec2(tally.unmirrored ? 0.9f : 0.1f, 0.1f), skill);
    // Travels twice the width in the direction the card faces, so the mirrored card's sweep runs
    // the other way.
    BreakFlares::crossThrough(skillSweep, side(tally) * 2 * W);
}

void playMultiplierCount(const TallyRef& tally, bool gems, float f) {
    ScoreLabel* label = (gems ? tally->gems : tally->coins).get();
    engine::Node* bottom = tally->bottom.get();
    // The label or panel may have gone during the delay that led here; the step then does nothing.
    if (!label || !bottom) return;
    if (engine::Sprite* grade = tally->grade.get()) {
        Utilities::singleReflex(grade, bottom, "modal_reflex.png", Utilities::ReflexType::DIAGONAL, 255, 0, 0, 0.3f, 0,
                                1);
    }
    const int amount = gems ? tally->run.gems : tally->run.coins;
    const int multiplier = gems ? tally->run.gemMultiplier : tally->run.coinMultiplier;
    // Counts from the plain amount to the multiplied one in f seconds: 120 coins at x2 run from
    // 120 to 240. The plain amount must already be on show, or the number would jump.
    label->runAction(ScoreAction::create(f, "", "", amount, amount * multiplier));
    GameLabel* times =
        GameLabel::create(engine::SafeFormat::format("x%d", {multiplier}, "x2"), GameLabel::Config(1.0f));
    if (!times) return;
    bottom->addChild(times);
    // The count is a child of the score panel and the multiplier text of the bottom node, so the
    // place is carried over through world coordinates.
    times->setPosition(bottom->convertToNodeSpace(label->getParent()->convertToWorldSpace(label->getPosition())));
    // Rises by its own height in f seconds but fades for 2 * f; the spawn lasts as long as the
    // longer of the two, so the text is removed once invisible.
    times->runAction(engine::Sequence::create(
        engine::Spawn::create(engine::FadeTo::create(2 * f, 0),
                              engine::MoveBy::create(f, Vec2(0, times->getBoundingBox().size.height))),
        engine::RemoveSelf::create()));
}

void playGradeBonus(const TallyRef& tally) {
    // The grade is hidden in a tournament, but its landing still calls here, so sound, echo and
    // doublings are stopped at this point.
    if (tally->run.tournament) return;
    AudioManager::getInstance()->playSFX("sfx_victory_skill.ogg");
    engine::Sprite* grade = tally->grade.get();
    engine::Node* bottom = tally->bottom.get();
    engine::Node* host = tally->host.get();
    if (!grade || !bottom || !host) return;
    // A second sprite with the grade's frame, turn and scale grows to five times the size while it
    // fades, then removes itself. The grade is left free for its shake.
    engine::Sprite* echo = engine::Sprite::createWithSpriteFrame(grade->getSpriteFrame());
    if (echo) {
        bottom->addChild(echo);
        echo->setBlendFunc(engine::BlendFunc::ADDITIVE);
        echo->setPosition(grade->getPosition());
        echo->setRotation(grade->getRotation());
        echo->setScale(grade->getScale());
        echo->runAction(
            engine::Sequence::create(engine::Spawn::create(engine::ScaleTo::create(1.0f, 5 * grade->getScale()),
                                                           engine::FadeTo::create(1.0f, 0)),
                                     engine::RemoveSelf::create()));
    }
    // Both the length of one doubling and the unit for the waits before them.
    const float f = Kit::multiplierSeconds(tally->run.rank, tally->run.gemMultiplierActive);
    const struct {
        bool active;
        bool gems;
        float delay;
    } doublings[] = {{tally->run.coinMultiplierActive, false, 0.8f * f}, {tally->run.gemMultiplierActive, true, f}};
    for (const auto& doubling : doublings) {
        if (!doubling.active) continue;
        const bool gems = doubling.gems;
        // The wait runs on the host node, and the callback holds the tally, so the figures stay
        // alive until the count begins.
        host->runAction(engine::Sequence::create(
            engine::DelayTime::create(doubling.delay),
            engine::CallFunc::create([tally, gems, f] { playMultiplierCount(tally, gems, f); })));
    }
}

// A node and its whole tree land from scale 5 in one step, then play `after`.
engine::FiniteTimeAction* land(float delay, engine::FiniteTimeAction* after) {
    // The caller must have set scale 5 and faded the tree to 0 beforehand; these actions describe
    // the way to the end state only. The wait comes first so that all landings can be queued at
    // once.
    return engine::Sequence::create(
        engine::DelayTime::create(delay),
        engine::Spawn::create(engine::ScaleTo::create(kStep, 1.0f), FadeAllTo::create(kStep, 255, false, 0)), after);
}

// A copy of the kind's face that grows away as the icon lands, and the landing's sound.
engine::FiniteTimeAction* iconFlash(engine::Sprite* face) {
    // Held weakly because the flash is made when the icon lands, not now. If the face has gone,
    // the sound still plays.
    engine::WeakRef<engine::Sprite> faceRef(face);
    return engine::CallFuncN::create([faceRef](engine::Node* node) {
        engine::Sprite* sprite = faceRef.get();
        engine::Sprite* flash = sprite ? engine::Sprite::createWithSpriteFrame(sprite->getSpriteFrame()) : nullptr;
        if (flash) {
            node->addChild(flash);
            flash->setBlendFunc(engine::BlendFunc::ADDITIVE);
            flash->runAction(
                engine::Spawn::create(engine::ScaleTo::create(0.8f, 5.0f), engine::FadeTo::create(0.8f, 0)));
        }
        AudioManager::getInstance()->playSFX("sfx_victory_kill_01.ogg");
    });
}

engine::FiniteTimeAction* shakeBy(engine::Node* measured) {
    // Measured when the action is made. The box is in the parent's space, so the parent's starting
    // scale of 5 does not enlarge the shake, which stays at a tenth of the plate's size.
    const engine::Size size = measured->getBoundingBox().size;
    return Shake::create(kShakeSeconds, Vec2(0.1f * size.width, 0.1f * size.height), kShakeSteps);
}

// The kind's count on its small plate at the top right of the icon's background.
engine::Sprite* addCount(engine::Node* count, engine::Sprite* background, int kills) {
    engine::Sprite* quantity = addSprite(count, "finish_enemy_quantity_background.png");
    // The plate and the background have different parents, so it is placed relative to that node
    // and not to its own parent.
    setRelativePositionForNode(quantity, Vec2(0.2f, 0.8f), background);
    GameLabel* label = GameLabel::create(
        Kit::countText(kills), GameLabel::Config(engine::Color3B::WHITE, engine::Color3B(125, 13, 12), false, 0.39f));
    if (label) {
        count->addChild(label);
        label->setPosition(quantity->getPosition());
        label->setHorizontalAlignment(engine::TextHAlignment::CENTER);
        label->setVerticalAlignment(engine::TextVAlignment::CENTER);
    }
    return quantity;
}

// The k-th kind drops in one step after the one before, its count one step after it.
void addKillGroup(const Tally& tally, size_t k, float W, float H) {
    const KillTally::Group& kind = tally.groups[k];
    engine::Node* group = engine::Node::create();
    tally.top.get()->addChild(group);
    // Kinds stand 0.26 of the width apart: 0.2, 0.46 and 0.72, or mirrored 0.8, 0.54 and 0.28.
    const float x = tally.unmirrored ? 0.2f + 0.26f * k : 0.8f - 0.26f * k;
    // The power lifts the row on squarer screens and hardly at all on wide ones: a height to width
    // ratio of 0.75 adds about 0.1, one of 0.5625 about 0.01.
    setRelativePosition(group, Vec2(x, 0.1f + std::pow(H / W, 8.0f)));
    engine::Node* icon = engine::Node::create();
    group->addChild(icon);
    engine::Sprite* background = addSprite(icon, "finish_enemy_background.png");
    engine::Sprite* face = addSprite(icon, Kit::iconFrame(kind.type, kind.skin).c_str());
    // Added last, so the rival's extra picture lies over the face.
    if (kind.type == KillTally::RIVAL_TYPE) addSprite(icon, KillTally::RIVAL_FRAME);
    engine::Node* count = engine::Node::create();
    group->addChild(count);
    engine::Sprite* quantity = addCount(count, background, kind.count);
    // Must follow the adding of all parts, as it hides the tree that exists at this moment; a part
    // added later would show before its landing.
    Utilities::fadeAll(group, 0);
    // Neighbouring kinds lean opposite ways, and each count leans against its icon by a quarter
    // more: 12 degrees for the icon gives -15 for the count.
    const float turn = (k % 2 == 0 ? 1.0f : -1.0f) * kIconTurn;
    icon->setScale(5);
    count->setScale(5);
    icon->setRotation(turn);
    count->setRotation(-1.25f * turn);
    // Icon k starts after k steps and its count one step later, so the count of one kind drops
    // together with the icon of the next.
    icon->runAction(land(k * kStep, engine::Sequence::create(iconFlash(face), shakeBy(background))));
    count->runAction(land(k * kStep + kStep, engine::Sequence::create(engine::CallFunc::create([] {
                                                                          AudioManager::getInstance()->playSFX(
                                                                              "sfx_victory_kill_02.ogg");
                                                                      }),
                                                                      shakeBy(quantity))));
}

void addTicks(const Tally& tally, engine::Sprite* panel) {
    for (size_t i = 0; i < tally.run.miniMissions.size() && i < std::size(StageClearPanel::MINI_MISSION_ROWS); ++i) {
        // Only state 1 counts as a success; a mission still running when the stage ends gets the
        // fail tick and sound, like a failed one.
        const bool ok = tally.run.miniMissions[i].state == 1;
        engine::Sprite* tick = addSprite(panel, ok ? "gui_minimissions_ok.png" : "gui_minimissions_fail.png");
        setRelativePosition(tick, Vec2(0.1f, StageClearPanel::MINI_MISSION_ROWS[i]));
        tick->setOpacity(0);
        tick->setScale(5);
        const char* sound = ok ? "sfx_stat_ok.ogg" : "sfx_stat_fail.ogg";
        // Ticks land one after another, a step apart, and settle at 0.7 of their size.
        tick->runAction(engine::Sequence::create(
            engine::DelayTime::create(i * kStep),
            engine::Spawn::create(engine::FadeTo::create(kStep, 255), engine::ScaleTo::create(kStep, 0.7f)),
            engine::CallFunc::create([sound] { AudioManager::getInstance()->playSFX(sound); })));
    }
}

void addGrade(const TallyRef& tally) {
    engine::Node* bottom = tally->bottom.get();
    engine::Sprite* skill = tally->skill.get();
    const std::string frame = Kit::gradeFrame(tally->run.rank);
    // An empty name from gradeFrame means there is no rank to show, and the plain picture takes
    // its place.
    engine::Sprite* grade = addSprite(bottom, frame.empty() ? "modal_skill_no_rank.png" : frame.c_str());
    if (skill) setRelativePositionForNode(grade, Vec2(0.5f, 0.75f), skill);
    grade->setRotation(kIconTurn);
    grade->setOpacity(0);
    grade->setScale(5);
    grade->setVisible(!tally->run.tournament);
    // Set before the sequence is started, because playGradeBonus and the multiplier reflex find
    // the grade through the tally.
    tally->grade = grade;
    // The unscaled size: the grade stands at scale 5 here, and its bounding box would make the
    // shake five times as wide.
    const engine::Size size = grade->getContentSize();
    grade->runAction(engine::Sequence::create(
        engine::DelayTime::create(tally->run.miniMissions.size() * kStep),
        engine::CallFunc::create([] { AudioManager::getInstance()->playSFX("sfx_victory_skill_intro.ogg"); }),
        engine::Spawn::create(engine::FadeTo::create(kGradeLanding, 255), engine::ScaleTo::create(kGradeLanding, 1.0f)),
        engine::CallFunc::create([tally] { playGradeBonus(tally); }),
        Shake::create(kShakeSeconds, Vec2(0.1f * size.width, 0.1f * size.height), kShakeSteps)));
}

void playStatsTally(const TallyRef& tally) {
    // The counters run exactly as long as the kinds take to drop in, one step each: four kinds
    // give four steps.
    const float counting = tally->groups.size() * kStep;
    const struct {
        engine::WeakRef<ScoreLabel> label;
        int amount;
    } counts[] = {{tally->coins, tally->run.coins}, {tally->gems, tally->run.gems}, {tally->points, tally->run.points}};
    for (const auto& count : counts) {
        ScoreLabel* label = count.label.get();
        if (!label) continue;
        // Without kills the counting time would be 0, so the final amount is set at once.
        if (tally->groups.empty()) label->setScore(count.amount);
        else label->runAction(ScoreAction::create(counting, "", "", 0, count.amount));
    }
    // The kill icons are placed by the window's proportions, while build measures by the layer's
    // size.
    const engine::Size window = engine::Director::getInstance()->getWinSize();
    for (size_t k = 0; k < tally->groups.size(); ++k) addKillGroup(*tally, k, window.width, window.height);
    if (engine::Sprite* panel = tally->scorePanel.get()) addTicks(*tally, panel);
    // Kill icons, ticks and grade are all started here and run side by side, each with its own
    // delays.
    addGrade(tally);
}

// Slides in from `from` and plays `after` once in place.
void slideIn(engine::Node* node, const Vec2& from, engine::FiniteTimeAction* after = nullptr) {
    // Displaces the node first and then plays the exact opposite move, so it ends where it stood.
    // The resting place must therefore be set before the call.
    moveBy(node, from.x, from.y);
    engine::FiniteTimeAction* move = expOut(engine::MoveBy::create(kEntry, Vec2(-from.x, -from.y)));
    node->runAction(after ? engine::Sequence::create(move, after) : move);
}

}  // namespace

StageClearPanel::Run StageClearPanel::Run::of(const GameState& state, bool tournament, int hero) {
    // Takes everything the card needs out of the game state as plain values, so the card can go on
    // playing without the state.
    StageClearPanel::Run run;
    run.hero = hero;
    run.coins = state.getMainCurrency();
    run.gems = state.getHardCurrency();
    run.points = state.getPoints();
    for (Kill* kill : state.getKills()) run.kills.push_back({static_cast<int>(kill->type), kill->skin});
    for (morvane::MiniMission* mission : state.getMiniMissions()) {
        // The state is passed on as its number, which addTicks compares with 1 for a success.
        run.miniMissions.push_back({mission->getDescription(), static_cast<int>(mission->state)});
    }
    run.rank = state.getRankIndex();
    run.tournament = tournament;
    run.coinMultiplierActive = state.isMainCurrencyMultiplierActive();
    run.gemMultiplierActive = state.isHardCurrencyMultiplierActive();
    run.coinMultiplier = state.getMainCurrencyMultiplier();
    run.gemMultiplier = state.getHardCurrencyMultiplier();
    return run;
}

// The layer's panel nodes must exist already. The answer is the card's playing time, reckoned from
// the missions, kill kinds and rank, so that the caller can time what follows.
float StageClearPanel::build(BreakLayer* layer, bool unmirrored, const Run& run, engine::Node* actionHost) {
    auto tally = std::make_shared<Tally>();
    tally->run = run;
    tally->unmirrored = unmirrored;
    // Grouped once here, since the length of the counts, the icons and the answered time must all
    // use the same number of kinds.
    tally->groups = Kit::group(run.kills);
    tally->top = layer->topPanelNode;
    tally->bottom = layer->bottomPanelNode;
    // The delayed doublings run on the layer itself when no other host is given.
    tally->host = actionHost ? actionHost : layer;
    const float W = layer->getContentSize().width;
    const float H = layer->getContentSize().height;
    engine::Node* bottom = layer->bottomPanelNode;

    addTitle(*tally, W);
    const int corner = unmirrored ? PaddingRelative::BOTTOM_RIGHT : PaddingRelative::BOTTOM_LEFT;
    engine::Sprite* panel = addSprite(bottom, SCORE_FRAME);
    setPositionWithPadding(panel, Vec2(0, 0), true, corner);
    // Both panels are built in either mode and one is hidden, so the later steps need no separate
    // path for a tournament.
    panel->setVisible(!run.tournament);
    engine::Sprite* pointsPanel = addSprite(bottom, POINTS_FRAME);
    setPositionWithPadding(pointsPanel, Vec2(0, 0), true, corner);
    pointsPanel->setVisible(run.tournament);
    tally->scorePanel = panel;
    if (ScoreLabel* points = scoreLabel(kPointsStyle)) {
        pointsPanel->addChild(points);
        setRelativePosition(points, Vec2(0.5f, 0.65f));
        tally->points = points;
    }
    tally->coins = addCurrency(panel, kCoinsStyle, Vec2(0.28f, 0.81f), "modal_main_currency_icon.png");
    tally->gems = addCurrency(panel, kGemsStyle, Vec2(0.75f, 0.81f), "modal_hard_currency_icon.png");

    engine::Sprite* skill = addSprite(bottom, SKILL_FRAME);
    skill->setVisible(!run.tournament);
    // Placed against the score panel on the side facing away from the corner, which is why the
    // panel has to be in position first.
    setPositionWithPaddingForNode(skill, Vec2(-1, 0), true,
                                  unmirrored ? PaddingRelative::BOTTOM_LEFT : PaddingRelative::BOTTOM_RIGHT, panel);
    tally->skill = skill;
    addMiniMissionRows(*tally, panel);
    addPanelFlares(*tally, panel, skill, W);

    // One full width to the side the card comes from.
    const Vec2 sideways(side(*tally) * W, 0);
    // This slide alone starts the tally, also in a tournament, where the panel is hidden but its
    // actions are still needed for the points to count.
    slideIn(panel, sideways, engine::CallFunc::create([tally] { playStatsTally(tally); }));
    slideIn(pointsPanel, sideways);
    // Comes up from below by the full height in the same time as the panels, so it arrives as the
    // tally begins to place the grade on it.
    slideIn(skill, Vec2(0, -H));
    return Kit::panelSeconds(run.miniMissions.size(), tally->groups.size(), run.rank);
}

}  // namespace morvane
