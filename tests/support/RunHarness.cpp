#include "tests/support/RunHarness.h"

#include <cstdio>

#include "app/NavigationManager.h"
#include "app/ResourcesManager.h"
#include "app/SceneManager.h"
#include "engine/audio/AudioEngine.h"
#include "engine/base/Random.h"
#include "engine/input/EventDispatcher.h"
#include "engine/io/FileUtils.h"
#include "engine/scene/Director.h"
#include "host/JavaSideStandIn.h"
#include "run/GameScene.h"
#include "run/LevelLoader.h"
#include "run/RunTrace.h"
#include "run/WorldState.h"
#include "tests/support/TestEnvironment.h"
#include "tests/support/UiScene.h"
#include "tests/support/WallClock.h"

namespace testsupport {
namespace {

constexpr uint64_t kOffsetBasis = 14695981039346656037ull;
constexpr uint64_t kPrime = 1099511628211ull;

const char* const PHASE_NAMES[] = {"down", "move", "up", "cancel"};

}  // namespace

RunHarness::RunHarness(uint32_t seed) : _hash(kOffsetBasis) {
    useWindowSize(1024, 768);
    engine::FileUtils::getInstance()->setResourceRoot(resourceRoot());
    morvane::ResourcesManager::loadSearchPaths(true);
    engine::random::seedAll(seed);
    morvane::GameScene::setStepListener([this](morvane::GameScene* scene, uint64_t step) {
        std::string line = std::to_string(_frame);
        for (const std::string& word : morvane::RunTrace::stepWords(*scene, step)) line += " " + word;
        write(line);
    });
}

RunHarness::~RunHarness() { morvane::GameScene::setStepListener(nullptr); }

void RunHarness::loadLevels(const std::vector<engine::ValueMap>& levels) {
    loadSampleBalance();
    engine::ValueVector entries;
    for (const engine::ValueMap& level : levels) entries.emplace_back(level);
    morvane::LevelLoader::getInstance()->loadLevels(engine::ValueMap{{"levels", entries}});
    morvane::WorldState::getInstance()->load();
}

void RunHarness::chooseLevel(const std::string& mode, const std::string& world, const std::string& level) {
    morvane::NavigationManager::getInstance()->setLevel(morvane::LevelLoader::getModeFromName(mode), world, level);
}

morvane::GameScene* RunHarness::openRun() {
    _soundsAtStart = engine::AudioEngine::getInstance()->getJournal().size();
    _bridgeCallsAtStart = javaSide().journal().size();
    _eventsAtStart = javaSide().events().size();
    _dailyMissions = std::make_unique<DailyMissionRecorder>();
    morvane::GameScene* run = morvane::GameScene::create();
    // The switch takes effect in frame 0, where the scene enters and takes its first step.
    morvane::SceneManager::loadNextScene(run, morvane::SceneManager::IMMEDIATE);
    _frame = 0;
    return run;
}

morvane::GameScene* RunHarness::scene() const { return morvane::GameScene::searchGameScene(); }

void RunHarness::addTouches(const std::vector<ScriptedTouch>& touches) {
    for (const ScriptedTouch& touch : touches) _touches.emplace(touch.frame, touch);
}

void RunHarness::at(int frame, std::function<void()> action) { _actions.emplace(frame, std::move(action)); }

void RunHarness::deliver(const ScriptedTouch& touch) {
    engine::EventDispatcher* dispatcher = engine::Director::getInstance()->getEventDispatcher();
    switch (touch.phase) {
        case ScriptedTouch::DOWN:
            dispatcher->injectTouchBegan(touch.id, touch.at);
            break;
        case ScriptedTouch::MOVE:
            dispatcher->injectTouchMoved(touch.id, touch.at);
            break;
        case ScriptedTouch::UP:
            dispatcher->injectTouchEnded(touch.id, touch.at);
            break;
        case ScriptedTouch::CANCEL:
            dispatcher->injectTouchCancelled(touch.id, touch.at);
            break;
    }
    _delivered.push_back(std::to_string(_frame) + " " + PHASE_NAMES[touch.phase] + " " + std::to_string(touch.id) +
                         " " + morvane::RunTrace::fixed(touch.at.x) + " " + morvane::RunTrace::fixed(touch.at.y));
}

void RunHarness::run(int frames) {
    for (int i = 0; i < frames; ++i) {
        auto [firstAction, endActions] = _actions.equal_range(_frame);
        for (auto it = firstAction; it != endActions; ++it) it->second();
        auto [firstTouch, endTouches] = _touches.equal_range(_frame);
        for (auto it = firstTouch; it != endTouches; ++it) deliver(it->second);
        engine::Director::getInstance()->mainLoop(FRAME);
        ++_frame;
    }
}

void RunHarness::write(const std::string& line) {
    for (unsigned char c : line + "\n") {
        _hash ^= c;
        _hash *= kPrime;
    }
    _trace.push_back(line);
}

std::string RunHarness::hashText(uint64_t hash) {
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(hash));
    return text;
}

std::vector<std::string> RunHarness::sounds() const {
    const std::vector<std::string>& journal = engine::AudioEngine::getInstance()->getJournal();
    return {journal.begin() + static_cast<std::ptrdiff_t>(std::min(_soundsAtStart, journal.size())), journal.end()};
}

std::vector<host::AssembledEvent> RunHarness::analytics() const {
    std::vector<host::AssembledEvent> events = javaSide().events();
    events.erase(events.begin(), events.begin() + static_cast<std::ptrdiff_t>(std::min(_eventsAtStart, events.size())));
    return events;
}

std::vector<std::string> RunHarness::bridgeCalls() const {
    std::vector<std::string> calls = javaSide().journal().described();
    calls.erase(calls.begin(),
                calls.begin() + static_cast<std::ptrdiff_t>(std::min(_bridgeCallsAtStart, calls.size())));
    return calls;
}

}  // namespace testsupport
