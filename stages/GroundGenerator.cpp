/*
 * Keeps a chain of ground pieces long enough to cover the terrain window. A caller sets the course
 * first; generateGroundOnLayer or a reground call then starts a chain, and addGroundOnLayer
 * lengthens it on later calls. The last node and its record work as a pair: the node says where
 * the next piece goes, the record which links it is drawn from. The node is held weakly, so
 * emptying the layer ends the chain until a new one starts.
 */
#include "stages/GroundGenerator.h"

#include <cstdio>
#include <utility>

#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/base/ResetRegistry.h"
#include "run/GameLayer.h"
#include "stages/ParallaxLayer.h"
#include "stages/StageLoader.h"

namespace morvane {
namespace {

GroundGenerator* instance = nullptr;

// Where a flying stage's run lands after a victory; a gap on any other stage.
std::string landingFrame(const std::string& stage) {
    if (!StageLoader::isCloudsStage(stage)) return "";
    char frame[48];
    // %.2d pads the number to two digits, so stage 9 gives "stage09_clouds_victory_ground.png",
    // which fits the 48 bytes.
    std::snprintf(frame, sizeof(frame), "stage%.2d_clouds_victory_ground.png", StageLoader::getStageNumber(stage));
    return frame;
}

// The x where a piece ends, its origin taken in world space.
float rightEnd(const engine::Node* piece) {
    return piece->convertToWorldSpace(engine::Vec2::ZERO).x + piece->getBoundingBox().size.width;
}

}  // namespace

GroundGenerator* GroundGenerator::getInstance() {
    if (!instance) {
        instance = new GroundGenerator();
        engine::registerSingleton(instance, "GroundGenerator");
    }
    return instance;
}

void GroundGenerator::setCourse(Course course) { _course = std::move(course); }

void GroundGenerator::clearCourse() { _course = Course(); }

bool GroundGenerator::hasNotMoved() const { return !_course.distance || _course.distance() == 0.0f; }

GroundInfo GroundGenerator::selectGroundInfo(int id) {
    // Victory mode returns before the draw, so a repeated piece takes nothing from the shared
    // random stream.
    if (_victoryMode) return _currentInfo;
    static const std::vector<LevelLoader::LinkableInfo> noLinks;
    auto found = _course.links.find(id);
    const std::vector<LevelLoader::LinkableInfo>& links = found == _course.links.end() ? noLinks : found->second;
    const float r = static_cast<float>(engine::random::rand48().nextUnit());
    int next = -1;
    float sum = 0.0f;
    // The draw picks the first link whose running total reaches it: with 0.25, 0.5 and 0.25, a
    // draw of 0.6 passes 0.25 and stops at 0.75, the second link. A draw above the final total
    // leaves next at -1.
    for (const LevelLoader::LinkableInfo& link : links) {
        sum += link.probability;
        if (r <= sum) {
            next = link.index;
            break;
        }
    }
    GroundInfo chosen;
    for (const GroundInfo& piece : StageLoader::getInstance()->getGroundInfoWithStage(_course.stage)) {
        if (piece.id == next) chosen = piece;
    }
    return chosen;
}

// Until the run moves, every piece repeats the one before it.
GroundInfo GroundGenerator::drawNext() {
    const bool victoryMode = _victoryMode;
    // Borrowing victory mode makes selectGroundInfo copy the current record; the saved flag is put
    // back afterwards, so a real victory stays in force.
    if (hasNotMoved()) _victoryMode = true;
    GroundInfo next = selectGroundInfo(_currentInfo.id);
    _victoryMode = victoryMode;
    return next;
}

bool GroundGenerator::isStalled(int piecesWithoutProgress) {
    // After a stall, a count of 0 still lets one piece be tried and a count of 1 ends the loop.
    const int limit = _stalled ? 1 : MAX_PIECES_WITHOUT_PROGRESS;
    if (piecesWithoutProgress < limit) return false;
    if (!_stalled) {
        engine::Log::line("GroundGenerator: the ground links of stage \"" + _course.stage + "\" gave " +
                          std::to_string(piecesWithoutProgress) +
                          " pieces in a row without width; the ground waits for a piece with width");
        _stalled = true;
    }
    return true;
}

void GroundGenerator::addGroundOnLayer(ParallaxLayer* layer) {
    engine::Node* last = _lastPiece.get();
    if (!layer || !last || last->getParent() != layer) return;
    const float terrainWidth = GameLayer::TerrainWindow().size.width;
    int piecesWithoutProgress = 0;
    for (;;) {
        const float right = rightEnd(last);
        if (!(right < terrainWidth) || isStalled(piecesWithoutProgress)) return;
        const GroundInfo next = drawNext();
        const float width = last->getBoundingBox().size.width;
        // _currentInfo is still the record of the last piece here. With x 100, width 60 and factor
        // 0.1, the new piece goes to x 130 and y + 6.
        const engine::Vec2 position(last->getPositionX() + width * 0.5f,
                                    last->getPositionY() + width * _currentInfo.nextHeightOffsetFactor);
        engine::Node* piece = layer->addGroundParallaxChild(next.frame, 0, -1, next.parallaxIndex, next.scale, position,
                                                            false, next.heightOffsetFactor);
        if (!piece) return;
        _lastPiece = piece;
        _currentInfo = next;
        if (rightEnd(piece) > right) {
            piecesWithoutProgress = 0;
            _stalled = false;
        } else {
            ++piecesWithoutProgress;
        }
        last = piece;
    }
}

void GroundGenerator::startChain(engine::Node* first) {
    _lastPiece = first;
    _stalled = false;
}

void GroundGenerator::generateGroundOnLayer(ParallaxLayer* layer) {
    if (!layer) return;
    const bool victoryMode = _victoryMode;
    // Lifted for this one draw, so a victory strip gets a freshly drawn first piece; the flag is
    // back before addGroundOnLayer, which then repeats that piece.
    _victoryMode = false;
    _currentInfo = selectGroundInfo(0);
    _victoryMode = victoryMode;
    startChain(layer->addGroundParallaxChild(_currentInfo.frame, 0, -1, _currentInfo.parallaxIndex, _currentInfo.scale,
                                             _currentInfo.position, true, 0.0f));
    addGroundOnLayer(layer);
}

void GroundGenerator::regroundForVictory(ParallaxLayer* layer) {
    if (!layer) return;
    layer->removeAllChildrenWithCleanup(true);
    _victoryMode = true;
    generateGroundOnLayer(layer);
    _victoryMode = false;
}

void GroundGenerator::regroundForFlyingVictory(ParallaxLayer* layer) {
    if (!layer) return;
    layer->removeAllChildrenWithCleanup(true);
    const std::string frame = landingFrame(_course.stage);
    layer->addGroundParallaxChild(frame, 0, -1, 0, 2.0f, engine::Vec2(0.1f, 0.1f), true, 0.0f);
    // This second piece becomes the chain's end, so an extension continues from it.
    startChain(layer->addGroundParallaxChild(frame, 0, -1, 0, 2.0f, engine::Vec2(3.0f, 0.0f), true, 0.0f));
}

}  // namespace morvane
