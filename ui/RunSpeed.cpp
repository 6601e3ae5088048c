#include "ui/RunSpeed.h"

#include <utility>

#include "engine/base/ResetRegistry.h"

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

bool RunSpeed::isRunOpen() { return s_reader && *s_reader; }

float RunSpeed::current() { return isRunOpen() ? (*s_reader)() : 0.0f; }

}  // namespace morvane
