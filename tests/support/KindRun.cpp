/*
 * Plays a whole run from a touch script and turns its trace into values a test can compare. The
 * constructor prepares the level, start() plays up to frame START, and only then can place() put
 * entities ahead of the running hero. Scripts count from START, while the trace keeps the run's
 * own frame numbers, so frame 10 of a script shows up as 250 in steps().
 */
#include "tests/support/KindRun.h"

#include <sstream>

#include "app/ScreenMetrics.h"
#include "characters/Character.h"
#include "characters/CharacterState.h"
#include "data/PlayerData.h"
#include "run/ActionEntity.h"
#include "run/ActionEntityLayer.h"
#include "run/ActionLayer.h"
#include "run/GameScene.h"
#include "run/GameState.h"
#include "tests/support/RunFixtures.h"

namespace testsupport {
namespace {

// The taps that close the mission card of the level.
constexpr const char* CARD_TAPS = "60 tap 800 400\n90 tap 800 400\n120 tap 800 400\n";

// The script's lines with their frames moved on by `offset`; comments and blank lines go.
bool shifted(const std::string& script, uint64_t offset, std::string& out, std::string& error) {
    // With an offset of 240, "10 tap 800 400" becomes "250 tap 800 400"; `rest` still carries its
    // leading space, which separates it from the number.
    std::istringstream lines(script);
    for (std::string line; std::getline(lines, line);) {
        std::istringstream words(line);
        std::string first;
        if (!(words >> first) || first[0] == '#') continue;
        size_t used = 0;
        uint64_t frame = 0;
        try {
            frame = std::stoull(first, &used);
        } catch (const std::exception&) {
            used = 0;
        }
        // Catches both a word that is no number and one with a tail: "12a" converts only two of
        // its three characters. Lines already shifted stay in `out` on failure.
        if (used != first.size()) {
            error = "no frame in '" + line + "'";
            return false;
        }
        std::string rest;
        std::getline(words, rest);
        out += std::to_string(frame + offset) + rest + "\n";
    }
    return true;
}

}  // namespace

// Goes through the line word by word and skips words it does not know, so the keys may come in any
// order. A key that is missing leaves its default, which makes heroState -1 when the line has no
// hero.
TracedStep TracedStep::parse(const std::string& line) {
    TracedStep step;
    std::istringstream words(line);
    std::string word;
    words >> step.frame >> word >> word;  // "step" and its count
    while (words >> word) {
        if (word == "phase") words >> step.phase;
        if (word == "distance") words >> step.distance;
        if (word == "life") words >> step.life;
        if (word == "hero") {
            int type = 0;
            words >> type >> step.heroState >> step.heroX >> step.heroY;
        }
        if (word != "entities") continue;
        size_t count = 0;
        words >> count;
        // Each entity takes exactly five words, so its flags must be a non-empty word or the
        // following entities would be read out of place.
        for (size_t i = 0; i < count; ++i) {
            Entity entity;
            words >> entity.type >> entity.x >> entity.y >> entity.hp >> entity.flags;
            step.entities.push_back(entity);
        }
    }
    return step;
}

int TracedStep::count(morvane::AEClassification::Type type) const {
    int found = 0;
    for (const Entity& entity : entities) found += entity.type == type ? 1 : 0;
    return found;
}

// The pointer leads into this step's own list, so keep the step alive while using it.
const TracedStep::Entity* TracedStep::first(morvane::AEClassification::Type type) const {
    for (const Entity& entity : entities) {
        if (entity.type == type) return &entity;
    }
    return nullptr;
}

KindRun::KindRun(std::function<void(engine::ValueMap&)> change) {
    engine::ValueMap level = runLevel("PRIMARY_MODE", "1", "2");
    // The kinds a test places never end the level.
    setMission(level, "KILL_ENEMIES", 1000);
    // Runs after the mission is set, so a test can replace that too.
    if (change) change(level);
    harness.loadLevels({level});
    harness.chooseLevel("PRIMARY_MODE", "1", "2");
    morvane::PlayerData::getInstance()->load();
}

bool KindRun::start(const std::string& script, std::string& error) {
    std::string text = CARD_TAPS;
    // The card taps, at frames 60 to 120, are not shifted and all fall before START. The script is
    // handed over before the run opens, and a bad one stops here with no run opened.
    if (!shifted(script, START, text, error) || !harness.useScript(text, error)) return false;
    harness.openRun();
    harness.run(static_cast<int>(START));
    const morvane::Character* runner = hero();
    // hero() is null without a scene, so testing `runner` first also guards the scene() call.
    if (!runner || scene()->getGameState()->getPhase() != morvane::RUNNING ||
        runner->getStateType() != morvane::CharacterState::RUNNING) {
        error = "the hero does not run by frame " + std::to_string(START);
        return false;
    }
    return true;
}

// Null when the type makes no entity or there is no hero yet. With the hero at x 200 and 32 points
// per metre, 5 metres ahead is x 360. The height is set last, once the entity has its x and its
// stage.
morvane::ActionEntity* KindRun::place(morvane::AEClassification::Type type, float ahead, int lane) {
    morvane::Character* runner = hero();
    morvane::ActionEntity* entity = morvane::ActionEntity::createWithType(type);
    if (!entity || !runner) return nullptr;
    morvane::ActionLayer* layer = runner->getActionLayer();
    layer->getEntityLayer()->addEntity(entity, 0, -1);
    const float x = runner->getPositionX() + metres(ahead);
    entity->setPosition(x, 0.0f);
    entity->onStage(scene()->getGameState()->getStage());
    entity->setPosition(x, entity->getSpawnPositionY(lane, 0.0f));
    return entity;
}

morvane::Character* KindRun::hero() const {
    morvane::GameScene* run = scene();
    morvane::ActionLayer* layer = run ? run->getActionLayer() : nullptr;
    return layer ? layer->getCharacter() : nullptr;
}

std::vector<TracedStep> KindRun::steps() const {
    std::vector<TracedStep> read;
    for (const std::string& line : harness.stepLines()) {
        TracedStep step = TracedStep::parse(line);
        // Drops the frames of the mission card and the run-up.
        if (step.frame >= START) read.push_back(step);
    }
    return read;
}

float KindRun::metres(float m) { return m * morvane::getPTMRatio(); }

}  // namespace testsupport
