#pragma once
#include <functional>

#include "engine/base/RefPtr.h"
#include "engine/scene/Node.h"
#include "menus/MenuBottomLayer.h"

namespace engine {
class Sprite;
}  // namespace engine

namespace morvane {

class SpineSkeleton;

// One training dummy of the menu's little show: it pops out of its hole (floor) or hangs from the
// ceiling, and breaks into flying pieces when the hero slashes it. Consecutive breaks of all the
// menu's dummies alternate two ways of cutting.
class MenuBottomLayer::Dummy : public engine::Node {
public:
    enum Orientation : int { FLOOR = 0, FLOOR_MIRRORED = 1, CEILING = 2, CEILING_MIRRORED = 3 };
    using Callback = std::function<void(Dummy*)>;

    static constexpr float POP_FINISHED_SHARE = 0.4f;
    static constexpr float PIECES_SECONDS = 1.0f;

    static Dummy* create(Orientation orientation, Callback popped, Callback popFinished, Callback breaking,
                         Callback destroyed);
    virtual bool init(Orientation orientation, Callback popped, Callback popFinished, Callback breaking,
                      Callback destroyed);

    void pop();
    void destroy();

    bool isDestroyed() const { return _destroyed; }
    bool isResponder() const { return _responder; }
    void becomeResponder(bool responder) { _responder = responder; }
    Orientation getOrientation() const { return _orientation; }
    // Three hole heights above the dummy's origin, in its own (possibly flipped) space, in the world.
    engine::Vec2 getRefPoint() const;
    SpineSkeleton* getSkeleton() const { return _skeleton.get(); }

    // The cut set the next break uses (1 or 2), alternating across every dummy of the process.
    static int nextCutSet();

private:
    void flyPieces(engine::Sprite* stick);

    Callback _popped;
    Callback _popFinished;
    Callback _breaking;
    Callback _destroyedCallback;
    Orientation _orientation = FLOOR;
    bool _destroyed = true;
    bool _responder = false;
    engine::Sprite* _hole = nullptr;
    engine::WeakRef<SpineSkeleton> _skeleton;
};

}  // namespace morvane
