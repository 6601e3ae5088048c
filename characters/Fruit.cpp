/*
 * Throws a watermelon from a hand in an arc, then breaks it into four pieces that bounce on the
 * ground. init assembles the pieces as children, startAnimation runs the flight and split starts
 * one scheduled step per piece. Shadows live on a separate effects layer and follow by position,
 * shrinking and fading with height. Scheduled callbacks hold weak references, so they do nothing
 * once the fruit, a piece or a shadow is gone.
 */
#include "characters/Fruit.h"

#include <algorithm>
#include <array>

#include "engine/actions/ActionComposite.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "run/FXLayer.h"
#include "ui/NodePlacement.h"

namespace morvane {
namespace {

struct Piece {
    const char* frame;
    // In the piece's own sizes per second: 5 across moves a piece 40 wide by 200 a second.
    engine::Vec2 velocity;
    // Relative to piece 2; piece 2 itself sits at half its own size.
    engine::Vec2 place;
};
const std::array<Piece, 4> PIECES = {{
    {"misc_watermelon_01.png", {-5, 5}, {0.49f, 0.98f}},
    {"misc_watermelon_02.png", {-2, 5}, {0.5f, 0.5f}},
    {"misc_watermelon_03.png", {2, 5}, {0.79f, 1.14f}},
    {"misc_watermelon_04.png", {5, 5}, {0.79f, 0.66f}},
}};
// An index from zero, so this is piece 2 of the table.
constexpr size_t ANCHOR_PIECE = 1;
constexpr float FALL = 8.0f;
// Degrees of turn for each unit of speed across. The outer pieces, at 5, start at 450 degrees a
// second, and each bounce slows the spin with the speed.
constexpr float TURN = 90.0f;
constexpr float BOUNCE_ACROSS = 0.9f;
constexpr float BOUNCE_UP = -0.2f;
constexpr float FLIGHT_TIME = 1.5f;
constexpr float SPIN_TIME = 1.0f;
// This and ACROSS are multiples of the whole fruit's height and width, so the arc scales with the
// artwork.
constexpr float RISE = 4.5f;
constexpr float ACROSS = 2.5f;
constexpr float FRUIT_SHADOW = 0.7f;
constexpr float PIECE_SHADOW = 0.5f;
constexpr float SHADOW_FADE = 0.15f;
constexpr float DONE_AFTER = 1.0f;

}  // namespace

Fruit::Chunk* Fruit::Chunk::createWithSpriteFrameName(const std::string& frame) {
    return engine::createAutoreleasedWith<Chunk>(
        [&frame](Chunk* chunk) { return chunk->engine::Sprite::initWithSpriteFrameName(frame); });
}

void Fruit::Chunk::step(float dt, float groundY) {
    const engine::Size size = getContentSize();
    const float half = 0.5f * std::min(size.width, size.height);
    // Speed changes before position. From 5 up, a step of 0.1 s leaves 4.2, which lifts a piece 50
    // high by 21.
    chunkVelocity.y -= FALL * dt;
    setPosition(getPosition() + engine::Vec2(chunkVelocity.x * size.width * dt, chunkVelocity.y * size.height * dt));
    setRotation(getRotation() + chunkVelocity.x * TURN * dt);
    const engine::Node* parent = getParent();
    // The ground is given in world space but the position belongs to the parent, so the test and
    // the correction each need a conversion.
    const engine::Vec2 world = parent ? parent->convertToWorldSpace(getPosition()) : getPosition();
    if (world.y > groundY + half) return;
    // Sets the piece back on the ground line at half its shorter side, so a long step cannot leave
    // it sunk.
    const engine::Vec2 rest{world.x, groundY + half};
    setPosition(parent ? parent->convertToNodeSpace(rest) : rest);
    // A fall at 5 becomes a rise at 1, and speed across drops to nine tenths at each contact: 5,
    // 4.5, 4.05.
    chunkVelocity = {BOUNCE_ACROSS * chunkVelocity.x, BOUNCE_UP * chunkVelocity.y};
}

Fruit* Fruit::create(FXLayer* shadowLayer, float groundY) {
    return engine::createAutoreleasedWith<Fruit>([&](Fruit* fruit) { return fruit->init(shadowLayer, groundY); });
}

bool Fruit::init(FXLayer* layer, float ground) {
    if (!Node::init()) return false;
    shadowLayer = layer;
    groundY = ground;
    setAnchorPoint({0.5f, 0.5f});
    std::array<Chunk*, 4> chunks{};
    for (size_t i = 0; i < PIECES.size(); ++i) {
        chunks[i] = Chunk::createWithSpriteFrameName(PIECES[i].frame);
        // One missing frame fails the whole init, so a fruit that exists has all four pieces.
        if (!chunks[i]) return false;
        chunks[i]->setLinearVelocity(PIECES[i].velocity);
        addChild(chunks[i]);
    }
    Chunk* anchor = chunks[ANCHOR_PIECE];
    // Must be placed before the loop below, as the other pieces take their positions from it.
    anchor->setPosition(0.5f * anchor->getContentSize().width, 0.5f * anchor->getContentSize().height);
    engine::Rect bounds = anchor->getBoundingBox();
    for (size_t i = 0; i < PIECES.size(); ++i) {
        if (i == ANCHOR_PIECE) continue;
        setRelativePositionForNode(chunks[i], PIECES[i].place, anchor);
        bounds = bounds.unionWithRect(chunks[i]->getBoundingBox());
    }
    // The size of the box round all pieces. The arc, the landing height and the shadow range are
    // worked out from it later.
    setContentSize(bounds.size);
    return true;
}

float Fruit::shadowShare(float height, float span) {
    // Written as a negation so that NaN is caught along with zero and negative spans, before the
    // division. A height of 30 in a span of 120 gives 0.75.
    if (!(span > 0.0f)) return 0.0f;
    return engine::clampf(1.0f - height / span, 0.0f, 1.0f);
}

// Returns null when the layer is gone or the frame is missing, so callers must be ready to go
// without a shadow. The layer owns the sprite.
engine::Sprite* Fruit::makeShadow(float scale) const {
    FXLayer* layer = shadowLayer.get();
    engine::Sprite* made = layer ? engine::Sprite::createWithSpriteFrameName("shadow.png") : nullptr;
    if (!made) return nullptr;
    made->setColor(engine::Color3B::BLACK);
    made->setScale(scale);
    layer->addNonUpdatableChild(made);
    return made;
}

void Fruit::startAnimation(const engine::Vec2& hand, std::function<void()> done) {
    const engine::Size size = getContentSize();
    const engine::Vec2 start = hand + engine::Vec2(0.5f * size.width, 0.5f * size.height);
    setPosition(start);
    // The turn of 360 degrees brings this back to 0 after 1 s, half a second before landing, so
    // the fruit breaks while upright.
    setRotation(-360.0f);
    // Used for both control points, which pull the curve up without it reaching this height. A
    // fruit 100 wide and 80 high gets a point 125 across and 360 up.
    const engine::Vec2 top{start.x + 0.5f * ACROSS * size.width, start.y + RISE * size.height};
    const engine::Vec2 landing{start.x + ACROSS * size.width, groundY + 0.5f * size.height};
    engine::WeakRef<Fruit> self(this);
    runAction(engine::Sequence::create(engine::BezierTo::create(FLIGHT_TIME, {top, top, landing}),
                                       engine::CallFunc::create([self, done] {
                                           if (Fruit* fruit = self.get()) fruit->split(done);
                                       })));
    runAction(engine::RotateBy::create(SPIN_TIME, 360.0f));
    engine::Sprite* under = makeShadow(FRUIT_SHADOW);
    // The flight and the split are already running, so a missing shadow costs nothing else.
    if (!under) return;
    under->setPosition(start.x, groundY);
    shadow = under;
    const float span = top.y - groundY;
    schedule(
        [self, span](float) {
            Fruit* fruit = self.get();
            engine::Sprite* following = fruit ? fruit->shadow.get() : nullptr;
            if (!following) return;
            // One share drives both opacity and size, so the shadow is full on the ground and
            // smaller and fainter as the fruit climbs.
            const float share = shadowShare(fruit->getPositionY() - fruit->groundY, span);
            following->setPosition(fruit->getPositionX(), fruit->groundY);
            following->setOpacity(static_cast<uint8_t>(share * 255.0f));
            following->setScale(FRUIT_SHADOW * share);
        },
        UPDATE_KEY);
}

void Fruit::split(std::function<void()> done) {
    // The follower sets the shadow's opacity each frame and would undo the fade below.
    unschedule(UPDATE_KEY);
    if (engine::Sprite* under = shadow.get())
        under->runAction(
            engine::Sequence::create(engine::FadeTo::create(SHADOW_FADE, 0), engine::RemoveSelf::create()));
    // Lets go of the shadow without removing it; the sequence removes it once the fade ends.
    shadow.reset();
    const float span = 2.0f * getContentSize().height;
    const float ground = groundY;
    for (engine::Node* child : getChildren()) {
        // Children that are not chunks are passed over.
        auto* chunk = dynamic_cast<Chunk*>(child);
        if (!chunk) continue;
        const engine::Size size = chunk->getContentSize();
        const float half = 0.5f * std::min(size.width, size.height);
        engine::WeakRef<engine::Sprite> own(makeShadow(PIECE_SHADOW));
        if (engine::Sprite* under = own.get()) under->setPosition(getPositionX(), ground);
        engine::WeakRef<Chunk> piece(chunk);
        chunk->schedule(
            [piece, own, ground, half, span](float dt) {
                Chunk* moving = piece.get();
                if (!moving) return;
                moving->step(dt, ground);
                engine::Sprite* under = own.get();
                if (!under || !moving->getParent()) return;
                const engine::Vec2 world = moving->getParent()->convertToWorldSpace(moving->getPosition());
                // Taking off half the shorter side measures from the resting height, so a piece
                // lying on the ground has a share of 1 and a full shadow.
                const float share = shadowShare(world.y - half - ground, span);
                under->setPosition(world.x, ground);
                under->setOpacity(static_cast<uint8_t>(share * 255.0f));
                under->setScale(PIECE_SHADOW * share);
            },
            UPDATE_KEY);
    }
    // The callback comes 1 s after the break, about 2.5 s after the throw. The pieces are not
    // removed here and keep stepping while they stay scheduled.
    if (done)
        runAction(
            engine::Sequence::create(engine::DelayTime::create(DONE_AFTER), engine::CallFunc::create(std::move(done))));
}

}  // namespace morvane
