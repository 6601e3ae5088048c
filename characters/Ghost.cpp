/*
 * Spawns and ages the after-images of a skeleton. `update` first shifts the living copies against
 * the node's own movement, then runs a countdown and calls `makeCopy` when it passes zero.
 * `makeCopy` builds a new skeleton of the same name, freezes the source's pose into it through
 * `copyPose` and leaves it to a fade that ends in its removal. The colour setters keep
 * `_shiftedColor` current, so it is ready whenever a copy is made.
 */
#include "characters/Ghost.h"

#include "app/UtilitiesColor.h"
#include "characters/SpineSkeleton.h"
#include "engine/actions/ActionComposite.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/render/ProgramCache.h"

namespace morvane {
namespace {

// The copy takes the source's pose: each bone's local and applied transforms (the applied ones
// through a world update from them), and each slot's attachment and colour.
void copyPose(const SpineSkeleton& source, SpineSkeleton& copy) {
    const std::vector<skeleton::Bone>& from = source.getBones();
    std::vector<skeleton::Bone>& to = copy.getSkeleton().getBones();
    // The applied transforms stand in as local ones just for the world update, so the copy's world
    // pose matches what the source shows. The real locals go back afterwards without another
    // update, which would replace that pose. The double bound covers skeletons with different bone
    // counts.
    for (size_t i = 0; i < from.size() && i < to.size(); ++i) to[i].setLocal(from[i].getApplied());
    copy.getSkeleton().updateWorldTransform();
    for (size_t i = 0; i < from.size() && i < to.size(); ++i) to[i].setLocal(from[i].getLocal());

    const std::vector<skeleton::Slot>& shown = source.getSlots();
    std::vector<skeleton::Slot>& slots = copy.getSkeleton().getSlots();
    for (size_t i = 0; i < shown.size() && i < slots.size(); ++i) {
        copy.setAttachment(shown[i].getName(), shown[i].getAttachmentName());
        slots[i].setColor(shown[i].getColor());
    }
}

}  // namespace

Ghost* Ghost::create() { return engine::createAutoreleased<Ghost>(); }

bool Ghost::init() {
    if (!Node::init()) return false;
    _program = engine::ProgramCache::getInstance()->getProgram(PROGRAM);
    if (!_program) return false;
    _tintState = engine::ProgramState::create(_program.get());
    _timeLeft = _ghostTime;
    return _tintState != nullptr;
}

void Ghost::setSpineSkeleton(SpineSkeleton* skeleton) { _skeleton = skeleton; }

SpineSkeleton* Ghost::getSpineSkeleton() const { return _skeleton.get(); }

void Ghost::setGhostColor(const engine::Color3B& color) {
    if (color == _ghostColor) return;
    _ghostColor = color;
    calculateShiftedColor();
}

void Ghost::setCharacterSkeleton(bool characterSkeleton) {
    if (characterSkeleton == _characterSkeleton) return;
    _characterSkeleton = characterSkeleton;
    calculateShiftedColor();
}

void Ghost::setCharacterIdent(Card::Id ident) {
    if (ident == _characterIdent) return;
    _characterIdent = ident;
    calculateShiftedColor();
}

// Each channel of the result is the dot product of one matrix row with the ghost colour: a red row
// of (0.5, 0.5, 0) on pure red gives 0.5 red. Without a character skeleton nothing is computed;
// switching that on runs this again, so the setters may come in any order.
void Ghost::calculateShiftedColor() {
    if (!_characterSkeleton) return;
    using Color = Utilities::Color;
    const Color::ShiftMatrix m =
        Color::getShiftMatrix(Color::getHueShift(_characterIdent), Color::getSaturationShift(_characterIdent));
    const engine::Color4F c(_ghostColor);
    auto row = [&c](const engine::Vec3& r) { return r.x * c.r + r.y * c.g + r.z * c.b; };
    _shiftedColor = engine::Color4F(row(m.red), row(m.green), row(m.blue), _shiftedColor.a);
}

void Ghost::clean() { removeAllChildren(); }

void Ghost::update(float dt) {
    const engine::Vec2 position = convertToWorldSpace(engine::Vec2::ZERO);
    // A node that went from x 100 to 110 gives a shift of -10, which cancels the ride its children
    // took with it. This must precede `makeCopy`, as a new copy already sits at the current place.
    const engine::Vec2 shift = _lastWorldPosition - position;
    for (engine::Node* copy : getChildren()) copy->setPosition(copy->getPosition() + shift);

    SpineSkeleton* source = _skeleton.get();
    if (source && _active) {
        // The countdown rests while the ghost is off or has no skeleton. With 0.07 s and steps of
        // 0.02 s it reaches -0.01 on the fourth step, makes one copy and starts again from the
        // full time.
        _timeLeft -= dt;
        if (_timeLeft < 0) {
            makeCopy(*source);
            _timeLeft = _ghostTime;
        }
    }
    // Stored even while inactive, or the remaining copies would jump by the whole missed distance
    // later.
    _lastWorldPosition = position;
}

void Ghost::makeCopy(SpineSkeleton& source) {
    const engine::Color4F tint = _characterSkeleton ? _shiftedColor : engine::Color4F(_ghostColor, 1.0f);
    SpineSkeleton* copy = SpineSkeleton::createWithName(source.getSkeletonName());
    if (!copy) return;
    addChild(copy);
    copy->setPosition(engine::Vec2::ZERO);
    copy->setSkin(source.getSkinName());
    const float inner = copy->getInnerScale();
    copy->setScale(source.getScaleX() / inner, source.getScaleY() / inner);
    copy->setTimeScale(0);
    copyPose(source, *copy);

    _tintState->setUniformVec4(TINT_UNIFORM, engine::Vec4(tint.r, tint.g, tint.b, _ghostOpacity / 255.0f));
    copy->setBlendFunc(engine::BlendFunc::ADDITIVE);
    copy->setProgramState(_tintState.get());
    copy->runAction(engine::Sequence::create(engine::FadeTo::create(_fadeTime, 0), engine::RemoveSelf::create()));
}

}  // namespace morvane
