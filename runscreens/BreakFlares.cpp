/*
 * Builds the moving title and light effects for a panel slot out of additive sprites tinted for
 * the hero. addFlare makes each sprite, and the callers then place it, scale it and start its
 * actions. Entry movements last ENTRY_SECONDS, and effects that also leave take the same time
 * again. Sweeps and the spark remove themselves, while the title and the glows stay in the slot
 * until its owner clears it.
 */
#include "runscreens/BreakFlares.h"

#include "app/UtilitiesColor.h"
#include "engine/actions/ActionComposite.h"
#include "engine/actions/ActionEase.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/render/Sprite.h"
#include "ui/GameLabel.h"
#include "ui/NodePlacement.h"

namespace morvane {
namespace {

using engine::Vec2;
constexpr float kEntry = BreakFlares::ENTRY_SECONDS;

// Starts fast and slows to a stop, for things arriving.
engine::ActionInterval* expOut(engine::ActionInterval* action) {
    return engine::EaseAction::create(action, engine::EaseType::ExponentialOut);
}
// Starts slowly and speeds up, for things leaving. Paired with expOut it makes a flare linger at
// the midpoint of its path.
engine::ActionInterval* expIn(engine::ActionInterval* action) {
    return engine::EaseAction::create(action, engine::EaseType::ExponentialIn);
}

void moveBy(engine::Node* node, float dx) { node->setPosition(node->getPosition() + Vec2(dx, 0)); }

struct Glow {
    Vec2 at;
    float scale;
    uint8_t opacity;
};

// The glows become children of the slot; the reference only serves to work out their positions,
// given as fractions of it. They have no removal action.
void addGlows(engine::Node* slot, engine::Node* reference, int hero, std::initializer_list<Glow> glows) {
    for (const Glow& glow : glows) {
        engine::Sprite* flare = BreakFlares::addFlare(slot, BreakFlares::GLOW_FRAME, hero);
        setRelativePositionForNode(flare, glow.at, reference);
        flare->setScale(glow.scale);
        BreakFlares::fadeIn(flare, glow.opacity);
    }
}

}  // namespace

engine::Sprite* BreakFlares::addFlare(engine::Node* parent, const char* frame, int hero) {
    engine::Sprite* flare = engine::Sprite::createWithSpriteFrameName(frame);
    // A missing frame gives a blank sprite instead of null, so callers can place and animate the
    // result without a test.
    if (!flare) flare = engine::Sprite::create();
    parent->addChild(flare);
    flare->setBlendFunc(engine::BlendFunc::ADDITIVE);
    Utilities::Color::nodeColorShift(flare, hero);
    return flare;
}

void BreakFlares::crossThrough(engine::Sprite* flare, float fromX) {
    // The flare must already stand at its place, because the path is measured from there. With x
    // at 300 and fromX at 800 it starts at 1100, is back at 300 after 0.6 s, and is removed at
    // -500 after 1.2 s.
    moveBy(flare, fromX);
    flare->runAction(engine::Sequence::create(expOut(engine::MoveBy::create(kEntry, Vec2(-fromX, 0))),
                                              expIn(engine::MoveBy::create(kEntry, Vec2(-fromX, 0))),
                                              engine::RemoveSelf::create()));
}

void BreakFlares::fadeIn(engine::Sprite* flare, uint8_t opacity) {
    flare->setOpacity(0);
    flare->runAction(engine::FadeTo::create(kEntry, opacity));
}

GameLabel* BreakFlares::addTitle(engine::Node* slot, const std::string& text, bool unmirrored, int hero, float width,
                                 const Vec2& inset) {
    GameLabel* title = GameLabel::create(text, GameLabel::Config(1.16f));
    if (!title || !slot) return nullptr;
    // The sign that mirrors every horizontal movement below: 1 for a title in the left corner, -1
    // for one in the right.
    const float side = unmirrored ? 1.0f : -1.0f;
    slot->addChild(title);
    title->setAdditionalKerningWithFactor(-0.12f);
    setPositionWithPadding(title, inset, true, unmirrored ? PaddingRelative::TOP_LEFT : PaddingRelative::TOP_RIGHT);
    title->setGlow(true);
    // Shifted out only after the corner position is set, so that the relative move of the same
    // length brings it back exactly there: at side 1 it starts one width to the left and flies
    // right.
    moveBy(title, -side * width);
    title->runAction(expOut(engine::MoveBy::create(kEntry, Vec2(side * width, 0))));

    engine::Sprite* sweep = addFlare(slot, GLOW_FRAME, hero);
    setRelativePositionForNode(sweep, Vec2(0.3f, 0.55f), title);
    sweep->setScale(2.0f);
    // The offset has the opposite sign to the title's, so the sweep travels against the title's
    // movement.
    crossThrough(sweep, side * 2 * width);
    // This fade and the stretch below run alongside the crossing. Each lasts two entry times, 1.2
    // s, so they finish as the sweep removes itself.
    sweep->runAction(
        engine::Sequence::create(engine::FadeTo::create(kEntry, 100), engine::FadeTo::create(kEntry, 255)));
    sweep->runAction(engine::Sequence::create(expOut(engine::ScaleTo::create(kEntry, 7.0f, 2.0f)),
                                              expIn(engine::ScaleTo::create(kEntry, 2.0f, 2.0f))));
    addGlows(slot, title, hero, {{{0.35f, 0.6f}, 2.0f, 140}, {{0.65f, 0.35f}, 1.5f, 90}});
    engine::Sprite* spark = addFlare(slot, SWEEP_FRAME, hero);
    setRelativePositionForNode(spark, Vec2(0.98f, 0.25f), title);
    spark->setScale(2.0f);
    spark->setOpacity(0);
    spark->runAction(engine::Sequence::create(expOut(engine::FadeTo::create(kEntry, 255)),
                                              expIn(engine::FadeTo::create(kEntry, 0)), engine::RemoveSelf::create()));
    return title;
}

void BreakFlares::addPanelFlares(engine::Node* slot, engine::Node* panel, bool unmirrored, int hero, float width) {
    if (!slot || !panel) return;
    engine::Sprite* sweep = addFlare(slot, SWEEP_FRAME, hero);
    setRelativePositionForNode(sweep, Vec2(unmirrored ? 0.1f : 0.9f, 0.9f), panel);
    sweep->setScale(2.0f);
    // The leading minus makes the sweep enter from the panel's own side: unmirrored, it comes from
    // the left and leaves to the right.
    crossThrough(sweep, -(unmirrored ? 1.0f : -1.0f) * 2 * width);
    addGlows(slot, panel, hero, {{{0.6f, 0.4f}, 2.0f, 90}, {{1.0f, 0.15f}, 1.5f, 90}});
}

}  // namespace morvane
