/*
 * Plays one training dummy's life: it pops out of a hole, stands until it is cut, and bursts into
 * flying pieces. The owner drives it by calling pop() and later destroy(), and follows progress
 * through four callbacks, each of which may be empty. Skeleton, stick and pieces are children of
 * the hole sprite, so the node's scale flips them together. The choice between the two piece
 * tables comes from one counter shared by every dummy, so consecutive cuts alternate whichever
 * dummy is hit.
 */
#include "menus/MenuBottomLayerDummy.h"

#include "characters/SpineSkeleton.h"
#include "engine/actions/ActionComposite.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/base/Random.h"
#include "engine/base/ResetRegistry.h"
#include "engine/render/Sprite.h"
#include "ui/NodePlacement.h"

namespace morvane {
namespace {

// One piece of a cut set: frame, z-order, place relative to the previous piece (the first to the
// stick), and the ranges of its path factors and turn.
struct Piece {
    const char* frame;
    int z;
    engine::Vec2 place;
    // Sideways travel in piece widths; negative goes left before any mirroring of the node.
    float f1[2];
    // Height of the path's end in piece heights; negative ends below the start on a floor dummy.
    float f3[2];
    // Height of the path's control points in piece heights, which makes the piece rise before it
    // falls.
    float f2[2];
    float rotation[2];
};

// Row order matters because each place is measured from the row before it: moving or removing a
// row shifts all rows after it. The sets may differ in length, here four pieces and three.
const std::vector<Piece> kSets[2] = {
    {{"menu_dummy_cut_01_01.png", 1, {0.28f, 1.98f}, {0.1f, 0.2f}, {-0.3f, -0.5f}, {0.3f, 0.5f}, {-30.0f, -50.0f}},
     {"menu_dummy_cut_01_02.png", 0, {0.5f, 0.5f}, {-1.4f, -1.8f}, {-0.3f, -0.5f}, {0.7f, 1.0f}, {60.0f, 80.0f}},
     {"menu_dummy_cut_01_03.png", 2, {1.05f, 0.43f}, {0.5f, 1.0f}, {-0.3f, -0.5f}, {2.0f, 3.0f}, {50.0f, 80.0f}},
     {"menu_dummy_cut_01_04.png", 3, {0.5f, 0.5f}, {0.75f, 1.25f}, {-0.3f, -0.5f}, {0.5f, 1.0f}, {-90.0f, -135.0f}}},
    {{"menu_dummy_cut_02_01.png", 1, {0.56f, 1.96f}, {-0.1f, -0.2f}, {-0.3f, -0.5f}, {0.3f, 0.5f}, {30.0f, 50.0f}},
     {"menu_dummy_cut_02_02.png", 2, {0.735f, 0.5f}, {1.4f, 1.8f}, {-0.3f, -0.5f}, {0.7f, 1.0f}, {-60.0f, -80.0f}},
     {"menu_dummy_cut_02_03.png", 0, {0.08f, 0.5f}, {-0.75f, -1.25f}, {-0.3f, -0.5f}, {0.5f, 1.0f}, {90.0f, 135.0f}}},
};

// A fresh process starts from the first cut; the registry forgets a reset once it has run, so it is
// registered again on the first use after each reset.
int& cutCounter() {
    static int counter = 0;
    static bool registered = false;
    if (!registered) {
        registered = true;
        engine::ResetRegistry::add("MenuBottomLayer::Dummy cut counter", [] {
            counter = 0;
            registered = false;
        });
    }
    return counter;
}

float between(const float range[2]) { return engine::random::uniformFloat(range[0], range[1]); }

// Falls back to an empty sprite when the frame can't be made, so callers can use the result
// without a null check.
engine::Sprite* sprite(const char* frame) {
    engine::Sprite* made = engine::Sprite::createWithSpriteFrameName(frame);
    return made ? made : engine::Sprite::create();
}

bool hanging(MenuBottomLayer::Dummy::Orientation orientation) {
    return orientation == MenuBottomLayer::Dummy::CEILING || orientation == MenuBottomLayer::Dummy::CEILING_MIRRORED;
}

}  // namespace

MenuBottomLayer::Dummy* MenuBottomLayer::Dummy::create(Orientation orientation, Callback popped, Callback popFinished,
                                                       Callback breaking, Callback destroyed) {
    return engine::createAutoreleasedWith<Dummy>(&Dummy::init, orientation, std::move(popped), std::move(popFinished),
                                                 std::move(breaking), std::move(destroyed));
}

bool MenuBottomLayer::Dummy::init(Orientation orientation, Callback popped, Callback popFinished, Callback breaking,
                                  Callback destroyed) {
    if (!engine::Node::init()) return false;
    _orientation = orientation;
    _popped = std::move(popped);
    _popFinished = std::move(popFinished);
    _breaking = std::move(breaking);
    _destroyedCallback = std::move(destroyed);
    // A dummy counts as destroyed until its first pop().
    _destroyed = true;
    _hole = sprite("menu_dummy_hole.png");
    addChild(_hole);
    // Mirroring scales the node itself, so the piece tables need no left and right variants.
    const bool mirrored = orientation == FLOOR_MIRRORED || orientation == CEILING_MIRRORED;
    if (mirrored) setScaleX(-1.0f);
    if (hanging(orientation)) {
        _hole->setVisible(false);
        setScaleY(-1.0f);
    }
    return true;
}

// The point lies three hole heights along the node's own y axis. With a hole 20 high that is local
// (0, 60), which the negative y scale of a ceiling dummy turns to 60 below its origin.
engine::Vec2 MenuBottomLayer::Dummy::getRefPoint() const {
    return convertToWorldSpace(engine::Vec2(0.0f, 3.0f * _hole->getContentSize().height));
}

// Yields 1, 2, 1, 2 and so on; the caller subtracts one to index the tables.
int MenuBottomLayer::Dummy::nextCutSet() { return (cutCounter()++ % 2) + 1; }

// An earlier skeleton is not removed here, so destroy() has to come between two pops.
void MenuBottomLayer::Dummy::pop() {
    _destroyed = false;
    SpineSkeleton* skeleton = SpineSkeleton::createWithName("spine_dummy");
    if (skeleton) {
        _hole->addChild(skeleton);
        setRelativePosition(skeleton, engine::Vec2(0.435f, 0.4f));
        skeleton->runAnimation(0, "POP UP", false);
        _skeleton = skeleton;
    }
    if (_popped) _popped(this);
    // Without a skeleton the wait is zero, and the finish callback still comes through the action,
    // not from inside this call.
    const float popTime = skeleton ? skeleton->getTimeToFinish(0) : 0.0f;
    runAction(engine::Sequence::create(engine::DelayTime::create(POP_FINISHED_SHARE * popTime),
                                       engine::CallFunc::create([this] {
                                           if (_popFinished) _popFinished(this);
                                       })));
}

void MenuBottomLayer::Dummy::destroy() {
    if (SpineSkeleton* skeleton = _skeleton.get()) skeleton->removeFromParentAndCleanup(true);
    _skeleton.reset();
    // The destroyed flag and callback wait as long as the pieces fly, so the dummy doesn't report
    // itself destroyed while they are still in the air.
    runAction(engine::Sequence::create(engine::DelayTime::create(PIECES_SECONDS), engine::CallFunc::create([this] {
                                           _destroyed = true;
                                           if (_destroyedCallback) _destroyedCallback(this);
                                       })));
    // The stick serves as the anchor for placing the first piece and is removed again before this
    // method returns.
    engine::Sprite* stick = sprite("menu_dummy_stick.png");
    _hole->addChild(stick);
    setRelativePosition(stick, engine::Vec2(0.44f, 0.88f));
    if (_breaking) _breaking(this);
    flyPieces(stick);
    stick->removeFromParentAndCleanup(true);
}

void MenuBottomLayer::Dummy::flyPieces(engine::Sprite* stick) {
    const std::vector<Piece>& set = kSets[nextCutSet() - 1];
    const bool up = hanging(_orientation);
    // A ceiling dummy is flipped vertically, so both factors change sign to keep pieces rising and
    // then falling on screen; they also fall three times as far and rise half as high. For a piece
    // 100 high with f3 at -0.4 and f2 at 0.4, a floor dummy gets dy -40 and lift 40, a ceiling
    // dummy dy 120 and lift -20 in flipped coordinates.
    const float c = up ? -3.0f : 1.0f;
    const float e = up ? -0.5f : 1.0f;
    engine::Node* previous = stick;
    for (size_t i = 0; i < set.size(); ++i) {
        const Piece& row = set[i];
        engine::Sprite* piece = sprite(row.frame);
        _hole->addChild(piece, row.z);
        setRelativePositionForNode(piece, row.place, previous);
        previous = piece;
        const engine::Size size = piece->getContentSize();
        const float dx = size.width * between(row.f1);
        const float dy = size.height * between(row.f3) * c;
        const float lift = size.height * between(row.f2) * e;
        // The first piece starts straight up and only then drifts; the others lean towards their
        // landing side from the start, with the control points halfway along dx.
        const float controlX = i == 0 ? 0.0f : dx * 0.5f;
        const engine::BezierConfig path{{controlX, lift}, {controlX, lift}, {dx, dy}};
        piece->runAction(engine::Spawn::create(engine::BezierBy::create(PIECES_SECONDS, path),
                                               engine::RotateBy::create(PIECES_SECONDS, between(row.rotation))));
        // Fading runs beside the flight for the same time, so a piece is fully transparent when it
        // removes itself.
        piece->runAction(
            engine::Sequence::create(engine::FadeTo::create(PIECES_SECONDS, 0), engine::RemoveSelf::create()));
    }
}

}  // namespace morvane
