/*
 * Gives each test the state of a newly started process and takes it down again afterwards. `main`
 * registers a listener that makes a save folder, sets clock, seeds, Java side and HTTP transport
 * through `applyProcessStart`, and undoes this when the test ends. `restartProcess` goes through
 * the same start in mid-test but keeps the folder and the time. The folder and the Java side sit
 * in function-local statics, which the accessors used by tests read.
 */
#include "tests/support/TestEnvironment.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <mutex>

#include "engine/base/AutoreleasePool.h"
#include "engine/base/Clock.h"
#include "engine/base/Random.h"
#include "engine/base/ResetRegistry.h"
#include "engine/io/FileUtils.h"
#include "engine/net/CannedHttpTransport.h"
#include "engine/net/HttpClient.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "host/JavaSideStandIn.h"

namespace testsupport {
namespace {

std::string& currentSaveFolder() {
    static std::string folder;
    return folder;
}

// Null between tests, so `javaSide()`, which dereferences it, may be called only while a test
// runs.
host::JavaSideStandIn*& currentJavaSide() {
    static host::JavaSideStandIn* side = nullptr;
    return side;
}

// The app's other side comes and goes with the process; identifiers count up so tests can name them.
void startJavaSide() {
    auto* side = new host::JavaSideStandIn();
    host::JavaSideSettings settings;
    settings.uuidMode = host::JavaSideSettings::UuidMode::Counter;
    side->setSettings(settings);
    side->install();
    currentJavaSide() = side;
}

void stopJavaSide() {
    delete currentJavaSide();
    currentJavaSide() = nullptr;
}

// Runs after a reset has dropped these settings, so it must set all of them again.
// `currentSaveFolder()` has to be filled before the call. Reseeding means the random streams begin
// anew after a restart too.
void applyProcessStart(int64_t clockNanoseconds) {
    engine::FileUtils::getInstance()->setWritablePath(currentSaveFolder());
    engine::Clock::setTimeZone("UTC");
    engine::Clock::getInstance()->setManualTime(clockNanoseconds);
    engine::random::seedAll(kTestSeed);
    startJavaSide();
    // No test reaches the network: HTTP answers come from a table (none unless a test adds them).
    engine::HttpClient::getInstance()->setTransport(std::make_unique<engine::CannedHttpTransport>());
}

// Every test starts as a new process would: fresh singletons and an empty save folder.
class FreshProcessListener : public ::testing::EmptyTestEventListener {
    void OnTestStart(const ::testing::TestInfo&) override {
        std::string pattern = (std::filesystem::temp_directory_path() / "skyreave-test-XXXXXX").string();
        // mkdtemp writes the chosen name over the X's in place, so it needs the string's writable
        // buffer. On failure it returns null; the test is marked as failed and the folder name
        // stays empty.
        char* made = mkdtemp(pattern.data());
        currentSaveFolder() = made ? made : "";
        if (!made) ADD_FAILURE() << "cannot create a temporary save folder";
        applyProcessStart(kTestStartSeconds * 1000000000);
    }
    void OnTestEnd(const ::testing::TestInfo&) override {
        stopJavaSide();
        // What the test left for the end of its frame is released before the singletons go.
        engine::AutoreleasePool::getInstance()->clear();
        engine::ResetRegistry::resetAll();
        std::error_code error;
        // The error_code overload does not throw, so a folder that cannot be removed does not stop
        // the run.
        if (!currentSaveFolder().empty()) std::filesystem::remove_all(currentSaveFolder(), error);
        currentSaveFolder().clear();
    }
};

}  // namespace

const std::string& saveFolder() { return currentSaveFolder(); }

void stepFrames(int frames, float dt) {
    for (int i = 0; i < frames; ++i) engine::Director::getInstance()->mainLoop(dt);
}

engine::Scene* runEmptyScene() {
    engine::Scene* scene = engine::Scene::create();
    engine::Director::getInstance()->runWithScene(scene);
    stepFrames(1);
    return scene;
}

host::JavaSideStandIn& javaSide() { return *currentJavaSide(); }

std::vector<host::AssembledEvent> analyticsEvents(const std::string& name) {
    std::vector<host::AssembledEvent> named;
    for (const auto& event : javaSide().events()) {
        if (event.name == name) named.push_back(event);
    }
    return named;
}

// Absent, of another type and truly empty all give "", so a caller cannot tell them apart.
std::string textParameter(const host::AssembledEvent& event, const std::string& key) {
    const host::EventParameter* parameter = event.parameter(key);
    const std::string* text = parameter ? std::get_if<std::string>(&parameter->value) : nullptr;
    return text ? *text : "";
}

// Throws std::bad_cast if a test has installed another kind of transport. A restart installs a new
// one, so answers must be added again and the reference fetched anew.
engine::CannedHttpTransport& cannedHttp() {
    return dynamic_cast<engine::CannedHttpTransport&>(engine::HttpClient::getInstance()->transport());
}

void restartProcess() {
    // Read before the reset, which would lose the moved clock.
    const int64_t now = engine::Clock::getInstance()->nowNanoseconds();
    stopJavaSide();
    engine::ResetRegistry::resetAll();
    applyProcessStart(now);
}

std::string resourceRoot() { return engine::FileUtils::bundledResourceRoot(); }

std::string fixturePath(const std::string& relative) {
    std::string base = SKYREAVE_FIXTURE_DIR;
    return relative.empty() ? base : base + "/" + relative;
}

struct LogCapture::Captured {
    std::mutex mutex;
    std::vector<std::string> lines;
};

// The sink captures the shared storage and not `this`, so it does not depend on the capture's
// lifetime. The sink it replaces is kept for the destructor, so nested captures must end in
// reverse order.
LogCapture::LogCapture() : _captured(std::make_shared<Captured>()) {
    _previous = engine::Log::setSink([captured = _captured](const std::string& line) {
        std::lock_guard<std::mutex> lock(captured->mutex);
        captured->lines.push_back(line);
    });
}

LogCapture::~LogCapture() { engine::Log::setSink(_previous); }

std::vector<std::string> LogCapture::lines() const {
    std::lock_guard<std::mutex> lock(_captured->mutex);
    return _captured->lines;
}

size_t LogCapture::count(const std::string& needle) const {
    std::lock_guard<std::mutex> lock(_captured->mutex);
    size_t n = 0;
    // Adds 0 or 1 per line: a line holding `needle` twice counts once.
    for (const auto& line : _captured->lines) n += line.find(needle) != std::string::npos;
    return n;
}

void LogCapture::clear() {
    std::lock_guard<std::mutex> lock(_captured->mutex);
    _captured->lines.clear();
}

}  // namespace testsupport

int main(int argc, char** argv) {
    ::testing::InitGoogleMock(&argc, argv);
    ::testing::UnitTest::GetInstance()->listeners().Append(new testsupport::FreshProcessListener());
    // GoogleTest calls OnTestStart before it constructs the fixture and OnTestEnd after destroying
    // it, so fixture members live wholly inside the fresh process.
    return RUN_ALL_TESTS();
}
