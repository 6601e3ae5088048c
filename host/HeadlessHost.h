#pragma once
#include <iosfwd>

#include "host/HostOptions.h"
#include "host/JavaSideStandIn.h"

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

    // The app's other side that this host stands in for; registered with the bridge by `run`.
    JavaSideStandIn& javaSide() { return _javaSide; }

private:
    bool prepareSaveFolder() const;
    // The picture of the frame just drawn, as frame_NNNNNN.png in the snapshot folder.
    bool writeSnapshot(uint64_t frame) const;

    HostOptions _options;
    JavaSideStandIn _javaSide;
};

}  // namespace host
