#include "host/HeadlessHost.h"

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <ostream>
#include <system_error>

#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/io/FileUtils.h"
#include "engine/render/SceneSnapshot.h"
#include "engine/scene/Application.h"
#include "engine/scene/Director.h"
#include "gamekit/GameServices.h"
#include "host/AudioLengths.h"

namespace host {
namespace {
constexpr uint64_t kCountryRequestFrames = 5;
}

uint64_t HeadlessHost::framesToRun(float frameInterval) const {
    if (!_options.seconds) return _options.frames;
    return static_cast<uint64_t>(std::llround(*_options.seconds / frameInterval));
}

bool HeadlessHost::prepareSaveFolder() const {
    std::error_code error;
    std::filesystem::create_directories(_options.saveFolder, error);
    if (error) {
        engine::Log::line("skyreave: cannot create the save folder " + _options.saveFolder + ": " + error.message());
        return false;
    }
    return true;
}

bool HeadlessHost::writeSnapshot(uint64_t frame) const {
    std::error_code error;
    std::filesystem::create_directories(_options.snapshotFolder, error);
    char name[32];
    std::snprintf(name, sizeof name, "frame_%06llu.png", static_cast<unsigned long long>(frame));
    return engine::SceneSnapshot::writeLastFrame((std::filesystem::path(_options.snapshotFolder) / name).string());
}

int HeadlessHost::run(engine::Application* application, std::ostream& out) {
    if (!prepareSaveFolder()) return 1;
    engine::FileUtils::getInstance()->setWritablePath(_options.saveFolder);
    engine::random::seedAll(_options.seed);
    if (!std::filesystem::is_directory(_options.resourceFolder)) {
        engine::Log::line("skyreave: no resource folder at " + _options.resourceFolder);
        return 1;
    }
    engine::FileUtils::getInstance()->setResourceRoot(_options.resourceFolder);
    // The sample sounds are empty stand-ins; their lengths come from a table.
    AudioLengths::load();

    engine::Director* director = engine::Director::getInstance();
    _javaSide.install();
    // The kit answers by itself here; only tests release its answers by hand.
    gamekit::GameServices::getInstance()->thread().setManualRelease(false);
    // Like the app's other side, ask for the country a little after the start.
    _javaSide.requestCountry(kCountryRequestFrames);
    if (application && !application->applicationDidFinishLaunching()) {
        engine::Log::line("skyreave: the application refused to launch");
        return 1;
    }

    const float interval = director->getAnimationInterval();
    const uint64_t frames = framesToRun(interval);
    uint64_t snapshots = 0;
    for (uint64_t i = 0; i < frames; ++i) {
        director->mainLoop(interval);
        if (!_options.snapshotFolder.empty() && (i + 1) % _options.snapshotEvery == 0)
            snapshots += writeSnapshot(i + 1);
    }

    out << "skyreave: ran " << director->getTotalFrames() << " frames (" << director->getElapsedTime()
        << " s of virtual time at " << interval << " s a frame)\n"
        << "  resources: " << _options.resourceFolder << "\n"
        << "  save folder: " << _options.saveFolder << "\n"
        << "  seed: " << _options.seed << "\n";
    if (!_options.snapshotFolder.empty())
        out << "  snapshots: " << snapshots << " in " << _options.snapshotFolder << "\n";
    return 0;
}

}  // namespace host
