/*
 * Drives a run frame by frame on process-wide singletons (director, catalogues, audio journal,
 * Java-side journal) that outlive a harness. The calls build on one another: levels are loaded,
 * one is chosen and a script may be set before openRun notes how long the shared journals are and
 * builds the runner. After that, run fires the actions queued for a frame and steps the runner,
 * and the query methods cut the journals at the noted lengths, so entries from before this run
 * stay out.
 */
#include "tests/support/RunHarness.h"

#include "app/GraphicsManager.h"
#include "app/NavigationManager.h"
#include "app/ResourcesManager.h"
#include "app/SceneManager.h"
#include "characters/Character.h"
#include "engine/audio/AudioEngine.h"
#include "engine/base/Random.h"
#include "engine/io/FileUtils.h"
#include "engine/scene/Director.h"
#include "host/JavaSideStandIn.h"
#include "run/ActionLayer.h"
#include "run/GUILayer.h"
#include "run/GameLayer.h"
#include "run/GameScene.h"
#include "run/LevelLoader.h"
#include "run/WorldState.h"
#include "stages/StageLoader.h"
#include "tests/support/TestEnvironment.h"
#include "tests/support/UiScene.h"
#include "tests/support/WallClock.h"

namespace testsupport {
namespace {

constexpr float kWidth = 1024.0f;
constexpr float kHeight = 768.0f;

// The vector comes in by value, so erasing its front leaves the caller's journal alone. The clamp
// turns a start past the end into an empty result: of 5 items, start 3 keeps the last two and
// start 9 keeps none.
template <typename Item>
std::vector<Item> since(std::vector<Item> items, size_t start) {
    items.erase(items.begin(), items.begin() + static_cast<std::ptrdiff_t>(std::min(start, items.size())));
    return items;
}

}  // namespace

// The report is handed _out and _trace, so the header must go on declaring both ahead of it:
// members are built in declaration order, whatever the order here.
RunHarness::RunHarness(uint32_t seed) : _report(_out, _trace), _clock(saveFolder()) {
    useWindowSize(kWidth, kHeight);
    engine::Director::getInstance()->setAnimationInterval(FRAME);
    engine::FileUtils::getInstance()->setResourceRoot(resourceRoot());
    // Search paths, screen scale, metres and reference size as the launch fits them to the window; the
    // performance level stays the test's.
    morvane::GraphicsManager* graphics = morvane::GraphicsManager::getInstance();
    const morvane::GraphicsManager::Performance level = graphics->getPerformance();
    graphics->setResourcesQuality();
    graphics->setPerformance(level);
    engine::random::seedAll(seed);
    _trace.keepLines();
    _clock.start(host::VirtualClock::kDefaultStartSeconds);
}

// The run scene goes with its harness, so what its screens report as they close reaches no later
// harness's trace.
RunHarness::~RunHarness() {
    engine::Director* director = engine::Director::peekInstance();
    if (!director || !director->getRunningScene()) return;
    director->end();
    // This zero-length loop follows end() so that the teardown happens here, while the harness's
    // members, the trace among them, still exist.
    director->mainLoop(0.0f);
}

void RunHarness::loadLevels(const std::vector<engine::ValueMap>& levels) {
    loadSampleBalance();
    // The stage catalogue, as the first scene builds it.
    morvane::StageLoader::getInstance()->loadStages();
    engine::ValueVector entries;
    for (const engine::ValueMap& level : levels) entries.emplace_back(level);
    morvane::LevelLoader::getInstance()->loadLevels(engine::ValueMap{{"levels", entries}});
    morvane::WorldState::getInstance()->load();
}

void RunHarness::chooseLevel(const std::string& mode, const std::string& world, const std::string& level) {
    morvane::NavigationManager::getInstance()->setLevel(morvane::LevelLoader::getModeFromName(mode), world, level);
}

// A refused text leaves _script as it was, either empty or the last accepted one. Call this before
// openRun, which passes _script to the runner.
bool RunHarness::useScript(const std::string& text, std::string& error) {
    std::optional<host::InputScript> script =
        host::InputScript::parse(text, saveFolder(), engine::Size(kWidth, kHeight), error);
    if (!script) return false;
    _script = *script;
    return true;
}

morvane::GameScene* RunHarness::openRun() {
    // The marks and the recorder are in place before the scene is created, so what creation itself
    // plays or reports counts as this run's. dailyMissions() dereferences that recorder and may be
    // called only after this.
    _soundsAtStart = engine::AudioEngine::getInstance()->getJournal().size();
    _bridgeCallsAtStart = javaSide().journal().size();
    _eventsAtStart = javaSide().events().size();
    _dailyMissions = std::make_unique<DailyMissionRecorder>();
    morvane::GameScene* run = morvane::GameScene::create();
    // The switch takes effect in frame 0, where the scene enters and takes its first step.
    morvane::SceneManager::loadNextScene(run, morvane::SceneManager::IMMEDIATE);
    _runner = std::make_unique<host::ScriptRunner>(_script, nullptr, _clock, _report);
    return run;
}

// Does nothing without an open run, and passes over a GUI layer, game layer or hero that is not
// there. Stopping the scene's actions is what holds back the opening dialogue.
void RunHarness::makeRoomFor(bool display, bool hero) {
    morvane::GameScene* run = scene();
    if (!run) return;
    run->stopAllActions();
    if (display && run->getGUILayer()) run->getGUILayer()->removeFromParent();
    morvane::GameLayer* world = run->getGameLayer();
    morvane::Character* own = world ? world->getActionLayer()->getCharacter() : nullptr;
    if (hero && own) own->removeFromParent();
}

morvane::GameScene* RunHarness::scene() const { return morvane::GameScene::searchGameScene(); }

// Reads 0 before openRun as well as in frame 0, so it cannot tell the two apart.
uint64_t RunHarness::frame() const { return _runner ? _runner->frame() : 0; }

size_t RunHarness::scriptStepsPlayed() const { return _runner ? _runner->eventsPlayed() : 0; }

// Actions for one frame run in the order they were added. One filed under a frame already played
// is never run, because run looks up just the current index.
void RunHarness::at(uint64_t frame, std::function<void()> action) { _actions.emplace(frame, std::move(action)); }

void RunHarness::run(int frames) {
    if (!_runner) return;
    for (int i = 0; i < frames; ++i) {
        // An action may call at() while this loop runs: inserting into a multimap invalidates no
        // iterators, and an action added for the same frame lands just before `end`, so it still
        // runs in this frame.
        auto [first, end] = _actions.equal_range(_runner->frame());
        for (auto it = first; it != end; ++it) it->second();
        _runner->step();
    }
}

std::vector<std::string> RunHarness::stepLines() const {
    std::vector<std::string> steps;
    for (const std::string& line : trace()) {
        // The word "step" must come second and have a space after it: "a step 1" is kept, "a b
        // step 1" is not.
        const size_t space = line.find(' ');
        if (space != std::string::npos && line.compare(space, 6, " step ") == 0) steps.push_back(line);
    }
    return steps;
}

std::vector<std::string> RunHarness::sounds() const {
    return since(engine::AudioEngine::getInstance()->getJournal(), _soundsAtStart);
}

std::vector<host::AssembledEvent> RunHarness::analytics() const { return since(javaSide().events(), _eventsAtStart); }

// The mark counts journal entries but cuts the described list, so this relies on one description
// per entry, in the same order.
std::vector<std::string> RunHarness::bridgeCalls() const {
    return since(javaSide().journal().described(), _bridgeCallsAtStart);
}

}  // namespace testsupport
