#pragma once
#include <functional>
#include <string>
#include <utility>

#include "engine/base/Log.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scheduler.h"

namespace morvane {

// The one callback of a kind of cloud request that waits for the kit's answer. A new request
// replaces the waiting callback, and the earlier requester is never called. The answer reaches the
// callback through a task posted to the main thread. An answer that has not come within the timeout
// of frame time is given up as the request's failure, so nobody waits for ever on the kit.
// Main thread only.
template <typename Callback>
class PendingAnswer {
public:
    using Delivery = std::function<void(const Callback&)>;

    PendingAnswer(std::string request, float timeoutSeconds)
        : _request(std::move(request)), _timeoutSeconds(timeoutSeconds) {}
    ~PendingAnswer() {
        if (engine::Director* director = engine::Director::peekInstance()) {
            director->getScheduler()->unscheduleAllForTarget(this);
        }
    }
    PendingAnswer(const PendingAnswer&) = delete;
    PendingAnswer& operator=(const PendingAnswer&) = delete;

    // Keeps `callback` until answered; `giveUp` answers in the kit's place when the timeout passes first.
    void wait(Callback callback, std::function<void()> giveUp) {
        _callback = std::move(callback);
        scheduler()->schedule(
            [this, giveUp = std::move(giveUp)](float) {
                engine::Log::line("DataManager: no answer to the cloud " + _request + " in time; counted as failed");
                giveUp();
            },
            this, 0.0f, 0, _timeoutSeconds, false, kTimeoutKey);
    }

    // Posts the answer: the task hands the callback that waits when it runs to `deliver`, once,
    // emptied first so that the callback may ask again. Without a waiting callback it does nothing.
    void answer(Delivery deliver) {
        scheduler()->unschedule(kTimeoutKey, this);
        engine::Director::getInstance()->post([this, deliver = std::move(deliver)] {
            Callback waiting = std::move(_callback);
            _callback = nullptr;
            if (waiting) deliver(waiting);
        });
    }

    bool isWaiting() const { return static_cast<bool>(_callback); }

private:
    static constexpr const char* kTimeoutKey = "CLOUD_ANSWER_TIMEOUT";

    static engine::Scheduler* scheduler() { return engine::Director::getInstance()->getScheduler(); }

    std::string _request;
    float _timeoutSeconds;
    Callback _callback;
};

}  // namespace morvane
