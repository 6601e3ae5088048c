#pragma once
#include <iosfwd>

#include "host/HostOptions.h"

namespace engine {
class Application;
}

namespace host {

// Drives the game without a screen: prepares the folders, launches the application,
// steps frames of the director's interval and reports what happened.
class HeadlessHost {
public:
    explicit HeadlessHost(HostOptions options) : _options(std::move(options)) {}

    // Returns the process exit code; the summary goes to `out`, problems to the log.
    int run(engine::Application* application, std::ostream& out);

    uint64_t framesToRun(float frameInterval) const;

private:
    bool prepareSaveFolder() const;

    HostOptions _options;
};

}  // namespace host
