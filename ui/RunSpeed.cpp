/*
 * Holds one speed reader for the whole program, allocated by the first setReader call and
 * overwritten in place by later ones.
 */
#include "ui/RunSpeed.h"

#include <utility>

#include "engine/base/ResetRegistry.h"
#include "run/GameScene.h"

namespace morvane {
namespace {

RunSpeed::Reader* s_reader = nullptr;

}  // namespace

void RunSpeed::setReader(Reader reader) {
    if (!s_reader) {
        s_reader = new RunSpeed::Reader();
        engine::registerSingleton(s_reader, "RunSpeed");
    }
    *s_reader = std::move(reader);
}

bool RunSpeed::isRunOpen() { return GameScene::searchGameScene() != nullptr; }

// The checks run left to right, so an absent or empty reader is never called.
float RunSpeed::current() { return isRunOpen() && s_reader && *s_reader ? (*s_reader)() : 0.0f; }

}  // namespace morvane
