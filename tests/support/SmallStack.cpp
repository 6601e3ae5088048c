/*
 * Starts a thread with a caller-chosen stack size, runs the given function on it and joins it,
 * aborting the test program when the thread cannot be set up.
 */
#include "tests/support/SmallStack.h"

#include <pthread.h>

#include <cstdlib>
#include <cstring>
#include <iostream>

namespace testsupport {
namespace {

void* runWork(void* work) {
    (*static_cast<const std::function<void()>*>(work))();
    return nullptr;
}

// The pthread calls return their error code instead of setting errno, so it is passed in here.
[[noreturn]] void failed(const char* what, int error) {
    std::cerr << "runOnSmallStack: " << what << ": " << std::strerror(error) << "\n";
    std::abort();
}

}  // namespace

void runOnSmallStack(const std::function<void()>& work, size_t stackBytes) {
    pthread_attr_t attributes;
    pthread_attr_init(&attributes);
    if (int error = pthread_attr_setstacksize(&attributes, stackBytes)) failed("stack size", error);
    pthread_t thread;
    // The thread gets a pointer to `work`, not a copy; the join below keeps it valid.
    int error = pthread_create(&thread, &attributes, &runWork, const_cast<std::function<void()>*>(&work));
    pthread_attr_destroy(&attributes);
    if (error) failed("thread", error);
    pthread_join(thread, nullptr);
}

std::string deeplyNestedJson(size_t levels) { return std::string(levels, '['); }

}  // namespace testsupport
