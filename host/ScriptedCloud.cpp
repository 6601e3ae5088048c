/*
 * Holds back a listing of the saved games until the script's next cloud answer is due, changes the
 * folder accordingly and then lets the listing go on.
 */
#include "host/ScriptedCloud.h"

#include "data/DataManager.h"
#include "engine/base/Log.h"
#include "gamekit/GameServices.h"
#include "gamekit/SavedGameFolder.h"

namespace host {

ScriptedCloud::ScriptedCloud(AnswerBook& book, AnswerQueue& queue) : _book(book), _queue(queue) {
    gamekit::GameServices::getInstance()->setListingGate(
        [this](std::function<void()> proceed) { listingAsked(std::move(proceed)); });
}

// The gate holds a pointer to this object, so it must not outlive it.
ScriptedCloud::~ScriptedCloud() { gamekit::GameServices::getInstance()->setListingGate(nullptr); }

void ScriptedCloud::listingAsked(std::function<void()> proceed) {
    std::optional<ScriptedAnswer> answer = _book.take(AnswerKind::Cloud);
    // Without an answer the listing goes on at once, inside the call that asked.
    if (!answer) return proceed();
    // Copied out first: the answer is moved into the closure within the same call that passes the
    // frame.
    const uint64_t frame = answer->frame;
    _queue.queueAtFrame(
        "cloud",
        [answer = std::move(*answer), proceed = std::move(proceed)] {
            apply(answer);
            proceed();
        },
        frame);
}

bool ScriptedCloud::apply(const ScriptedAnswer& answer) {
    const gamekit::SavedGameFolder cloud(gamekit::GameServices::getInstance()->savedGamesFolder());
    const std::string name = morvane::DataManager::cloudName();
    std::string error;
    const bool done = answer.value == "none" ? cloud.remove(name, error) : cloud.save(name, answer.bytes, error);
    if (!done)
        engine::Log::line("skyreave: the cloud answer of line " + std::to_string(answer.line) + " fails: " + error);
    return done;
}

}  // namespace host
