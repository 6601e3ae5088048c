/*
 * Sends each log line to the installed sink or, without one, to standard error. The sink is shared
 * by all threads and guarded by one mutex.
 */
#include "engine/base/Log.h"

#include <cstdarg>
#include <cstdio>
#include <mutex>
#include <vector>

namespace engine {
namespace {
std::mutex& logMutex() {
    // Never destroyed, so logging still works from destructors that run at program exit.
    static std::mutex* mutex = new std::mutex();
    return *mutex;
}
Log::Sink& currentSink() {
    static Log::Sink* sink = new Log::Sink();
    return *sink;
}
}  // namespace

void Log::line(const std::string& text) {
    Sink sink;
    {
        std::lock_guard<std::mutex> lock(logMutex());
        // The sink is copied and then called without the lock, so it may itself log or replace the
        // sink without deadlock.
        sink = currentSink();
    }
    if (sink) {
        sink(text);
    } else {
        std::fprintf(stderr, "%s\n", text.c_str());
    }
}

void Log::format(const char* fmt, ...) {
    va_list args;
    va_start(args, fmt);
    // Measuring consumes an argument list, so it runs on a copy and leaves `args` for the real
    // print.
    va_list copy;
    va_copy(copy, args);
    int length = std::vsnprintf(nullptr, 0, fmt, copy);
    va_end(copy);
    std::string text;
    if (length > 0) {
        std::vector<char> buffer(static_cast<size_t>(length) + 1);
        std::vsnprintf(buffer.data(), buffer.size(), fmt, args);
        text.assign(buffer.data(), static_cast<size_t>(length));
    }
    va_end(args);
    line(text);
}

Log::Sink Log::setSink(Sink sink) {
    std::lock_guard<std::mutex> lock(logMutex());
    Sink previous = currentSink();
    currentSink() = std::move(sink);
    return previous;
}

}  // namespace engine
