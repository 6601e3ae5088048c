#pragma once
#include <functional>
#include <string>

namespace engine {

// One line per problem, to standard error unless a sink is installed (tests capture lines).
class Log {
public:
    using Sink = std::function<void(const std::string&)>;

    static void line(const std::string& text);
    static void format(const char* fmt, ...) __attribute__((format(printf, 1, 2)));
    // Replaces the destination; an empty sink restores standard error. Returns the previous sink.
    // A sink runs outside the lock, so a thread that took the old one just before may still call it:
    // a sink must own (or share) what it writes to.
    static Sink setSink(Sink sink);
};

}  // namespace engine
