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
    static Sink setSink(Sink sink);
};

}  // namespace engine
