/*
 * Adds randomly chosen pieces as tagged children of a scenery sprite. An effect first clears its
 * old pieces if the sprite is renewing, then rolls its dice, then adds new ones, through row() or
 * a loop of its own. Outside a renewal nothing is cleared, so pieces add up. The tag is the one
 * link between an effect and its pieces: rowOfEight and decoratedRowOfThree share ROW_TAG, so on
 * one sprite each clears the other's row.
 */
#include "ui/SceneryDecorations.h"

#include <cctype>
#include <cstdio>
#include <string>

#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/render/Sprite.h"
#include "ui/ExtendedSprite.h"
#include "ui/NodePlacement.h"

namespace morvane {
namespace {

// "name04.png": the part before the two digits and ".png".
constexpr size_t kNumberedSuffix = 6;

// The format must take exactly one int. "%.2d.png" with base "rock" and number 4 gives
// "rock04.png". The formatted part is cut at 47 characters, the base is not.
std::string numbered(const char* format, const std::string& base, int number) {
    char name[48];
    std::snprintf(name, sizeof name, format, number);
    return base + name;
}

std::string stageFrame(int number) { return numbered("stage08_layer10_%.2d.png", "", number); }

// outOf must be at least 1. For 3 the draw is 0, 1 or 2, and only 0 wins.
bool chance(int outOf) { return engine::random::uniformInt(0, outOf - 1) == 0; }

// Searches afresh after each removal, so the child list is never walked while it shrinks. Any
// other child with the same tag goes too.
void removeChildrenTagged(ExtendedSprite& sprite, int tag) {
    while (engine::Node* child = sprite.getChildByTag(tag)) sprite.removeChild(child, true);
}

void clearWhenRenewing(ExtendedSprite& sprite, int tag) {
    if (sprite.isRenewing()) removeChildrenTagged(sprite, tag);
}

// The parent draws the sprite after its siblings of equal z.
void resortInParent(ExtendedSprite& sprite) {
    if (engine::Node* parent = sprite.getParent()) parent->reorderChild(&sprite, sprite.getLocalZOrder());
}

bool hasNumberedName(const std::string& name, const char* effect) {
    // The length test comes first, so the indexes can't wrap below zero. In "rock04.png" the
    // digits tested are characters 4 and 5. The cast is needed because isdigit is undefined for
    // negative char values.
    if (name.size() >= kNumberedSuffix && std::isdigit(static_cast<unsigned char>(name[name.size() - 6])) &&
        std::isdigit(static_cast<unsigned char>(name[name.size() - 5])))
        return true;
    engine::Log::line(std::string("ExtendedSprite: ") + effect +
                      " needs a name ending in two digits and \".png\", not \"" + name + "\"");
    return false;
}

engine::Sprite* addPiece(engine::Node* parent, const std::string& frame, int z, int tag) {
    engine::Sprite* piece = engine::Sprite::createWithSpriteFrameName(frame);
    if (piece) parent->addChild(piece, z, tag);
    return piece;
}

// Pieces in a row: the first at `first` of the sprite, each next at `step` of the one before.
template <typename FrameOf, typename Dress>
void row(ExtendedSprite& sprite, int count, int z, int tag, engine::Vec2 first, engine::Vec2 step, FrameOf frameOf,
         Dress dress) {
    engine::Node* previous = nullptr;
    for (int i = 0; i < count; ++i) {
        engine::Sprite* piece = addPiece(&sprite, frameOf(i), z, tag);
        // After a missing frame `previous` stays put, so the next piece joins the last one that
        // exists and the row closes up.
        if (!piece) continue;
        if (previous) setRelativePositionForNode(piece, step, previous);
        else setRelativePosition(piece, first);
        dress(piece, i);
        previous = piece;
    }
}

void noDress(engine::Sprite*, int) {}

void addAt(engine::Node* parent, const std::string& frame, engine::Vec2 relative) {
    if (engine::Sprite* decoration = engine::Sprite::createWithSpriteFrameName(frame)) {
        parent->addChild(decoration);
        setRelativePosition(decoration, relative);
    }
}

}  // namespace

void SceneryDecorations::randomOverlays(ExtendedSprite& sprite, float count) {
    clearWhenRenewing(sprite, OVERLAY_TAG);
    const std::string& name = sprite.getName();
    // Must precede the parsing below: it guarantees that the subtraction can't wrap and that stoi
    // finds digits.
    if (!hasNumberedName(name, "random overlays")) return;
    const int n = static_cast<int>(count);
    const std::string base = name.substr(0, name.size() - kNumberedSuffix);
    const int own = std::stoi(name.substr(base.size(), 2));
    for (int i = 0; i < n; ++i) {
        if (!chance(2)) continue;
        // For "rock04.png" and a count of 3 the candidates are rock05, rock06 and rock07. A lost
        // roll skips its number and doesn't shift the later ones.
        const std::string frame = numbered("%.2d.png", base, own + 1 + i);
        engine::Sprite* overlay = addPiece(&sprite, frame, 0, OVERLAY_TAG);
        if (!overlay) continue;
        overlay->setName(frame);
        setRelativePosition(overlay, {0.5f, 0.5f});
    }
}

void SceneryDecorations::rowOfEight(ExtendedSprite& sprite, float) {
    clearWhenRenewing(sprite, ROW_TAG);
    resortInParent(sprite);
    // Rolled after the clearing, so a renewal that loses the roll leaves the sprite without a row.
    if (!chance(3)) return;
    row(
        sprite, 8, -1, ROW_TAG, {0.52f, 0.385f}, {0.835f, 0.5f},
        [](int) { return std::string("stage04_layer10_02.png"); }, noDress);
}

void SceneryDecorations::extensionPieces(ExtendedSprite& sprite, float maxCount) {
    clearWhenRenewing(sprite, EXTENSION_TAG);
    const std::string& name = sprite.getName();
    if (name.size() < kNumberedSuffix) {
        // Called for its log line alone, since a name this short always fails the test.
        hasNumberedName(name, "extension pieces");
        return;
    }
    // maxCount is cut to a whole number, so 3.7 allows one to three.
    const int middles = engine::random::uniformInt(1, static_cast<int>(maxCount));
    const std::string base = name.substr(0, name.size() - kNumberedSuffix);
    engine::Node* previous = &sprite;
    for (int i = 0; i <= middles; ++i) {
        // The loop runs once more than `middles` for the end piece: two middles give 02, 02, 03.
        engine::Sprite* piece = addPiece(&sprite, base + (i < middles ? "02.png" : "03.png"), 3, EXTENSION_TAG);
        if (!piece) continue;
        const engine::Size& size = previous->getContentSize();
        // The middle of the previous piece's right edge, taken through world space because
        // `previous` is at first the sprite itself and later one of its children.
        const engine::Vec2 edge =
            sprite.convertToNodeSpace(previous->convertToWorldSpace({size.width, size.height * 0.5f}));
        // Moves the piece by its anchor's share of its width so that its left side meets the edge:
        // 80 wide with anchor 0.5 moves 40.
        piece->setPosition(edge + engine::Vec2(piece->getBoundingBox().size.width * piece->getAnchorPoint().x, 0));
        previous = piece;
    }
}

void SceneryDecorations::decoratedRowOfThree(ExtendedSprite& sprite, float) {
    clearWhenRenewing(sprite, ROW_TAG);
    resortInParent(sprite);
    if (!chance(3)) return;
    const bool decorated = chance(3);
    // Drawn once for the whole row, so its decorations have consecutive numbers: 6, 7, 8 or 15,
    // 16, 17.
    const int first = engine::random::uniformInt(0, 1) == 0 ? 6 : 15;
    row(
        sprite, 3, -1, ROW_TAG, {0.5f, 0.5f}, {0.818f, 0.5f}, [](int) { return stageFrame(5); },
        [decorated, first](engine::Sprite* piece, int i) {
            if (decorated) addAt(piece, stageFrame(first + i), {0.5f, 0.5f});
            addAt(piece, stageFrame(9), {i == 0 ? 0.4f : 0.6f, 0.42f});
        });
}

void SceneryDecorations::rowOfFive(ExtendedSprite& sprite, float) {
    clearWhenRenewing(sprite, ROW_OF_FIVE_TAG);
    if (!chance(6)) return;
    row(
        sprite, 5, 0, ROW_OF_FIVE_TAG, {0.5f, 0.5f}, {0.69f, 0.5f},
        [](int) { return stageFrame(engine::random::uniformInt(10, 14)); }, noDress);
}

}  // namespace morvane
