#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/ResetRegistry.h"

namespace {

// A reset that brings another singleton back (as a destructor asking for one does) has that one
// reset too before the registry is done.
TEST(ResetRegistry, ASingletonMadeAgainDuringTheResetIsResetToo) {
    engine::ResetRegistry::resetAll();
    std::vector<std::string> ran;
    engine::ResetRegistry::add("first", [&ran] { ran.push_back("first"); });
    engine::ResetRegistry::add("second", [&ran] {
        ran.push_back("second");
        engine::ResetRegistry::add("made again", [&ran] { ran.push_back("made again"); });
    });
    engine::ResetRegistry::resetAll();
    EXPECT_EQ(ran, (std::vector<std::string>{"second", "first", "made again"}));
    EXPECT_EQ(engine::ResetRegistry::count(), 0u);
}

}  // namespace
