#pragma once
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/base/RefPtr.h"
#include "engine/scene/Node.h"
#include "run/LevelLoader.h"
#include "stages/GroundInfo.h"

namespace morvane {

class ParallaxLayer;

// Lays the endless ground of a run: a chain of ground pieces, each drawn from the running level's
// ground links (a Markov chain over the stage's piece ids), extended to the right whenever its end
// comes within the terrain window's width. Before the run moves, and after a victory, every new
// piece repeats the last one. Draws and gap widths come from the shared 48-bit stream.
class GroundGenerator {
public:
    // What the generator reads of the run it lays ground for.
    struct Course {
        // The run's stage name.
        std::string stage;
        // The level's ground links: piece id -> the pieces that may follow, in the level's order.
        std::map<int, std::vector<LevelLoader::LinkableInfo>> links;
        // Metres travelled; a run without one counts as not yet moving.
        std::function<float()> distance;
    };

    // A chain stops growing after this many pieces in a row that add no width (a level whose
    // links only lead to zero-width pieces); it tries one piece per extension after that.
    static constexpr int MAX_PIECES_WITHOUT_PROGRESS = 8;

    static GroundGenerator* getInstance();

    // The run whose ground is laid from now on.
    void setCourse(Course course);
    void clearCourse();
    const Course& getCourse() const { return _course; }

    // The piece that follows `id`: a draw from the links of `id`, or a copy of the current piece in
    // victory mode. The default record (a zero-width gap) when no link is drawn or the drawn id is
    // not a piece of the stage.
    GroundInfo selectGroundInfo(int id);
    // Extends the chain on its own layer until its right end reaches the terrain window's width.
    void addGroundOnLayer(ParallaxLayer* layer);
    // Starts a new chain with a piece drawn from the links of id 0, on a layer the caller emptied.
    void generateGroundOnLayer(ParallaxLayer* layer);
    // Empties the layer and lays a strip of one piece, the first drawn.
    void regroundForVictory(ParallaxLayer* layer);
    // Empties the layer and lays the two landing pieces of the flying stage (two gaps on any
    // other stage); the chain's current piece stays as it was.
    void regroundForFlyingVictory(ParallaxLayer* layer);

    const GroundInfo& getCurrentInfo() const { return _currentInfo; }
    // The chain's right end; null before a chain or once that piece is gone.
    engine::Node* getLastPiece() const { return _lastPiece.get(); }

private:
    GroundGenerator() = default;

    bool hasNotMoved() const;
    GroundInfo drawNext();
    void startChain(engine::Node* first);
    bool isStalled(int piecesWithoutProgress);

    Course _course;
    GroundInfo _currentInfo;
    engine::WeakRef<engine::Node> _lastPiece;
    bool _victoryMode = false;
    // Set once a chain has run without progress; cleared by a piece with width or a new chain.
    bool _stalled = false;
};

}  // namespace morvane
