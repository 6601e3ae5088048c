#pragma once
#include <cstddef>
#include <functional>
#include <string>

// Inputs that used to exhaust the stack, and a thread with a small stack to read them on.
namespace testsupport {

// A thread's stack as small as a phone's worker threads get.
constexpr size_t kSmallStackBytes = 1024 * 1024;

// Runs `work` on a new thread with a stack of `stackBytes` and waits for it. A stack overflow
// crashes the test program, so a reader that recurses per nesting level fails here.
// Keep assertions out of `work`: collect results and check them after.
void runOnSmallStack(const std::function<void()>& work, size_t stackBytes = kSmallStackBytes);

// `levels` opening brackets: JSON nested that deep, never closed.
std::string deeplyNestedJson(size_t levels = 1000000);

}  // namespace testsupport
